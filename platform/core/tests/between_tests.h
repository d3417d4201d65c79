#pragma once
// A test program run whole runs its tests one after another in one process, where CTest's run
// of one test gives it a process of its own. What one test leaves in the process the next must
// not find: test_main.cpp gives every test an empty registry store of its own (as CTest gives
// each), and a test library whose framework keeps state for the whole process (the GUI
// application's commands, dialog scripts and windows) adds its reset here.

#include <functional>

namespace zov::test {

/// Runs reset after every test of the program, once the test's fixture is gone; resets run in
/// the order they were added.
void after_each_test(std::function<void()> reset);

/// Runs the resets added (test_main.cpp, after each test).
void run_resets_between_tests();

} // namespace zov::test
