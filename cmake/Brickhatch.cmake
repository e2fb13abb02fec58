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
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
