# rufkin_add_library(Name [Dependency...])
# Adds the static library of Src/<Name> from every source in that folder; the
# dependencies named are the libraries below it.
function(rufkin_add_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Src/${name}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Src)
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

set(RUFKIN_TEST_ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# rufkin_add_test_suite(Folder LIBRARIES Library... [LABELS Label...] [CASES Filter])
# One GoogleTest executable per test folder that holds sources. It is one
# ctest, or with CASES one ctest per case that the GoogleTest filter selects.
# The label `threads` also puts the program in the target tsan-all.
function(rufkin_add_test_suite folder)
  cmake_parse_arguments(arg "" "CASES" "LIBRARIES;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "Test_${folder}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} TestSupport GTest::gtest_main GTest::gmock)
  if("threads" IN_LIST arg_LABELS)
    set_property(GLOBAL APPEND PROPERTY rufkin_thread_tests ${target})
  endif()
  if(arg_CASES)
    rufkin_discover_test_cases(${target} "${arg_CASES}" ${arg_LABELS})
  else()
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${RUFKIN_TEST_ENVIRONMENT}" LABELS "${arg_LABELS}")
  endif()
endfunction()

# rufkin_discover_test_cases(Target Filter [Label...])
# The cases of a test program that the GoogleTest filter selects, each its
# own ctest with the labels.
function(rufkin_discover_test_cases target filter)
  # The discovery script splits every list among PROPERTIES into words, so the
  # labels and the environment (both lists) are set by a script of our own that
  # ctest includes after the discovered cases.
  get_property(calls GLOBAL PROPERTY rufkin_discovery_calls)
  math(EXPR calls "${calls} + 1")
  set_property(GLOBAL PROPERTY rufkin_discovery_calls ${calls})
  set(cases ${target}_cases_${calls})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}" TEST_LIST ${cases})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${cases}_properties.cmake")
  # Cases labelled `serial` run alone: they play the program on its own
  # threads, which a crowded machine starves.
  set(serial FALSE)
  if("serial" IN_LIST ARGN)
    set(serial TRUE)
  endif()
  file(WRITE "${script}" "if(${cases})\n  set_tests_properties(\${${cases}} PROPERTIES\n"
    "    ENVIRONMENT [==[${RUFKIN_TEST_ENVIRONMENT}]==] LABELS [==[${ARGN}]==] RUN_SERIAL ${serial})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# rufkin_add_benchmark(Name Library...)
# A Google Benchmark program from Tests/Bench/<Name>.cpp.
function(rufkin_add_benchmark name)
  add_executable(Bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/Bench/${name}.cpp)
  target_link_libraries(Bench_${name} PRIVATE ${ARGN} benchmark::benchmark)
endfunction()
