# Checking builds, each in a build folder of its own (see the Makefile):
#   SEA_SANITIZE=address,undefined, with SEA_FUZZ=ON for the libFuzzer targets (clang only);
#   SEA_SANITIZE=thread.
# They build the libraries, the game and the tests under SEA_TEST_DIRS but those of
# SEA_TEST_LEFT_OUT, without benchmarks, and run the tests SEA_TEST_FILTER picks in one process
# per shard of each folder's test program: a process per test would load the scene again for each
# of them, which is slow under a sanitizer.
set(SEA_SANITIZE "" CACHE STRING "sanitizers to build with: address,undefined or thread")
option(SEA_FUZZ "build the libFuzzer targets (needs clang)" OFF)
set(SEA_TEST_DIRS "tests" CACHE STRING "folders (or test files) whose test sources are built")
set(SEA_TEST_FILTER "*" CACHE STRING "gtest filter of the tests ctest runs")
set(SEA_TEST_LEFT_OUT "" CACHE STRING "test sources (paths in the tree) the build leaves out")
set(SEA_TEST_SHARDS 4 CACHE STRING "processes the tests of a checking build are spread over")
set(SEA_FUZZ_SECONDS 5 CACHE STRING "how long ctest runs each fuzz target")

set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1")
if(SEA_SANITIZE)
  add_compile_options(-fsanitize=${SEA_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${SEA_SANITIZE})
endif()
if(SEA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The test sources of SEA_TEST_DIRS (folders, or single test files) by the folder of tests/
# they are in: <out> lists the folders, <out>_<folder> the sources of each.
function(sea_test_folders out)
  set(folders)
  foreach(dir ${SEA_TEST_DIRS})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
      set(found ${CMAKE_SOURCE_DIR}/${dir})
    endif()
    foreach(left_out ${SEA_TEST_LEFT_OUT})
      list(REMOVE_ITEM found ${CMAKE_SOURCE_DIR}/${left_out})
    endforeach()
    foreach(source ${found})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/tests ${source})
      string(REGEX REPLACE "/.*" "" folder ${relative})
      # tests/support is the library the test programs share, not a program of its own;
      # tests/web is played against the web page (sea_page_play, run by make check-web).
      if(folder STREQUAL "support" OR folder STREQUAL "web")
        continue()
      endif()
      list(APPEND folders ${folder})
      list(APPEND sources_${folder} ${source})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    list(REMOVE_DUPLICATES sources_${folder})
    set(${out}_${folder} ${sources_${folder}} PARENT_SCOPE)
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Test code is parsed against precompiled headers (see CMakeLists.txt). Through one, GCC 12 no
# longer takes the standard library's inlined string copies for system code, and reports its
# known false bounds warnings there.
function(sea_pch_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                                             -Wno-stringop-overread)
  endif()
endfunction()

# One ctest test per gtest test, or in a checking build one per shard, each labelled <label>.
# The test code itself is built with little optimisation, and none in a checking build: it is
# most of what is compiled and little of what runs (the game and tests/support keep the build's).
function(sea_register_tests target label)
  if(NOT SEA_SANITIZE)
    target_compile_options(${target} PRIVATE -O1)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER ${SEA_TEST_FILTER}
                         PROPERTIES TIMEOUT 300 LABELS ${label})
    return()
  endif()
  target_compile_options(${target} PRIVATE -O0)
  math(EXPR last "${SEA_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}_shard_${shard} COMMAND ${target} --gtest_filter=${SEA_TEST_FILTER})
    set_tests_properties(${target}_shard_${shard} PROPERTIES TIMEOUT 1200 LABELS ${label}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${SEA_TEST_SHARDS};GTEST_SHARD_INDEX=${shard};UBSAN_OPTIONS=print_stacktrace=1")
  endforeach()
endfunction()

# A libFuzzer target from fuzz/<name>_fuzz.cpp, run by ctest for SEA_FUZZ_SECONDS. New inputs go
# to a corpus in the build folder and whatever fails to fuzz/findings there; the seeds in
# fuzz/corpus/<name> and the SEEDS folders of the tree are only read.
function(sea_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SEEDS" ${ARGN})
  set(target ${name}_fuzz)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp)
  target_link_libraries(${target} PRIVATE sea_test_support)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  sea_warnings(${target})
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
  file(MAKE_DIRECTORY ${corpus} ${CMAKE_BINARY_DIR}/fuzz/findings)
  set(seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  foreach(dir ${ARG_SEEDS})
    list(APPEND seeds ${CMAKE_SOURCE_DIR}/${dir})
  endforeach()
  add_test(NAME fuzz_${name}
           COMMAND ${target} -max_total_time=${SEA_FUZZ_SECONDS} -timeout=20
                   -dict=${CMAKE_SOURCE_DIR}/fuzz/${name}.dict
                   -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/findings/${name}- ${corpus} ${seeds})
  math(EXPR patience "${SEA_FUZZ_SECONDS} + 300")
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT ${patience})
endfunction()
