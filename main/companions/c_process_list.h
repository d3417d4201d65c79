#pragma once
// The running processes of this user with the names of their executables, read from /proc.
// It finds a running program that is not one of the suite's (the suite's programs guard
// their single instance themselves), such as the serial server, by its executable name.

#include <string>
#include <string_view>
#include <vector>

struct c_process_entry {
  int pid = 0;
  std::string executable_name; // the file name the process was started from, no folder
};

class c_process_list {
public:
  // proc_folder: where the process folders lie; tests pass a folder of their own.
  explicit c_process_list(std::string proc_folder = "/proc");

  // Rebuilds the list: every process of the user this program runs as, zombies left out.
  // A process that ends while it is being read is skipped. False when the process folder
  // cannot be read.
  bool enumerate();

  const std::vector<c_process_entry>& entries() const { return m_entries; }

  // True when a listed executable name equals program_name without regard to case; a
  // Windows ".exe" ending on either side is not compared.
  bool contains(std::string_view program_name) const;

private:
  std::string m_proc_folder;
  std::vector<c_process_entry> m_entries;
};
