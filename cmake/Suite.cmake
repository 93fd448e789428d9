# Helpers shared by every folder of the suite.

# Compiler warnings for the suite's own targets.
function(suite_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                         -Wnon-virtual-dtor -Wno-unused-parameter)
  if(SUITE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# suite_library(<name> SOURCES ... [LIBS ...] [PCH])
# One static library per folder; the folder's parent is the include root,
# so code includes "platform/db/Database.h" and the like.
# Each folder compiles in batches of its files (unity build): headers parsed once per
# batch instead of once per file keeps the clean build inside its time budget.
# SUITE_UNITY=OFF compiles file by file.
function(suite_unity target)
  if(SUITE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A batch includes its files, so GCC takes each for a header and warns about types of
    # their unnamed namespaces used by test fixtures; those are still one file's own.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The folders' precompiled header: the Qt headers that are the bulk of every translation unit,
# compiled once and used by every folder that asks for it. A compiler takes a precompiled header
# only where the macros and options it was made with are alike, so the folders that use it get the Qt
# module macros of the one that made it (those macros only choose things in QtTest's headers,
# which no library includes).
set(SUITE_PCH_DEFINITIONS QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_PRINTSUPPORT_LIB)
add_library(suite_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/suite_pch.cpp)
target_link_libraries(suite_pch PUBLIC Qt6::Widgets Qt6::PrintSupport)
target_compile_definitions(suite_pch PRIVATE ${SUITE_PCH_DEFINITIONS})
suite_warnings(suite_pch) # -Wpedantic changes what the compiler predefines
target_precompile_headers(suite_pch PRIVATE <QString> <QVariant> <QDate> <QList> <QHash>)

function(suite_library name)
  cmake_parse_arguments(A "PCH" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  suite_warnings(${name})
  suite_unity(${name})
  if(A_PCH)
    target_compile_definitions(${name} PRIVATE ${SUITE_PCH_DEFINITIONS})
    target_precompile_headers(${name} REUSE_FROM suite_pch)
  endif()
endfunction()

# suite_test(<name> SOURCES ... [LIBS ...])
# A GoogleTest binary run by CTest with the offscreen Qt platform.
function(suite_test name)
  if(NOT SUITE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} suite_test_main GTest::gtest)
  suite_warnings(${name})
  suite_unity(${name})
  # The tests' own code is not optimised: it compiled three times slower at -O2 and runs little
  # of the work (the libraries under test keep their optimisation).
  target_compile_options(${name} PRIVATE -O0)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()

# suite_bench(<name> SOURCES ... [LIBS ...])
function(suite_bench name)
  if(NOT SUITE_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  suite_warnings(${name})
  suite_unity(${name})
endfunction()

# suite_test_on_small_screen(<test binary> <gtest filter>)
# Runs the tests of a binary that the filter names once more on an offscreen screen of
# 1024 x 768, the least screen the programs are laid out for.
function(suite_test_on_small_screen target filter)
  if(NOT TARGET ${target})
    return()
  endif()
  add_test(NAME ${target}_1024x768 COMMAND ${target} --gtest_filter=${filter})
  set_tests_properties(${target}_1024x768 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/screen-1024x768.json;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()
