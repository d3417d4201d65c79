#pragma once
// c_prefs: one named REG_DWORD preference under the Prefs key, plus the predefined data
// folder and the companion-buttons switch. Created on the stack for one use; nothing is
// cached, so a change by another program is seen at the next read.

#include "common/registry/registry.h"

#include <string>

class c_prefs {
public:
  // Without a name the object is "-" and never touches the registry.
  c_prefs();
  explicit c_prefs(const char* name);
  virtual ~c_prefs();

  // 1 and value set when the value exists; 0 otherwise, value untouched.
  int read_value(int& value) const;
  // 1 when written.
  int write_value(int value) const;
  // "Vordefinierte_Dir", written with its default "C:\Data_Halvane" when missing.
  std::string get_predefined_dir() const;
  // The same folder; false when the missing value could not be stored (after its message),
  // which ends a command that would work in that folder.
  bool read_predefined_dir(std::string& folder) const;
  // 1 when "Kelvara" exists and is not 0.
  int is_kelvara_enabled() const;

private:
  bool has_name() const;

  std::string m_name;
};

