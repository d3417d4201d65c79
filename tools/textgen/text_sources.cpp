/*
 * Loads a folder of CSV files into one text_sources value and then checks that value against a
 * parameter profile. Reading comes first and stops at the first bad line, because each reader
 * reports through the csv_reader it is reading from. Checking across files comes second and
 * gathers its findings in a problem_list, so one run can show many gaps. For that, check_sources
 * builds its tables with the same name_table and text_tables that callers use.
 */
#include "tools/textgen/text_sources.h"

#include "offline/texts/par_text_numbers.h"
#include "platform/text/cp1252.h"
#include "tools/textgen/csv_reader.h"

#include <limits>
#include <set>
#include <stdexcept>
#include <tuple>

namespace textgen {
namespace {

// Text numbers and selectors end up in uint16_t fields; holding the input to 65535 lets the casts
// below keep each value unchanged.
constexpr int32_t max_number = std::numeric_limits<uint16_t>::max();
constexpr int32_t first_authored_text = offline_texts::version_text + 1;

void read_texts(const std::filesystem::path& path, text_sources& sources) {
  csv_reader in(path, {"number", "german", "english"});
  std::vector<std::string> fields;
  while (in.next(fields)) {
    const int32_t number = in.number(fields[0], first_authored_text, max_number);
    // Both languages are required, so the german and english maps hold the same numbers.
    // check_sources relies on this when it looks a number up in german alone.
    if (fields[1].empty() || fields[2].empty())
      in.fail("text " + fields[0] + " needs a German and an English text");
    // The round trip through Windows-1252 must return the same bytes. A Greek letter, for example,
    // has no place in that code page and cannot come back as itself.
    for (const std::string& text : {fields[1], fields[2]})
      if (zov::cp1252_to_utf8(zov::utf8_to_cp1252(text)) != text)
        in.fail("\"" + text + "\" holds a character that Windows-1252 cannot hold");
    // emplace keeps the first entry and reports a repeat through second. The english map needs no
    // such test, as it gets its entries in step with this one.
    if (!sources.german.emplace(number, fields[1]).second)
      in.fail("text " + fields[0] + " is given twice");
    sources.english.emplace(number, fields[2]);
  }
}

void read_names(const std::filesystem::path& path, text_sources& sources) {
  csv_reader in(path, {"code", "text"});
  std::vector<std::string> fields;
  while (in.next(fields)) {
    const int32_t code = in.number(fields[0], 1, max_number);
    // Only the range is tested here; whether texts.csv holds the text is left to check_sources,
    // which sees both files.
    const auto text = static_cast<uint16_t>(in.number(fields[1], 0, max_number));
    if (!sources.names.emplace(code, text).second)
      in.fail("code " + fields[0] + " is given twice");
  }
}

// A list file is optional; when it is there, it holds every value.
std::vector<par_value_entry> read_list(const std::filesystem::path& path,
                                       const offline_texts::value_list_shape& shape) {
  // An empty vector therefore stands for an absent file; check_lists reports it only if a type of
  // the profile needs the list.
  if (!std::filesystem::exists(path))
    return {};
  csv_reader in(path, {"value", "text"});
  std::vector<par_value_entry> list;
  std::vector<std::string> fields;
  while (in.next(fields)) {
    const int32_t value = in.number(fields[0], 0, shape.size - 1);
    // Comparing with the count read so far catches gaps, repeats and wrong order in one test:
    // after values 0 and 1 the next line must say 2. It also makes a value equal to its index in
    // the list.
    if (value != static_cast<int32_t>(list.size()))
      in.fail("expected value " + std::to_string(list.size()) + ": the list holds every value in order");
    const auto text = static_cast<uint16_t>(in.number(fields[1], shape.first_text, shape.last_text));
    list.push_back({value, text});
  }
  // This catches a list that stops early. One that is too long fails sooner: with a size of 96,
  // the range above ends at 95.
  if (static_cast<int32_t>(list.size()) != shape.size)
    in.fail("the list ends at " + std::to_string(list.size()) + " values; it needs " + std::to_string(shape.size));
  return list;
}

void read_type_values(const std::filesystem::path& path, text_sources& sources) {
  if (!std::filesystem::exists(path))
    return;
  csv_reader in(path, {"type", "selector", "value", "text"});
  // type_values is a vector and would take repeats, so this set finds them. The same value may
  // come again under another selector.
  std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
  std::vector<std::string> fields;
  while (in.next(fields)) {
    const int32_t type = in.number(fields[0], 1, max_number);
    const int32_t selector = in.number(fields[1], 0, max_number);
    const int32_t value = in.number(fields[2], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    const auto text = static_cast<uint16_t>(in.number(fields[3], 0, max_number));
    if (!seen.emplace(type, selector, value).second)
      in.fail("type " + fields[0] + ", selector " + fields[1] + ", value " + fields[2] + " is given twice");
    sources.type_values.push_back({type, static_cast<uint16_t>(selector), value, text});
  }
}

void read_bit_names(const std::filesystem::path& path, text_sources& sources) {
  if (!std::filesystem::exists(path))
    return;
  csv_reader in(path, {"type", "bit", "text"});
  std::set<std::pair<int32_t, int32_t>> seen;
  std::vector<std::string> fields;
  while (in.next(fields)) {
    const int32_t type = in.number(fields[0], 1, max_number);
    // Bits count from 1, so 16 is the highest. Whether the type really has that many is tested in
    // check_profile_types.
    const int32_t bit = in.number(fields[1], 1, 16);
    const auto text = static_cast<uint16_t>(in.number(fields[2], 0, max_number));
    if (!seen.emplace(type, bit).second)
      in.fail("type " + fields[0] + ", bit " + fields[1] + " is given twice");
    sources.bit_names.push_back({type, static_cast<uint16_t>(bit), text});
  }
}

// check_names and name_table share this test, so that they agree on which codes can have a name:
// those from 1 to end_code - 1.
bool is_table_code(const fw::par_profile& profile, int32_t code) {
  return code > 0 && code < profile.end_code;
}

// Gathers messages to be thrown as one error. The text stops growing after 25 messages but the
// count goes on: 30 problems give 25 lines and "... 5 more".
class problem_list {
public:
  void add(const std::string& problem) {
    if (++m_count <= shown)
      m_text += "\n  " + problem;
  }
  void throw_if_any(const std::string& heading) const {
    if (m_count == 0)
      return;
    const std::string more = m_count > shown ? "\n  ... " + std::to_string(m_count - shown) + " more" : "";
    throw std::runtime_error(heading + m_text + more);
  }

private:
  static constexpr int shown = 25;
  int m_count = 0;
  std::string m_text;
};

// Compares in both directions: a table code without a name is a problem, and so is a name whose
// code the profile does not define.
void check_names(const fw::par_profile& profile, const text_sources& sources, problem_list& problems) {
  std::set<int32_t> codes;
  for (const fw::par_definition& definition : profile.definitions)
    if (is_table_code(profile, definition.code)) {
      codes.insert(definition.code);
      if (!sources.names.count(definition.code))
        problems.add("names.csv: code " + std::to_string(definition.code) + " has no name");
    }
  for (const auto& [code, text] : sources.names)
    if (!codes.count(code))
      problems.add("names.csv: code " + std::to_string(code) + " is not a code of the profile");
}

void check_profile_types(const fw::par_profile& profile, const text_sources& sources, const par_text_tables& tables,
                         problem_list& problems) {
  // The type number comes straight from the file; a type whose rule is none counts as one the
  // profile does not have.
  for (const par_type_value_entry& entry : sources.type_values)
    if (profile.type(entry.type).rule == fw::value_rule::none)
      problems.add("type_values.csv: type " + std::to_string(entry.type) + " is no type of the profile");
  std::set<std::pair<int32_t, int32_t>> named;
  for (const par_bit_name_entry& entry : sources.bit_names) {
    const fw::par_type& type = profile.type(entry.type);
    if (!type.is_bit_field() || entry.bit > type.bits)
      problems.add("bit_names.csv: type " + std::to_string(entry.type) + " has no bit " + std::to_string(entry.bit));
    named.emplace(entry.type, entry.bit);
  }
  // Bit fields whose names do not follow the firmware's rules need a name for every bit.
  for (const fw::par_definition& definition : profile.definitions) {
    const fw::par_type& type = profile.type(definition.type);
    const bool own_names = offline_texts::has_own_bit_names(tables, type.code);
    const bool firmware_names = offline_texts::firmware_bits(type.code) >= type.bits;
    // Left out are definitions without the bit-field flag, and types without names of their own
    // whose bits the firmware names all cover. A 16-bit type with firmware names for 8 bits needs
    // bits 1 to 16 in bit_names.csv.
    if (!(definition.flags & fw::par_flag::bit_field) || (!own_names && firmware_names))
      continue;
    // emplace succeeds only for a pair not yet in the set, so it both finds the gap and marks it
    // as reported. Several definitions of one type thus give one message per bit.
    for (int bit = 1; bit <= type.bits; ++bit)
      if (named.emplace(type.code, bit).second)
        problems.add("bit_names.csv: bit " + std::to_string(bit) + " of type " + std::to_string(type.code) +
                     " has no name");
  }
}

// Types 15, 16 and 23 take their value texts from the lists unless the profile gives them.
void check_lists(const fw::par_profile& profile, const text_sources& sources, const par_text_tables& tables,
                 problem_list& problems) {
  // The keys 15 and 16 stand for the two lists, not for the type at hand. Type 23 needs both lists
  // and can enter both keys, yet each message appears once.
  std::set<int32_t> missing;
  for (const fw::par_definition& definition : profile.definitions) {
    const int32_t type = definition.type;
    if (offline_texts::has_own_value_texts(tables, type))
      continue;
    if ((type == 15 || type == 23) && sources.short_list.empty() && missing.insert(15).second)
      problems.add("short_list.csv is needed for the value texts of types 15 and 23");
    if ((type == 16 || type == 23) && sources.long_list.empty() && missing.insert(16).second)
      problems.add("long_list.csv is needed for the value texts of types 16 and 23");
  }
}

} // namespace

// The first two files are opened without asking whether they exist; the other four may be absent
// and then leave their part of sources empty.
text_sources read_text_sources(const std::filesystem::path& folder) {
  text_sources sources;
  read_texts(folder / "texts.csv", sources);
  read_names(folder / "names.csv", sources);
  sources.short_list = read_list(folder / "short_list.csv", offline_texts::short_list_shape);
  sources.long_list = read_list(folder / "long_list.csv", offline_texts::long_list_shape);
  read_type_values(folder / "type_values.csv", sources);
  read_bit_names(folder / "bit_names.csv", sources);
  return sources;
}

// Every definition gets an entry, even one without a name, so the table keeps the length and order
// of the definitions. A gap falls back to the unknown-name text instead of failing, which lets
// check_sources build the table before check_names reports the gap.
std::vector<par_name_entry> name_table(const fw::par_profile& profile, const text_sources& sources) {
  std::vector<par_name_entry> table;
  for (const fw::par_definition& definition : profile.definitions) {
    const auto named = sources.names.find(definition.code);
    const bool listed = is_table_code(profile, definition.code) && named != sources.names.end();
    table.push_back({definition.code, listed ? named->second : uint16_t{offline_texts::unknown_name_text}});
  }
  return table;
}

par_text_tables text_tables(const fw::par_profile& profile, const std::vector<par_name_entry>& names,
                            const text_sources& sources) {
  return {profile.id, names, sources.short_list, sources.long_list, sources.type_values, sources.bit_names};
}

void check_sources(const fw::par_profile& profile, const text_sources& sources) {
  // All checks below add to this one list, so the limit of 25 shown messages holds for them
  // together.
  problem_list problems;
  const std::vector<par_name_entry> names = name_table(profile, sources);
  const par_text_tables tables = text_tables(profile, names, sources);
  check_names(profile, sources, problems);
  check_profile_types(profile, sources, tables, problems);
  check_lists(profile, sources, tables, problems);
  for (int32_t number : offline_texts::required_text_numbers(profile, tables))
    if (!sources.german.count(number))
      problems.add("texts.csv: text " + std::to_string(number) + " is needed but missing");
  problems.throw_if_any("the texts of profile " + std::string(profile.id) + " are incomplete:");
}

} // namespace textgen
