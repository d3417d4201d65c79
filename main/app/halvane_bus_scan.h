#pragma once
// c_bus_scan: one run of the bus scan library "Scan_KUV.dll", loaded by name for the length
// of the run. It passes the main program's texts for the dialog's title and buttons, runs the
// dialog (searching by itself only the first time in a run of the program) and frees the
// library. The library stores the chosen relay's identifiers as the current ones.

#include <string>

class c_bus_scan {
public:
  // Where the library is loaded from (absolute); empty: the program's folder.
  explicit c_bus_scan(std::string folder = {}) : m_folder(std::move(folder)) {}
  virtual ~c_bus_scan() = default;

  // 1 when the user chose a relay to connect to; 0 otherwise, also without the library or
  // its entry points (no message).
  int run();

  // The process-wide flag: 1 until the first dialog of the program's run was started.
  static int scan_at_start();
  static void set_scan_at_start(int on);

private:
  std::string m_folder;
};
