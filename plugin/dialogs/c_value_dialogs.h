#pragma once
// The plug-in's edit dialogs behind c_parameter::edit: each operation runs its dialog modally
// over the host's main window (or none) and answers true for OK. The library installs one
// instance with install_parameter_dialogs when it starts.

#include "plugin/core/c_parameter_dialogs.h"

class c_value_dialogs final : public c_parameter_dialogs {
public:
  bool run_value_range(c_value_range_fields& fields) override;
  bool run_spin_value(const std::string& name, c_parameter& parameter) override;
  bool run_select_3(const std::string& caption, const std::array<std::string, 3>& choices, int& selection) override;
  bool run_select_2(const std::string& caption, const std::array<std::string, 2>& choices, int& selection) override;
  bool run_radio_2(const std::string& name, c_parameter& parameter, int& selection) override;
  bool run_radio_3(const std::string& name, c_parameter& parameter, int& selection) override;
};
