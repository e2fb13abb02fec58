# Helpers shared by every module.
find_package(GTest REQUIRED)
include(GoogleTest)

# bh_engine_module(NAME name [DEPS targets...])
# Builds engine/<name>/*.cpp into the static library engine_<name>.
function(bh_engine_module)
  cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(engine_${M_NAME} STATIC ${_src})
  target_include_directories(engine_${M_NAME} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(engine_${M_NAME} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY BRICKHATCH_ENGINE_MODULES engine_${M_NAME})
endfunction()

# bh_link_sanitizer_defaults(target)
# In the sanitizer build, gives a program the sanitizers' options and leak
# suppressions (see BRICKHATCH_SANITIZE); does nothing otherwise.
function(bh_link_sanitizer_defaults target)
  if(TARGET bh_sanitizer_defaults)
    target_link_libraries(${target} PRIVATE bh_sanitizer_defaults)
  endif()
endfunction()

# bh_test(NAME name SOURCES files... [LIBS targets...])
# A GoogleTest program whose cases are registered with CTest one by one.
function(bh_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  # A suite whose library is not in the tree yet is skipped, not a configure error.
  foreach(lib ${T_LIBS})
    if(NOT TARGET ${lib} AND NOT lib MATCHES "^-")
      message(STATUS "Skipping ${T_NAME}: ${lib} is not built")
      return()
    endif()
  endforeach()
  foreach(src ${T_SOURCES})
    get_filename_component(_abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${_abs}")
      message(STATUS "Skipping ${T_NAME}: ${src} is not in the tree")
      return()
    endif()
  endforeach()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  bh_link_sanitizer_defaults(${T_NAME})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# bh_game_library(NAME name [DEPS targets...])
# Builds every .cpp below the calling folder (game/<name>/) into the static
# library game_<name>, which the executable, the tests and the benchmarks link.
function(bh_game_library)
  cmake_parse_arguments(G "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(game_${G_NAME} STATIC ${_src})
  target_include_directories(game_${G_NAME} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/game")
  target_link_libraries(game_${G_NAME} PUBLIC ${G_DEPS})
  set_property(GLOBAL APPEND PROPERTY BRICKHATCH_GAME_LIBS game_${G_NAME})
endfunction()
