# One run of the journey in the window, under its own Xvfb at the phone's 540 x 960.
#   -DGAME=<brickhatch_journey> -DDATA=<folder> -DSHOTS=<folder> -DTAKE=<shot,...> -DARGS=<args;...>
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  # Not a failure: the window needs an X server, and this machine has no xvfb-run.
  message("journey: SKIPPED, xvfb-run is not installed (Debian package xvfb, in tools/packages.txt)")
  return()
endif()
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}" "${SHOTS}")
execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 540x960x24"
                        "${GAME}" --data-dir "${DATA}" --seconds 1000000
                        --script-allow-error "Check User GDPR Area"
                        --journey-shots "${SHOTS}" --journey-take "${TAKE}" ${ARGS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(scripted player|journey): [^\n]*" lines "${out}\n${err}")
string(REPLACE ";" "\n  " lines "${lines}")
message("${lines}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the journey run failed (exit ${rc}); its log is in ${DATA}")
endif()
