#pragma once
// c_parameter: the plug-in's handle on one device parameter, given by its number, the set it
// is read from and its element (from 1). It reads the parameter's description from the
// device client once and keeps it until its identity changes, a write is accepted or a
// device call fails; then the next use reads again. Texts are the device's texts in the
// language the device client answers in (Windows-1252 bytes), control characters expanded.
//
// The device client comes from the host's version-2 services: with a host of version 1, or
// before log-in, every operation fails. The accessor takes no lock and shows no message;
// callers hold the communication lock around their device work where they need it.
// Results are 1 for success and 0 for failure, numbers 0.0 when they cannot be read.

#include "plugin/core/plugin_ids.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class c_parameter_dialogs;
class dt_rpc_kuv;

// One entry of a choice list: a raw value and the relay's text of it (Windows-1252).
struct offered_choice {
  int32_t value = 0;
  std::string text;
  bool operator==(const offered_choice&) const = default;
};

// How a choice list is read (c_parameter::offered_choices).
struct choice_list_reading {
  choice_list_reading(int32_t first_value = 0, int entry_limit = 256) : first(first_value), limit(entry_limit) {}

  int32_t first; // the value of the first entry
  int limit;     // the list ends after this many entries, whatever the relay answers
  /// The element each value's text is asked for; the accessor's own when empty.
  std::function<uint16_t(int32_t value)> element_of;
  /// Called after each entry read, with the count of entries so far.
  std::function<void(std::size_t entries)> after_each;
};

// What became of a chosen value (c_parameter::write_choice).
enum class choice_write {
  stored,  // the relay holds the chosen value
  refused, // the relay would have stored another value: the one before was put back, the user told
  failed,  // the relay did not take the write
};

class c_parameter {
public:
  // The current choice text of a parameter the device does not use now.
  static constexpr const char* not_in_use_text = "---";
  // The value text of the types that have none.
  static constexpr const char* no_value_text = "-~";

  c_parameter() = default;
  explicit c_parameter(uint32_t number) : m_number(number) {}

  // Identity. Each change drops the description.
  /// A new parameter number (0: none, nothing is read); the element starts again at 1.
  void set_number(uint32_t number);
  /// The set the description is read from (0 the system set, 1 to 4 a protection set).
  void select_set(uint16_t set);
  /// The element of an array parameter or the bit of a bit field.
  void select_index(uint16_t index);
  uint32_t number() const { return m_number; }

  // Description.
  /// Reads the description from the device now.
  void load_info();
  /// Reads the description. @return 1 when it is available.
  int read_info();

  // Texts. Each reads the description first when it has none.
  /// The parameter's name for its element.
  int get_name_text(std::string& text);
  /// The device's text of a raw value, asked for the accessor's element.
  int get_choice_text(int32_t raw, std::string& text);
  /// The text of raw when it is one of the parameter's choices: 0 when the device cannot give
  /// it or gives it empty or blank, as a relay does for every value past its choices. Every list of
  /// choices reads its entries through this, so a blank entry is never offered.
  int get_offered_choice_text(int32_t raw, std::string& text);
  /// The choice list of the parameter, the one way every list of choices is filled: the texts
  /// of the values from reading.first on, each through get_offered_choice_text; the list ends
  /// at the first value whose text is not offered or repeats the one before it, and after
  /// reading.limit entries.
  std::vector<offered_choice> offered_choices(const choice_list_reading& reading = {});
  /// The device's text of the current value, asked for element; not_in_use_text while the
  /// device does not use the parameter.
  int get_current_choice_text(uint16_t element, std::string& text);
  /// The unit, read once.
  int get_unit_text(std::string& text);
  /// Value, minimum and maximum as texts: a number for the numeric types, else the text of
  /// the current value. The types without a value text get no_value_text and answer 0.
  int get_value_text(std::string& text);
  int get_min_text(std::string& text);
  int get_max_text(std::string& text);
  /// The same followed by a blank and the unit (no blank when the unit is empty); 0, with
  /// text unchanged, when either part cannot be read.
  int get_value_unit_text(std::string& text);
  int get_min_unit_text(std::string& text);
  int get_max_unit_text(std::string& text);
  /// The texts of the values 0 and 1 (types with two choices); on a failed read the texts
  /// already read are kept and the result is 0.
  int get_choice_texts2(std::string& first, std::string& second);
  /// The texts of the values 0, 1 and 2 (bit fields).
  int get_choice_texts3(std::string& first, std::string& second, std::string& third);
  /// How many choices the switching mode of the switchable sets offers: 3 for parameter
  /// 298, 0 for every other parameter and without a description.
  int get_choice_count();

  // Numbers in display units.
  double get_value();
  /// Minimum and maximum: only the numeric types (1 to 4) have them.
  double get_min();
  double get_max();
  /// The decimals a value holds (none for a whole-number parameter): a value with more is not
  /// stored as it stands.
  unsigned get_decimals();

  // Writing and editing.
  /// Writes value (display units) into the device's open edit session, rounded to the
  /// nearest raw value; a value outside the type's range is refused without a device call.
  /// When the device accepts it, the plug-in's changed flag is set, the description read
  /// again and *adjusted (when given) tells whether the device stored another value.
  int write_value(double value, int* adjusted = nullptr);
  /// Writes a chosen raw value like write_value and reads the element back. Where the relay
  /// holds another value than the one chosen, the value held before is written back and the
  /// user told that the choice cannot be held (refused); the changed flag then stays as it was.
  choice_write write_choice(int32_t value);
  /// Runs the edit dialog of the parameter's type through the installed dialogs and writes
  /// what the user chose. @return 1 when a new value was accepted (spin dialog: on OK);
  /// 0 without installed dialogs, for the types without a dialog and on Cancel.
  int edit();
  /// After an edit in parameter mode online: marks that the device must restart when
  /// number is one of the parameters that change the relay's make-up.
  static void note_tree_change(int number);

private:
  bool ensure_info();
  void drop_cache();
  static dt_rpc_kuv* device_client();
  template <class Call> int read_text(Call call, std::string& text);
  int read_choice(uint16_t selector, int32_t raw, std::string& text);
  int format_value(int32_t raw, std::string& text);
  int join_unit(int (c_parameter::*value_text)(std::string&), std::string& text);
  int read_choices(std::initializer_list<std::string*> texts);
  bool within_limits(double value) const;
  int edit_value_range(c_parameter_dialogs& dialogs, const std::string& name);
  int edit_select(c_parameter_dialogs& dialogs, const std::string& name);
  int edit_radio(c_parameter_dialogs& dialogs, const std::string& name, bool three);

  bool m_valid = false;   // the description below is good
  uint32_t m_number = 0;  // 0: no parameter
  uint32_t m_type = 0;    // type code, 1 to 52
  bool m_available = false; // the device uses the parameter in its present configuration
  int32_t m_raw = 0;      // for all types but 3 and 4 only the low 16 bits
  int32_t m_minimum = 0;
  int32_t m_maximum = 0;
  uint16_t m_factor = 0;  // display value = raw ÷ factor; 0 disables every number
  uint16_t m_index = 1;
  uint16_t m_set = 1;
  bool m_unit_cached = false;
  std::string m_unit;
};
