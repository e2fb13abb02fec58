# Plays seeds FIRST..LAST with the scripted player, each from an empty data
# folder of its own, one level result each: seed s starts at saved level
# (7 s mod 30) + 1, so the seeds cover levels 1 to 30, past the last level
# template into the repeating range. Fails with every seed's failures when
# any fails; writes the seeds' wins and losses to DATA/results-FIRST.txt.
#   -DGAME=<brickhatch_scripted> -DDATA=<folder> -DFIRST=n -DLAST=n [-DEXTRA=<args;...>]
set(failed "")
set(results "")
foreach(seed RANGE ${FIRST} ${LAST})
  math(EXPR level "(${seed} * 7) % 30 + 1")
  set(dir "${DATA}/seed-${seed}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${GAME}" --headless --seconds 1000000 --data-dir "${dir}" --script-seed ${seed}
                          --script-levels 1 --script-start-level ${level} ${EXTRA}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "scripted player: seed [^\n]*" summary "${out}")
  message(STATUS "level ${level}: ${summary}")
  string(APPEND results "${summary}\n")
  if(NOT rc EQUAL 0)
    string(REGEX MATCHALL "scripted player: FAILURE: [^\n]*" lines "${err}")
    string(REPLACE ";" "\n  " lines "${lines}")
    string(APPEND failed "seed ${seed} at level ${level} (exit ${rc}):\n  ${lines}\n")
  endif()
endforeach()
file(WRITE "${DATA}/results-${FIRST}.txt" "${results}")
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
