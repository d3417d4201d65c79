#pragma once
// Kills a writer between its steps as a crash or a power cut would: the writing runs in a child
// process that the test traces, and the child gets SIGKILL when it enters the system call of
// the chosen step, before the kernel carries it out. What the child held open (the hidden
// files and their locks) goes as it goes after any kill; the writer's code has no hook for it.

#include <functional>
#include <string>

namespace zov::test {

// A step of a writer: a file removed, or a file renamed onto a name. path as the writer names
// it (zov::write_target of what the caller named); a name taken relative to a folder the writer
// holds open is found under the folder's path.
struct file_step {
  enum class kind { remove, rename_onto };
  kind what;
  std::string path;
};

struct child_end {
  bool killed = false; // before the step
  int exit_code = -1;  // of work, when the step never came (-1: the child could not run)
};

// Runs work in a child process and kills it just before it takes step.
child_end run_killed_before(const file_step& step, const std::function<int()>& work);

} // namespace zov::test
