# cmake -DSHIPPED=<made file> -DREGISTER=<register> -P PlaceRegister.cmake
# Gives the program folder its register from the made file where it has none; an existing register, or
# anything else of that name, stays exactly as it is.
if(EXISTS "${REGISTER}" OR IS_SYMLINK "${REGISTER}")
    return()
endif()
# Copied under a passing name and then moved without replacing, so that no half-copied register is left
# and a register that appeared meanwhile is kept.
set(part "${REGISTER}.part")
file(REMOVE "${part}")
file(COPY_FILE "${SHIPPED}" "${part}")
file(RENAME "${part}" "${REGISTER}" NO_REPLACE RESULT moved)
file(REMOVE "${part}")
if(moved STREQUAL "0")
    message(STATUS "Placed the register ${REGISTER}")
endif()
