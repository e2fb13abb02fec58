<<<<<<< HEAD
# One player's journey in one data folder, over three launches:
#  1. from the first launch (empty folder) up to level UNTIL (16), with the debug
#     panel: coins and the shop's first purchase on level 2, keys and the
#     gift screen on level 3;
#  2. launched again: it must go on from the saved level UNTIL, and plays it;
#  3. from a saved level 25 (the last template) into the repeating range
#     (levels 26 and 27 reuse earlier templates), so CI does not play ten
#     more levels to get there.
#   -DGAME=<brickhatch_scripted> -DDATA=<folder> -DSEED=n [-DUNTIL=n] [-DEXTRA=<args;...>]
if(NOT UNTIL)
  set(UNTIL 16)
endif()
math(EXPR last_played "${UNTIL} - 1")
math(EXPR next "${UNTIL} + 1")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
function(play name)
  execute_process(COMMAND "${GAME}" --headless --seconds 1000000 --data-dir "${DATA}" --script-seed ${SEED}
                          --script-journal "${DATA}/journal-${name}.jsonl" ${ARGN} ${EXTRA}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "scripted player: seed [^\n]*" summary "${out}")
  message(STATUS "${name}: ${summary}")
  if(NOT rc EQUAL 0)
    string(REGEX MATCHALL "scripted player: FAILURE: [^\n]*" lines "${err}")
    string(REPLACE ";" "\n  " lines "${lines}")
    message(FATAL_ERROR "${name} (exit ${rc}):\n  ${lines}")
  endif()
  file(READ "${DATA}/journal-${name}.jsonl" journal)
  set(journal "${journal}" PARENT_SCOPE)
endfunction()
function(expect name text)
  string(FIND "${journal}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${name} journal lacks ${text}:\n${journal}")
  endif()
endfunction()

play(first-launch --debug-panel on --script-shop-at 2 --script-gift-at 3 --script-until-level ${UNTIL} --script-levels 80)
expect(first-launch "{\"kind\":\"launch\",\"saved_level\":1,\"saved_attempt\":1}")
expect(first-launch "\"name\":\"startup\"")
expect(first-launch "\"name\":\"shop\"")
expect(first-launch "\"owned\":true")
expect(first-launch "\"name\":\"gift\"")
expect(first-launch "{\"kind\":\"claim\"")
foreach(level RANGE 1 ${last_played})
  expect(first-launch "{\"kind\":\"level\",\"level\":${level},")
endforeach()

play(second-launch --script-until-level ${next} --script-levels 40)
expect(second-launch "{\"kind\":\"launch\",\"saved_level\":${UNTIL},")

play(repeating-range --script-start-level 25 --script-until-level 28 --script-levels 60)
foreach(level 25 26 27)
  expect(repeating-range "{\"kind\":\"level\",\"level\":${level},")
endforeach()
=======
# The journey in the window: the scripted player under Xvfb, photographed at the
# moments of a player's journey (JourneyShots.h). One run, from an empty data folder,
# writes the shots folder.
# The sanitizer build leaves it out: the headless seed runs play the same game under the
# sanitizers, and a software-rendered window there would take many minutes for the pictures.
if(BRICKHATCH_SANITIZE)
  return()
endif()
add_executable(brickhatch_journey journey_main.cpp ScriptedPlayer.cpp JourneyShots.cpp)
target_link_libraries(brickhatch_journey PRIVATE game_installers)
target_include_directories(brickhatch_journey PRIVATE "${PROJECT_SOURCE_DIR}/game" "${PROJECT_SOURCE_DIR}/tests/game")
bh_link_sanitizer_defaults(brickhatch_journey)
set_target_properties(brickhatch_journey PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

set(BRICKHATCH_JOURNEY_SHOTS "${PROJECT_BINARY_DIR}/journey-shots" CACHE PATH
    "where the journey test writes its screenshots")
function(journey_run name shots)
  add_test(NAME e2e_journey_window_${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:brickhatch_journey> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/journey-${name}
                   -DSHOTS=${BRICKHATCH_JOURNEY_SHOTS} -DTAKE=${shots} "-DARGS=${ARGN}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/RunJourney.cmake)
  set_tests_properties(e2e_journey_window_${name} PROPERTIES TIMEOUT 1200 SKIP_REGULAR_EXPRESSION "journey: SKIPPED")
endfunction()
# From the first launch: the start-up bar, level 1 won with a rifle, the shop from the
# HUD on level 2.
journey_run(first-launch startup,countdown,collect,roll,gun-fight,win,shop
            --script-seed 7 --script-levels 2 --journey-shop-at 2)
# No lose or hero run: in the window the interstitial that comes with a lost level or with
# the fight on level 6 covers the view for as long as it stands (the lose count-down runs on
# under the ad), so there is no view to take; the shots stay available to --journey-take.
# No gift run in CTest either: after its level the run waits on the win screen's
# interstitial long enough to pass the case's time-out on a loaded machine. By hand:
#   brickhatch_journey --data-dir D --seconds 1000000 --script-seed 1 --script-levels 1
#     --script-start-level 4 --debug-panel on --script-gift-at 4 --journey-shots S --journey-take gift
>>>>>>> i34-looks
