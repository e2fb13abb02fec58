# Runs the game headless for a few game seconds in a fresh data folder, then
# checks what the services left there: the run must have seen the services'
# answers (the analytics file holds their events) and every worker must have
# finished or given up its file writes (no temporary files are left).
#   -DGAME=<exe> -DDATA=<folder> -DSECONDS=<n> -DEXPECT=<text> [-DEXTRA=<args;...>]
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${GAME}" --headless --seconds "${SECONDS}" --data-dir "${DATA}" ${EXTRA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS "${DATA}/analytics.jsonl")
  message(FATAL_ERROR "no analytics file in ${DATA}\n${out}\n${err}")
endif()
file(READ "${DATA}/analytics.jsonl" analytics)
foreach(want IN LISTS EXPECT)
  string(FIND "${analytics}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the analytics file lacks ${want}:\n${analytics}\n--- log ---\n${out}\n${err}")
  endif()
endforeach()
file(GLOB leftovers "${DATA}/*.tmp-*")
if(leftovers)
  message(FATAL_ERROR "half-written files left behind: ${leftovers}")
endif()
foreach(kept installation-id push-token)
  if(NOT EXISTS "${DATA}/${kept}")
    message(FATAL_ERROR "the run did not keep its ${kept} in ${DATA}")
  endif()
endforeach()
