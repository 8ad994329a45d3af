# cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
# The game's folders from the bottom up; a file may include its own folder,
# the engine and the folders below its own, never one above. The check fails
# on an upward include that is not among the known ones listed below.
set(layers Base World AI Rules Net UI Shell)

# The characters still reach the rules' headers; each of these goes once the
# characters see the game only through interfaces of their own folder. The
# list only shrinks.
set(known_upward
  "AI/BrainThink.cpp>Rules/TurnEngine.h"
  "AI/EasyBrain.cpp>Rules/SharedRandom.h"
  "AI/EasyBrain.cpp>Rules/TurnEngine.h"
  "AI/MediumBrain.cpp>Rules/SharedRandom.h"
  "AI/Player_AI.cpp>Rules/AreaSeeding.h"
  "AI/Player_AI.cpp>Rules/GameApp.h"
  "AI/Player_AI.cpp>Rules/GameEvent.h"
  "AI/Player_AI.cpp>Rules/GameUi.h"
  "AI/Player_AI.cpp>Rules/TimedTurnsEngine.h"
  "AI/Player_AI.cpp>Rules/TurnDisplay.h"
  "AI/Player_AI.cpp>Rules/TurnEngine.h"
  "AI/Player_AI.cpp>Rules/World.h"
  "AI/Player_AI.cpp>Rules/WorldSuspect.h"
  "AI/Player_AI.cpp>Rules/WorldVillain.h"
  "AI/Player_AI.h>Rules/WorldPlayer.h"
  "AI/Player_AIBrain.cpp>Rules/GameSound.h"
  "AI/Player_AIBrain.cpp>Rules/SharedRandom.h"
  "AI/Player_AIBrain.cpp>Rules/World.h"
  "AI/Player_AIChase.cpp>Rules/GameEvent.h"
  "AI/Player_AIChase.cpp>Rules/GameSettings.h"
  "AI/Player_AIChase.cpp>Rules/GameUi.h"
  "AI/Player_AIChase.cpp>Rules/TurnEngine.h"
  "AI/Player_AIChase.cpp>Rules/World.h"
  "AI/Player_AIChase.cpp>Rules/WorldChase.h"
  "AI/Player_AIChase.cpp>Rules/WorldDog.h"
  "AI/Player_AIChase.cpp>Rules/WorldVillain.h"
  "AI/Player_AIGoals.cpp>Rules/AreaNeighbours.h"
  "AI/Player_AIGoals.cpp>Rules/GameSound.h"
  "AI/Player_AIGoals.cpp>Rules/GameUi.h"
  "AI/Player_AIGoals.cpp>Rules/World.h"
  "AI/Player_AIUpdate.cpp>Rules/GameEvent.h"
  "AI/Player_AIUpdate.cpp>Rules/GameUi.h"
  "AI/Player_AIUpdate.cpp>Rules/QueuedAction.h"
  "AI/Player_AIUpdate.cpp>Rules/TurnEngine.h"
  "AI/Player_AIUpdate.cpp>Rules/World.h"
  "AI/Player_AIWalk.cpp>Rules/AreaSeeding.h"
  "AI/Player_AIWalk.cpp>Rules/GameEvent.h"
  "AI/Player_AIWalk.cpp>Rules/QueuedAction.h"
  "AI/Player_AIWalk.cpp>Rules/World.h"
  "AI/Rufkin_AI.h>Rules/WorldDog.h"
  "AI/SmartBrain.cpp>Rules/SharedRandom.h"
  "AI/SmartBrain.cpp>Rules/TurnEngine.h"
  "AI/Suspect_AI.cpp>Rules/GameEvent.h"
  "AI/Suspect_AI.cpp>Rules/GameSound.h"
  "AI/Suspect_AI.cpp>Rules/QueuedAction.h"
  "AI/Suspect_AI.cpp>Rules/SharedRandom.h"
  "AI/Suspect_AI.cpp>Rules/TurnEngine.h"
  "AI/Suspect_AI.cpp>Rules/World.h"
  "AI/Suspect_AI.h>Rules/WorldSuspect.h"
  "AI/Villian_AI.cpp>Rules/GameSettings.h"
  "AI/Villian_AI.cpp>Rules/GameUi.h"
  "AI/Villian_AI.h>Rules/WorldVillain.h"
)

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
        set(edge "${layer}/${name}>${folder}/${CMAKE_MATCH_2}")
        if(NOT edge IN_LIST known_upward)
          string(APPEND failures "  Game/${layer}/${name} includes ${folder}/${CMAKE_MATCH_2}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that go up between the game's folders (${layers}, bottom first):\n${failures}")
endif()
