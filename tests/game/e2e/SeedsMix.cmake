# Over all the seed runs, the scripted player won some levels and lost some:
# the game is neither unwinnable nor unlosable.
#   -DDATA=<folder the seed runs wrote their results-*.txt to>
file(GLOB files "${DATA}/results-*.txt")
set(won 0)
set(lost 0)
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "scripted player: seed")
  foreach(line ${lines})
    string(REGEX MATCH ": ([0-9]+) won, ([0-9]+) lost" m "${line}")
    math(EXPR won "${won} + ${CMAKE_MATCH_1}")
    math(EXPR lost "${lost} + ${CMAKE_MATCH_2}")
  endforeach()
endforeach()
message(STATUS "over the seeds: ${won} levels won, ${lost} lost")
if(won EQUAL 0 OR lost EQUAL 0)
  message(FATAL_ERROR "the scripted player won ${won} and lost ${lost} levels over the seeds; both must happen")
endif()
