#pragma once
// The dialogs in which c_parameter::edit lets the user choose a parameter's new value, one
// operation per dialog. The dialogs' side installs its implementation when the library
// starts; with none installed, edit shows nothing and writes nothing. Each operation runs its
// dialog modally and answers true for OK and false for Cancel. Texts are device texts in
// Windows-1252 bytes with their control characters expanded; the dialogs convert them where
// they show them.

#include <array>
#include <string>

class c_parameter;

// What the value-range dialog shows; after OK, value holds the value chosen.
struct c_value_range_fields {
  std::string name; // the caption
  std::string unit;
  double value = 0.0; // display units
  double minimum = 0.0;
  double maximum = 0.0;
  std::string minimum_text; // without the unit
  std::string maximum_text;
  unsigned decimals = 0; // the most the value takes
};

class c_parameter_dialogs {
public:
  virtual ~c_parameter_dialogs() = default;

  /// Value range: a number between minimum and maximum; OK is refused outside them.
  virtual bool run_value_range(c_value_range_fields& fields) = 0;

  /// Spin value: shows parameter's value text; each step adds or subtracts 1 in display
  /// units and writes it through parameter.write_value; Cancel writes back the value it
  /// started with, OK keeps what was written.
  virtual bool run_spin_value(const std::string& name, c_parameter& parameter) = 0;

  /// Select-3: one of three choices; selection is 0 to 2, or -1 for none, on entry and
  /// holds the choice after OK.
  virtual bool run_select_3(const std::string& caption, const std::array<std::string, 3>& choices,
                            int& selection) = 0;

  /// Select-2: one of two choices; selection is 0, 1 or -1 for none.
  virtual bool run_select_2(const std::string& caption, const std::array<std::string, 2>& choices,
                            int& selection) = 0;

  /// Radio-2: two buttons labelled with parameter.get_choice_texts2, OK disabled when they
  /// cannot be read; selection is the current raw value on entry and the chosen one after OK.
  virtual bool run_radio_2(const std::string& name, c_parameter& parameter, int& selection) = 0;

  /// Radio-3: the same with three buttons and parameter.get_choice_texts3.
  virtual bool run_radio_3(const std::string& name, c_parameter& parameter, int& selection) = 0;
};

// The installed dialogs, or null.
c_parameter_dialogs* parameter_dialogs();

// Installs dialogs (not owned; null: none). @return the previous ones.
c_parameter_dialogs* install_parameter_dialogs(c_parameter_dialogs* dialogs);
