# cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
# The game's folders from the bottom up; a file may include its own folder,
# the engine and the folders below its own, never one above.
set(layers Base World AI Rules Net UI Shell)

set(failures "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB sources ${ROOT}/Game/${layer}/*.h ${ROOT}/Game/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    file(STRINGS ${source} includes REGEX "^#include \"[A-Za-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([A-Za-z]+)/([^\"]+)\"" _ "${line}")
      set(folder ${CMAKE_MATCH_1})
      list(FIND layers ${folder} target)
      if(target GREATER rank)
        string(APPEND failures "  Game/${layer}/${name} includes ${folder}/${CMAKE_MATCH_2}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that go up between the game's folders (${layers}, bottom first):\n${failures}")
endif()
