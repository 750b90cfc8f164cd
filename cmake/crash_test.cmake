# The crash test of saving: a small program that saves in a loop, and a test that kills it at
# random moments and checks what is left on the disk.
add_executable(corvanta_save_loop ${CMAKE_SOURCE_DIR}/tests/crash/save_loop.cpp)
add_executable(corvanta_save_kill_test ${CMAKE_SOURCE_DIR}/tests/crash/test_save_kill.cpp)
target_link_libraries(corvanta_save_kill_test PRIVATE corvanta_test_support)
foreach(exe corvanta_save_loop corvanta_save_kill_test)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE corvanta_core)
  target_link_libraries(${exe} PRIVATE corvanta_build_paths)
  corvanta_test_code(${exe})
endforeach()
target_link_libraries(corvanta_save_kill_test PRIVATE GTest::gtest)
add_dependencies(corvanta_save_kill_test corvanta_save_loop)
add_test(NAME SaveKill.AKilledSaveAlwaysLeavesAWholeFileThatOpens
         COMMAND corvanta_save_kill_test $<TARGET_FILE:corvanta_save_loop>)
set_tests_properties(SaveKill.AKilledSaveAlwaysLeavesAWholeFileThatOpens PROPERTIES TIMEOUT 120)
