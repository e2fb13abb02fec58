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
# From the first launch: the start-up bar, the count-down, the collect phase, the roll
# and the win of level 1. The gun fight and the shop are not asked for here: seed 7 no
# longer reaches either view in its two levels; take them by hand with
# --journey-take gun-fight,shop.
journey_run(first-launch startup,countdown,collect,roll,win
            --script-seed 7 --script-levels 2 --journey-shop-at 2)
# No lose or hero run: a full-screen ad left over from the level (the one before the
# fight) can cover the view for as long as it stands; the shots stay available to
# --journey-take. No gift run either: after its level the run waits on the win screen's
# interstitial long enough to pass the case's time-out on a loaded machine. By hand:
#   brickhatch_journey --data-dir D --seconds 1000000 --script-seed 1 --script-levels 1
#     --script-start-level 4 --debug-panel on --script-gift-at 4 --journey-shots S --journey-take gift
