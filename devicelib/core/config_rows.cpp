/*
 * Translates between the stored text of a switchgear row, such as "S1SMCQ01,3", and the entries a
 * dialog can offer for it. parse_config_row reads the text into a ConfigRow, the functions ending
 * in _choice turn its fields into positions in the constant tables, and compose_config_row goes
 * back from chosen keys to text. duplicate_hits compares one property's values across rows and
 * leaves each pair to conflict. No state is kept between calls; what the functions share is the
 * tables, whose order matters because positions and text ids are computed from each other.
 */
#include "devicelib/core/config_rows.h"

#include "devicelib/core/devicelib_ids.h"

#include <algorithm>

namespace devicelib {
namespace {

// The position equals the switchgear number, with "not valid" at 0, so the result of
// parse_config_row can index this table directly.
constexpr Choice number_table[] = {{key_not_valid, ids::number_not_valid}, {"S1"}, {"S2"}, {"S3"}, {"S4"}, {"S5"}};
// The first letter of each key is the letter compose_config_row saves and parse_config_row
// switches on. The order must also match the positions type_choice returns.
constexpr Choice type_table[] = {{"W <truck>", ids::type_first},
                                 {"S <circuit breaker>", ids::type_first + 1},
                                 {"T <isolating switch>", ids::type_first + 2},
                                 {"L <load break switch>", ids::type_first + 3},
                                 {"E <earthing switch>", ids::type_first + 4}};
constexpr Choice movable_table[] = {{"yes <movable>", ids::movable_yes}, {"no <fix mounted>", ids::movable_no}};
constexpr Choice controllable_table[] = {{"yes <controllable>", ids::controllable_yes},
                                         {"no <not controllable>", ids::controllable_no}};
constexpr Choice yes_no_table[] = {{key_yes, ids::yes}, {"no", ids::no}};

// Each entry's position must equal its code: power_output_choices indexes the table by code, while
// power_output_code returns the code field.
constexpr PowerOutput power_output_table[] = {{"None", 0}, {"OL1/OL2", 1}, {"OL3/OM4", 2}, {"OM1", 3},
                                              {"OM2", 4},  {"OM3", 5},     {"OM4", 6},     {"OL3/OL4", 7}};

// The designation texts stand one after the other from designation_first, in the order of the
// groups below.
constexpr unsigned designation_id(unsigned index) { return ids::designation_first + index; }

// Stands first in each group, so position 0 is the fallback that designation_choice returns when
// no code matches.
constexpr Designation unknown_row{ids::identifier_unknown, key_unknown, ""};
// The key and the stored code may differ: "Q0  <not tripable>" is saved as Q5. Codes must be
// unique within a group, because designation_choice takes the first match.
constexpr Designation breaker_group[] = {unknown_row,
                                         {designation_id(0), "Q0  <tripable, SG No. S1>", "Q0"},
                                         {designation_id(1), "Q0  <not tripable>", "Q5"},
                                         {designation_id(2), "Q01 <tripable, SG No. S1>", "Q01"},
                                         {designation_id(3), "Q01 <not tripable>", "Q91"},
                                         {designation_id(4), "Q02 <tripable, SG No. S2>", "Q02"},
                                         {designation_id(5), "Q02 <not tripable>", "Q92"}};
// Q01 and Q02 are also codes in breaker_group, so a stored identifier can be turned back into a
// designation only together with its type.
constexpr Designation load_break_group[] = {unknown_row,
                                            {designation_id(6), "Q10 <tripable, SG No. S1>", "Q01"},
                                            {designation_id(7), "Q10 <not tripable>", "Q10"},
                                            {designation_id(8), "Q11 <tripable, SG No. S2>", "Q02"},
                                            {designation_id(9), "Q11 <not tripable>", "Q11"}};
constexpr Designation earthing_group[] = {
    unknown_row, {designation_id(10), "Q8", "Q8"}, {designation_id(11), "Q81", "Q81"}, {designation_id(12), "Q82", "Q82"}};
constexpr Designation isolating_group[] = {unknown_row,
                                           {designation_id(13), "Q1", "Q1"},
                                           {designation_id(14), "Q2", "Q2"},
                                           {designation_id(15), "Q3", "Q3"},
                                           {designation_id(16), "Q9", "Q9"}};
// The last index, 18, gives text id 63027, directly below tripable_msg; a further designation
// would run into that id.
constexpr Designation truck_group[] = {unknown_row,
                                       {designation_id(17), "Q93  <truck1 for Q0 or Q01 >", "Q93"},
                                       {designation_id(18), "Q94 <truck2 for Q02 >", "Q94"}};

// The text id is identifier_first plus the position, so a name inserted in the middle shifts the
// ids of those after it.
constexpr std::string_view identifier_table[] = {"unknown", "Q0", "Q01", "Q02", "Q1",  "Q2",  "Q3",  "Q4",  "Q5",
                                                 "Q8",      "Q9", "Q91", "Q92", "Q93", "Q94", "Q10", "Q11", "Q81"};

// The tripable designations that share a switchgear number exclude each other.
constexpr std::string_view tripable_s1[] = {"Q0  <tripable, SG No. S1>", "Q01 <tripable, SG No. S1>",
                                            "Q10 <tripable, SG No. S1>"};
constexpr std::string_view tripable_s2[] = {"Q02 <tripable, SG No. S2>", "Q11 <tripable, SG No. S2>"};

template <std::size_t N>
bool among(const std::string_view (&set)[N], std::string_view value) {
  return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

bool ends_with(std::string_view text, std::string_view end) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

int parse_config_row(std::string_view text, ConfigRow& row) {
  // Reads past the end give '\0', which matches none of the letters or digits tested below, so a
  // short or empty text needs no other length checks.
  auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const int n = at(1) >= '1' && at(1) <= '5' ? at(1) - '0' : 0;
  row.number_text = std::string(text.substr(0, 2));
  row.used = 1;
  switch (at(2)) {
  case 'E': row.type = swg_type::earthing; break;
  case 'L': row.type = swg_type::load_break; break;
  case 'S': row.type = swg_type::breaker; break;
  case 'T': row.type = swg_type::isolating; break;
  case 'W': row.type = swg_type::truck; break;
  default: break;
  }
  // Only breakers and trucks can be movable; an 'M' after another type letter is read as not
  // movable.
  const bool may_move = at(2) == 'S' || at(2) == 'W';
  row.movable = may_move && at(3) == 'M' ? 1 : 0;
  row.controllable = at(4) == 'C' ? 1 : 0;
  const std::string_view rest = text.size() > 5 ? text.substr(5) : std::string_view();
  const std::size_t comma = rest.find(',');
  // Without a comma, find gives npos and the minimum becomes identifier_length. Five characters
  // are just enough for a truck's "Q93?1".
  row.identifier = std::string(rest.substr(0, std::min(comma, identifier_length)));
  row.power_output = 0;
  if (comma != std::string_view::npos) {
    unsigned value = 0;
    for (char c : rest.substr(comma + 1)) {
      // The limit is tested before multiplying, so value stays at or below 655359 and cannot
      // overflow. "99999" reaches 99999 and is then capped to 65535; "4x" stops at the x and gives
      // 4.
      if (c < '0' || c > '9' || value > 0xFFFF)
        break;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    row.power_output = static_cast<std::uint16_t>(std::min(value, 0xFFFFu));
  }
  return n;
}

Choices number_choices() { return number_table; }
Choices type_choices() { return type_table; }
Choices movable_choices() { return movable_table; }
Choices controllable_choices() { return controllable_table; }
Choices yes_no_choices() { return yes_no_table; }

// The type codes run in a different order from type_table, so this switch must change together
// with that table.
int type_choice(int type_code) {
  switch (type_code) {
  case swg_type::truck: return 0;
  case swg_type::breaker: return 1;
  case swg_type::isolating: return 2;
  case swg_type::load_break: return 3;
  case swg_type::earthing: return 4;
  default: return -1;
  }
}

std::span<const PowerOutput> power_outputs() { return power_output_table; }

// Each number is a code of power_output_table; power_output_choices drops a code beyond the
// table's end.
std::vector<std::uint16_t> power_output_codes(int device_type) {
  switch (device_type) {
  case 1:
  case 3: return {0, 1, 3, 4};
  case 2: return {0, 1, 2, 3, 4, 5, 6};
  case 4: return {0, 1, 3, 4, 5, 7};
  default: return {0};
  }
}

std::vector<Choice> power_output_choices(const std::vector<std::uint16_t>& codes) {
  std::vector<Choice> choices;
  for (std::uint16_t code : codes)
    if (code < std::size(power_output_table))
      choices.push_back({power_output_table[code].name, ids::power_output_first + code});
  return choices;
}

int power_output_code(std::string_view name) {
  for (const PowerOutput& p : power_output_table)
    if (p.name == name)
      return p.code;
  return -1;
}

std::span<const Designation> designation_group(int type_code) {
  switch (type_code) {
  case swg_type::breaker: return breaker_group;
  case swg_type::load_break: return load_break_group;
  case swg_type::earthing: return earthing_group;
  case swg_type::isolating: return isolating_group;
  case swg_type::truck: return truck_group;
  default: return {};
  }
}

// Anything but status 2 counts as configured when interlocking is wanted. Status 3 with wanted
// true therefore shows "not finished" instead of the dashes.
unsigned interlocking_status_text(int status, bool wanted) {
  constexpr int configured = 1, interlocked = 2, without_interlocking = 3;
  if (!wanted)
    return status_texts(without_interlocking).interlocking;
  return status_texts(status == interlocked ? interlocked : configured).interlocking;
}

std::vector<Choice> designation_choices(int type_code) {
  std::vector<Choice> choices;
  for (const Designation& d : designation_group(type_code))
    choices.push_back({d.key, d.text_id});
  // An unknown type code has an empty group. The single "unknown" entry keeps position 0, which
  // designation_choice returns then, valid in this list.
  if (choices.empty())
    choices.push_back({unknown_row.key, unknown_row.text_id});
  return choices;
}

int designation_choice(int type_code, std::string_view identifier) {
  // Drops the suffix compose_config_row adds for trucks: "Q93?1" becomes "Q93", position 1 of
  // truck_group. Without a '?', find gives npos and the whole text stays.
  identifier = identifier.substr(0, identifier.find('?'));
  const auto group = designation_group(type_code);
  for (std::size_t i = 1; i < group.size(); ++i)
    if (group[i].code == identifier)
      return static_cast<int>(i);
  return 0;
}

std::vector<Choice> identifier_choices() {
  std::vector<Choice> choices;
  for (std::size_t i = 0; i < std::size(identifier_table); ++i)
    choices.push_back({identifier_table[i], static_cast<unsigned>(ids::identifier_first + i)});
  return choices;
}

// Compares the whole text without cutting at '?', unlike designation_choice, so "Q93?1" gives 0.
int identifier_choice(std::string_view identifier) {
  for (std::size_t i = 1; i < std::size(identifier_table); ++i)
    if (identifier_table[i] == identifier)
      return static_cast<int>(i);
  return 0;
}

// type_code selects the designation group, while the saved letter comes from the type key, so both
// must name the same type. With prefix "SWG" and the keys S1, circuit breaker, movable,
// controllable, OM1 and "Q01 <tripable, SG No. S1>", the text is "SWG#S1SMCQ01,3". On an error the
// text stays empty and interlocking stays 0.
ComposedRow compose_config_row(const std::array<std::string, row_property_count>& keys, int type_code,
                               std::string_view prefix) {
  ComposedRow row;
  const bool identifier_valid = keys[property::identifier] != key_unknown;
  if (keys[property::number] == key_not_valid) {
    row.error = identifier_valid ? ids::number_invalid_msg : ids::number_and_identifier_invalid_msg;
    return row;
  }
  if (!identifier_valid) {
    row.error = ids::identifier_invalid_msg;
    return row;
  }
  const int code = power_output_code(keys[property::power_output]);
  row.interlocking = keys[property::interlocking] == key_yes ? 1 : 0;
  const char movable = keys[property::movable].starts_with('y') ? 'M' : 'F';
  const char controllable = keys[property::controllable].starts_with('y') ? 'C' : 'N';
  std::string identifier;
  for (const Designation& d : designation_group(type_code))
    if (d.key == keys[property::identifier]) {
      identifier = std::string(d.code);
      break;
    }
  if (identifier == "Q93")
    identifier += "?1";
  else if (identifier == "Q94")
    identifier += "?2";
  const std::string& type = keys[property::type];
  // A power output name that is not in the table gives -1 and is saved as 0, the code of "None".
  row.text = std::string(prefix) + "#" + keys[property::number] + (type.empty() ? std::string() : type.substr(0, 1)) +
             movable + controllable + identifier + "," + std::to_string(code < 0 ? 0 : code);
  return row;
}

bool checks_duplicates(int property_index) {
  return property_index == property::number || property_index == property::power_output ||
         property_index == property::identifier;
}

// These stand for no real selection, so several rows may hold them at once.
bool skips_duplicate_check(std::string_view value) {
  return value == key_not_valid || value == key_unknown || value == key_none;
}

Conflict conflict(std::string_view j, std::string_view k) {
  if (k == j)
    return Conflict::in_use;
  if (k.size() >= 3 && k.substr(k.size() - 3) == j)
    return Conflict::in_use;
  // "OM4" and "OL3/OM4" exclude each other in both directions; the test above covers only the case
  // where k is the longer name.
  if (ends_with(j, "OM4") && ends_with(k, "OM4"))
    return Conflict::in_use;
  // Tested after equality, so two rows with the same tripable designation report in_use, and
  // tripable means two different ones, such as Q0 and Q10 for S1.
  if ((among(tripable_s1, j) && among(tripable_s1, k)) || (among(tripable_s2, j) && among(tripable_s2, k)))
    return Conflict::tripable;
  return Conflict::none;
}

// For the values S1, S2, S1, S1 and row 2, the hit is row 3; row 0 goes unreported because a later
// row already conflicts. When the search does go backwards, the nearest row comes first. A row
// outside the list gives no hits.
std::vector<DuplicateHit> duplicate_hits(int row, const std::vector<std::string>& values) {
  std::vector<DuplicateHit> hits;
  if (row < 0 || row >= static_cast<int>(values.size()) || skips_duplicate_check(values[row]))
    return hits;
  auto look = [&](int other) {
    const std::string& k = values[other];
    if (k.empty())
      return;
    if (const Conflict c = conflict(values[row], k); c != Conflict::none)
      hits.push_back({other, c});
  };
  for (int other = row + 1; other < static_cast<int>(values.size()); ++other)
    look(other);
  if (hits.empty())
    for (int other = row - 1; other >= 0; --other)
      look(other);
  return hits;
}

StatusTexts status_texts(int status) {
  switch (status) {
  case 0: return {ids::not_finished, ids::not_finished};
  case 1: return {ids::finished, ids::not_finished};
  case 2: return {ids::finished, ids::finished};
  case 3: return {ids::finished, ids::no_interlocking};
  default: return {};
  }
}

} // namespace devicelib
