# A rebuild keeps the register of the program folder: a small project makes its database file with the
# program's own CMake module, from a tool that links a core library, as the program's build does. Its
# register gets a horse of its own; then the core library and the script change, the project is rebuilt,
# cleaned and rebuilt, and the register must be byte for byte what it was, while the made file beside it
# follows every change.
#   cmake -DMODULE_DIR=<cmake/ of the sources> -DWORK=<scratch folder> -DGENERATOR=<generator> -P ...

set(src ${WORK}/src)
set(bin ${WORK}/build)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${src})

file(WRITE ${src}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(RegisterKept CXX)
include(${MODULE_DIR}/ProgramDatabase.cmake)
add_library(core STATIC core.cpp)
add_executable(tool tool.cpp)
target_link_libraries(tool PRIVATE core)
add_program_database(program_database TOOL tool FOLDER \${CMAKE_BINARY_DIR} SCRIPTS \${CMAKE_SOURCE_DIR}/rows.sql)
")
file(WRITE ${src}/core.cpp "const char* coreText() { return \"core 1\"; }\n")
# Writes the core library's text and the scripts into OUT, and refuses an OUT that exists, as makedb does.
file(WRITE ${src}/tool.cpp [=[
#include <fstream>
#include <iterator>
#include <sys/stat.h>
const char* coreText();
int main(int argc, char** argv) {
    struct stat st;
    if (argc < 2 || stat(argv[1], &st) == 0)
        return 1;
    std::ofstream out(argv[1], std::ios::binary);
    out << coreText() << '\n';
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        out << std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out ? 0 : 1;
}
]=])
file(WRITE ${src}/rows.sql "INSERT INTO Pedigree VALUES ('Sample');\n")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed:\n${out}")
    endif()
endfunction()
function(build)
    run(${CMAKE_COMMAND} --build ${bin} ${ARGN})
endfunction()
function(expect_file path text what)
    file(READ ${path} actual)
    if(NOT actual STREQUAL text)
        message(FATAL_ERROR "${what}: ${path} holds\n${actual}\ninstead of\n${text}")
    endif()
endfunction()

run(${CMAKE_COMMAND} -S ${src} -B ${bin} -G ${GENERATOR})
build()
# Where there is none, the register is the made file.
expect_file(${bin}/Bloodlinery.mdb "core 1\nINSERT INTO Pedigree VALUES ('Sample');\n" "first build")

set(own "a register with a horse of its own: Misty Morning\n")
file(WRITE ${bin}/Bloodlinery.mdb "${own}")

file(WRITE ${src}/core.cpp "const char* coreText() { return \"core 2\"; }\n")
build()
expect_file(${bin}/Bloodlinery.shipped.mdb "core 2\nINSERT INTO Pedigree VALUES ('Sample');\n"
            "made file after a change to the core library")
expect_file(${bin}/Bloodlinery.mdb "${own}" "register after a change to the core library")

file(APPEND ${src}/rows.sql "INSERT INTO Pedigree VALUES ('Second');\n")
build()
set(made "core 2\nINSERT INTO Pedigree VALUES ('Sample');\nINSERT INTO Pedigree VALUES ('Second');\n")
expect_file(${bin}/Bloodlinery.shipped.mdb "${made}" "made file after a change to the script")
expect_file(${bin}/Bloodlinery.mdb "${own}" "register after a change to the script")

build(--target clean)
expect_file(${bin}/Bloodlinery.mdb "${own}" "register after a clean")
build()
expect_file(${bin}/Bloodlinery.mdb "${own}" "register after a clean and a build")
expect_file(${bin}/Bloodlinery.shipped.mdb "${made}" "made file after a clean and a build")

# A register removed by the user is given anew by the next build.
file(REMOVE ${bin}/Bloodlinery.mdb)
build()
expect_file(${bin}/Bloodlinery.mdb "${made}" "build after the register was removed")

file(REMOVE_RECURSE ${WORK})
