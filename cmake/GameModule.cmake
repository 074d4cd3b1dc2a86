# game_module(NAME <target> [EXCLUDE <regex>...] [DEPS <targets>...])
#   One library from every .cpp below the calling folder, tests (*Test.cpp) left out.
# game_tests(NAME <program> [EXCLUDE <regex>...] [DEPS <targets>...])
#   One GoogleTest program from every *Test.cpp below the calling folder, registered with CTest.
set_property(GLOBAL PROPERTY GAME_MODULES "")

function(game_module)
  cmake_parse_arguments(M "" "NAME" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "Test\\.cpp$")
  foreach(rx IN LISTS M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${rx}")
  endforeach()
  if(srcs)
    add_library(${M_NAME} STATIC ${srcs})
    target_include_directories(${M_NAME} PUBLIC ${GAME_SOURCE_ROOT}/src)
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
    # The fuzz targets (tools/fuzz) follow the coverage of the game's own code, and its memory faults and
    # undefined behaviour stop them on the input that caused them.
    if(GAME_FUZZ)
      target_compile_options(${M_NAME} PRIVATE ${GAME_FUZZ_LIBRARY_FLAGS})
    endif()
  else()
    # Headers only, or a folder whose first sources have not landed yet.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${GAME_SOURCE_ROOT}/src)
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY GAME_MODULES ${M_NAME})
endfunction()

function(game_tests)
  cmake_parse_arguments(T "" "NAME" "EXCLUDE;DEPS" ${ARGN})
  if(NOT GAME_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(rx IN LISTS T_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${rx}")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    GAME_RESOURCES_DIR="${GAME_RESOURCES_DIR}"
    GAME_SOURCE_DIR="${GAME_SOURCE_ROOT}/src"
    GAME_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
