# cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
# Every folder of the engine and the game with its rank, bottom first. A file
# may include its own folder and folders of a lower rank, never one of the
# same rank (Inp, Snd and Gfx stand side by side) or a higher one. The game
# ranks above the whole engine, each of its folders above the one before.
set(folders
  Src/Plat:0 Src/Sys:1 Src/Inp:2 Src/Snd:2 Src/Gfx:2 Src/Gui:3
  Game/Base:4 Game/World:5 Game/AI:6 Game/Rules:7 Game/Net:8 Game/UI:9 Game/Shell:10)

# Includes name a folder without its tree ("Sys/…", "UI/…").
foreach(entry IN LISTS folders)
  string(REPLACE ":" ";" pair ${entry})
  list(GET pair 0 path)
  list(GET pair 1 rank)
  get_filename_component(name ${path} NAME)
  set(rank_${name} ${rank})
endforeach()

set(failures "")
foreach(entry IN LISTS folders)
  string(REPLACE ":" ";" pair ${entry})
  list(GET pair 0 path)
  list(GET pair 1 rank)
  get_filename_component(own ${path} NAME)
  file(GLOB sources ${ROOT}/${path}/*.h ${ROOT}/${path}/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    file(STRINGS ${source} includes REGEX "^#include \"[A-Za-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([A-Za-z]+)/([^\"]+)\"" _ "${line}")
      set(folder ${CMAKE_MATCH_1})
      if(folder STREQUAL own OR NOT DEFINED rank_${folder})
        continue()
      endif()
      if(NOT rank_${folder} LESS rank)
        string(APPEND failures "  ${path}/${name} includes ${folder}/${CMAKE_MATCH_2}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that go up, or across between Inp, Snd and Gfx (bottom first: Plat, Sys, "
  "Inp/Snd/Gfx, Gui, then the game's Base, World, AI, Rules, Net, UI, Shell):\n${failures}")
endif()
