# The database file that comes with the program and the register in the program folder.
#
# The tool's output is kept under a name of its own, Bloodlinery.shipped.mdb, and is made anew whenever the
# tool (and so the core library it links) or a script changes. Bloodlinery.mdb is the user's register: a
# build writes it only where the folder holds none, and it is no output of any rule, so that no build,
# rebuild or clean ever replaces or changes it.
#
#   add_program_database(<target> TOOL <tool target> FOLDER <program folder> SCRIPTS <script>...)

set(_program_database_place ${CMAKE_CURRENT_LIST_DIR}/PlaceRegister.cmake)

function(add_program_database target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TOOL;FOLDER" "SCRIPTS")
    set(shipped ${arg_FOLDER}/Bloodlinery.shipped.mdb)
    # The tool refuses to write over a file, and its output names the folder it is made in.
    add_custom_command(
        OUTPUT ${shipped}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${shipped}
        COMMAND ${arg_TOOL} ${shipped} ${arg_SCRIPTS}
        DEPENDS ${arg_TOOL} ${arg_SCRIPTS}
        COMMENT "Making Bloodlinery.shipped.mdb"
        VERBATIM)
    add_custom_target(${target} ALL
        COMMAND ${CMAKE_COMMAND} -DSHIPPED=${shipped} -DREGISTER=${arg_FOLDER}/Bloodlinery.mdb
                -P ${_program_database_place}
        DEPENDS ${shipped}
        VERBATIM)
endfunction()
