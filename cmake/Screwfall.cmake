# Shared build helpers for Screwfall modules.

set(SCREWFALL_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
set(SCREWFALL_RESOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resources)

add_library(screwfall_options INTERFACE)
target_compile_options(screwfall_options INTERFACE -Wall -Wextra -Werror)
# GCC 12 reports -Wrestrict falsely inside std::string's own code when a chain of + is inlined at -O3 (its bug
# 105329): kept as a warning in the release build, never an error, so it cannot break on library code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(screwfall_options INTERFACE $<$<CONFIG:Release>:-Wno-error=restrict>)
endif()
target_include_directories(screwfall_options INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(screwfall_options INTERFACE
  SCREWFALL_SOURCE_RESOURCES="${CMAKE_CURRENT_SOURCE_DIR}/resources")
if(SCREWFALL_SANITIZE)
  target_compile_options(screwfall_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(screwfall_options INTERFACE -fsanitize=address,undefined)
endif()
if(SCREWFALL_FUZZ)
  # Coverage for libFuzzer in all our code; only the fuzz programs link libFuzzer's main.
  target_compile_options(screwfall_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Adds every directory below ROOT that holds a CMakeLists.txt, in sorted order.
function(screwfall_add_modules root)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${root}/CMakeLists.txt)
    list(APPEND lists ${root}/CMakeLists.txt)
  endif()
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# screwfall_library(NAME name SOURCES ... DEPS ...): a static library of our own code.
function(screwfall_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_link_libraries(${A_NAME} PUBLIC screwfall_options ${A_DEPS})
endfunction()

# screwfall_test(NAME name SOURCES ... DEPS ... [TIMEOUT s] [SLOW] [SLOW_TESTS filter]): a GoogleTest program
# registered with CTest. Its tests carry the label `fast`; `slow` instead for the whole program (SLOW) or for the
# tests a GoogleTest filter names (SLOW_TESTS "Play.*:Other.*"), so `ctest -L fast` is the quick loop.
# Tests never touch the user's own cache: the games they start keep their painted pictures in the build tree
# (GoogleTest programs set it themselves, tests/support/test_cache_env.cpp; tests added with add_test get it from
# CTest through screwfall_test_cache(NAME...)).
set(SCREWFALL_TEST_CACHE_ENV "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
set(screwfall_test_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
function(screwfall_test_cache)
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "${SCREWFALL_TEST_CACHE_ENV}")
endfunction()
function(screwfall_test)
  cmake_parse_arguments(A "SLOW" "NAME;TIMEOUT;SLOW_TESTS" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE screwfall_options test_support ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  include(GoogleTest)
  set(label fast)
  if(A_SLOW)
    set(label slow)
  elseif(A_SLOW_TESTS)
    gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60 TEST_FILTER "${A_SLOW_TESTS}"
      PROPERTIES LABELS slow TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${screwfall_test_env}")
    set(filter TEST_FILTER "-${A_SLOW_TESTS}")
  endif()
  gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60 ${filter}
    PROPERTIES LABELS ${label} TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${screwfall_test_env}")
endfunction()

# screwfall_bench(NAME name SOURCES ... DEPS ...): a Google Benchmark program (not run by CTest).
function(screwfall_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE screwfall_options ${A_DEPS} benchmark::benchmark)
endfunction()
