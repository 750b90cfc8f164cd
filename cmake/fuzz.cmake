# The fuzz targets: every fuzz/fuzz_*.cpp is one target that links the core only (plus the shared
# fuzz helpers and tests/support). Nobody keeps a list: a new file is a new target.
#
# With CORVANTA_FUZZ (clang) each file becomes a libFuzzer executable; scripts/fuzz.sh runs them.
# In every other build each file becomes a replay program that feeds its seeds and the regression
# inputs of tests/fixtures/fuzz/<name>/ once through the same checks, as an ordinary ctest case,
# except in the sanitizer build: there every seed and regression input already runs under the
# same sanitizers in the libFuzzer build (a fuzzing run starts by running them all, whole, however
# short its time), so the sanitizer build makes no replay programs.
if(CORVANTA_SANITIZE AND NOT CORVANTA_FUZZ)
  return()
endif()
file(GLOB CORVANTA_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
file(GLOB CORVANTA_FUZZ_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/support/*.cpp)
# The shared fuzz helpers and the replay program's main, each built once for all targets.
if(CORVANTA_FUZZ_SUPPORT)
  add_library(corvanta_fuzz_support STATIC ${CORVANTA_FUZZ_SUPPORT})
  target_include_directories(corvanta_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(corvanta_fuzz_support PUBLIC corvanta_core corvanta_test_support)
else()
  add_library(corvanta_fuzz_support INTERFACE)
  target_link_libraries(corvanta_fuzz_support INTERFACE corvanta_core corvanta_test_support)
endif()
if(NOT CORVANTA_FUZZ)
  add_library(corvanta_fuzz_replay_main STATIC ${CMAKE_SOURCE_DIR}/fuzz/support/replay_main.cc)
  corvanta_test_code(corvanta_fuzz_replay_main)
endif()

# The seed inputs of a target: fuzz/seeds/<name>/ and the files matched by the lines of
# fuzz/seeds/<name>.list (globs relative to the source folder), then the regression inputs.
function(corvanta_fuzz_inputs name out)
  set(inputs)
  foreach(dir fuzz/seeds/${name} tests/fixtures/fuzz/${name})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
      list(APPEND inputs ${CMAKE_SOURCE_DIR}/${dir})
    endif()
  endforeach()
  if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/seeds/${name}.list)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/seeds/${name}.list)
    file(STRINGS ${CMAKE_SOURCE_DIR}/fuzz/seeds/${name}.list patterns)
    foreach(pattern ${patterns})
      if(pattern MATCHES "^[ \t]*(#|$)")
        continue()
      endif()
      file(GLOB matched LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/${pattern})
      list(APPEND inputs ${matched})
    endforeach()
  endif()
  set(${out} ${inputs} PARENT_SCOPE)
endfunction()

foreach(source ${CORVANTA_FUZZ_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${target})
  if(CORVANTA_FUZZ)
    set(exe ${target})
    add_executable(${exe} ${source})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    set(exe ${target}_replay)
    add_executable(${exe} ${source})
    target_link_libraries(${exe} PRIVATE corvanta_fuzz_replay_main)
    corvanta_test_code(${exe})
  endif()
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE corvanta_fuzz_support corvanta_core GTest::gtest)
  target_link_libraries(${exe} PRIVATE corvanta_build_paths)
  if(NOT CORVANTA_FUZZ)
    corvanta_fuzz_inputs(${name} inputs)
    add_test(NAME fuzz_replay.${name} COMMAND ${exe} ${inputs})
  endif()
endforeach()
