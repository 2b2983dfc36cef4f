# The folders of src/ stand on one another without circles: no folder reaches itself through the
# "#include "<folder>/..." lines of its files, directly or through other folders. Each include that
# closes a circle is named with the file that holds it.
#   cmake -DSOURCE_DIR=<src/ of the sources> -P tst_folder_includes.cmake

cmake_minimum_required(VERSION 3.25)

file(GLOB folders RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(names)
foreach(folder ${folders})
    if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
        list(APPEND names ${folder})
    endif()
endforeach()

# uses_<a>: the other folders that a's files include; via_<a>_<b>: the first file of a that includes b.
foreach(folder ${names})
    set(uses_${folder})
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*)
    foreach(source ${sources})
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*" "\\1" used "${line}")
            if(NOT used STREQUAL folder AND used IN_LIST names AND NOT used IN_LIST uses_${folder})
                list(APPEND uses_${folder} ${used})
                file(RELATIVE_PATH via_${folder}_${used} ${SOURCE_DIR} ${source})
            endif()
        endforeach()
    endforeach()
endforeach()

# A folder b that a uses, from which a is reached again, closes a circle.
set(circles)
foreach(start ${names})
    foreach(first ${uses_${start}})
        set(reached ${first})
        set(queue ${first})
        while(queue)
            list(POP_FRONT queue current)
            foreach(next ${uses_${current}})
                if(NOT next IN_LIST reached)
                    list(APPEND reached ${next})
                    list(APPEND queue ${next})
                endif()
            endforeach()
        endwhile()
        if(start IN_LIST reached)
            list(APPEND circles "${start} -> ${first} (${via_${start}_${first}}), and ${first} leads back to ${start}")
        endif()
    endforeach()
endforeach()

if(circles)
    list(JOIN circles "\n  " text)
    message(FATAL_ERROR "Folders of src/ include each other in circles:\n  ${text}")
endif()
list(LENGTH names count)
message(STATUS "${count} folders, no circle")
