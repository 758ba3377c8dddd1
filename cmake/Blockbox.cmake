# blockbox_library(<target> [DEPS <targets...>])
# Builds every .cpp of the calling folder into one static library; headers are included
# by their path from the repository root ("engine/core/GameObject.h").
function(blockbox_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Headers only, so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# blockbox_test(<name> <folder under tests/> DEPS <targets...>)
# One GoogleTest program per folder; each test case becomes a CTest test.
function(blockbox_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} blockbox_testsupport GTest::gtest GTest::gtest_main)
  foreach(library IN LISTS ARG_DEPS)
    get_property(extra GLOBAL PROPERTY BLOCKBOX_TEST_DEPS_${library})
    if(extra)
      target_link_libraries(${name} PRIVATE ${extra})
    endif()
  endforeach()
  # The test support objects set the headless drivers and the source and build folders.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# blockbox_bench(<name> <source files...> DEPS <targets...>)
function(blockbox_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# blockbox_test_deps(<library> <targets...>)
# Extra libraries for the test program of <library> (a test server, say), kept out of the
# library itself.
function(blockbox_test_deps library)
  set_property(GLOBAL APPEND PROPERTY BLOCKBOX_TEST_DEPS_${library} ${ARGN})
endfunction()

# blockbox_fuzz(<name> <source> DEPS <targets...>)
# A fuzz harness (LLVMFuzzerTestOneInput in <source>). Every build gets replay_<name>, a plain
# driver that feeds it the files of tests/fuzz/corpus/<name>/ as a CTest test, so a case once
# found stays mended; with BLOCKBOX_FUZZ (clang) there is also the libFuzzer program fuzz_<name>.
function(blockbox_fuzz name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(BLOCKBOX_TESTS)
    add_executable(replay_${name} ${source} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    target_link_libraries(replay_${name} PRIVATE ${ARG_DEPS})
    add_test(NAME fuzz_replay_${name} COMMAND replay_${name} ${corpus})
  endif()
  if(BLOCKBOX_FUZZ)
    add_executable(fuzz_${name} ${source})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
