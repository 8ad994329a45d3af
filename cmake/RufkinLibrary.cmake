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

# rufkin_add_test_suite(Folder Library...)
# One GoogleTest executable per test folder that holds sources, its cases found
# by ctest.
function(rufkin_add_test_suite folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "Test_${folder}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} TestSupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# rufkin_add_benchmark(Name Library...)
# A Google Benchmark program from Tests/Bench/<Name>.cpp.
function(rufkin_add_benchmark name)
  add_executable(Bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/Bench/${name}.cpp)
  target_link_libraries(Bench_${name} PRIVATE ${ARGN} benchmark::benchmark)
endfunction()
