# Shared CMake helpers: one way to declare a test suite, so no block is copied per test.

find_package(GTest REQUIRED)
include(GoogleTest)

# glimmerfen_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib... [ENV VAR=value...])
# Builds one GoogleTest executable and registers each of its tests with CTest. Tests run with
# the source tree's root in GLIMMERFEN_SOURCE_DIR so they can find fixtures and content/.
function(glimmerfen_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    set(env_mods "GLIMMERFEN_SOURCE_DIR=set:${CMAKE_SOURCE_DIR}")
    foreach(e ${T_ENV})
        string(REPLACE "=" "=set:" mod "${e}")
        list(APPEND env_mods "${mod}")
    endforeach()
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT_MODIFICATION "${env_mods}")
endfunction()
