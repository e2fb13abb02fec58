# Plays seeds FIRST..LAST with the scripted player, each from an empty data
# folder of its own, and fails with every seed's failures when any fails.
#   -DGAME=<brickhatch_scripted> -DDATA=<folder> -DFIRST=n -DLAST=n -DLEVELS=n [-DEXTRA=<args;...>]
set(failed "")
foreach(seed RANGE ${FIRST} ${LAST})
  set(dir "${DATA}/seed-${seed}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${GAME}" --headless --seconds 1000000 --data-dir "${dir}" --script-seed ${seed}
                          --script-levels ${LEVELS} ${EXTRA}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "scripted player: seed [^\n]*" summary "${out}")
  message(STATUS "${summary}")
  if(NOT rc EQUAL 0)
    string(REGEX MATCHALL "scripted player: FAILURE: [^\n]*" lines "${err}")
    string(REPLACE ";" "\n  " lines "${lines}")
    string(APPEND failed "seed ${seed} (exit ${rc}):\n  ${lines}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
