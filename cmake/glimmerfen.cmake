# Shared CMake helpers: one way to declare a test suite, so no block is copied per test.

find_package(GTest REQUIRED)
include(GoogleTest)

# glimmerfen_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib... [ENV VAR=value...])
# Builds one GoogleTest executable and registers each of its tests with CTest. Tests run with
# the source tree's root in GLIMMERFEN_SOURCE_DIR so they can find fixtures and content/.
# The ENV variables are set by the test program itself before any test runs (unless the caller's
# environment already has them): a list of variables does not survive test discovery's properties.
function(glimmerfen_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
    set(env_source ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_env.cpp)
    set(env_calls "")
    foreach(e "GLIMMERFEN_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${T_ENV})
        string(FIND "${e}" "=" eq)
        string(SUBSTRING "${e}" 0 ${eq} var)
        math(EXPR value_start "${eq} + 1")
        string(SUBSTRING "${e}" ${value_start} -1 value)
        string(APPEND env_calls "    setenv(\"${var}\", \"${value}\", 0);\n")
    endforeach()
    file(CONFIGURE OUTPUT ${env_source} CONTENT
        "// Generated: the environment this test program runs in.\n#include <cstdlib>\nnamespace {\nint SetTestEnvironment() {\n${env_calls}    return 0;\n}\nconst int kEnvironmentSet = SetTestEnvironment();\n}  // namespace\n")
    add_executable(${T_NAME} ${T_SOURCES} ${env_source})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
endfunction()
