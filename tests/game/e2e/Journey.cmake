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
