/*
 * Fills a single Profile, passed along by reference, from the text tables of one folder. Each
 * table gets its own TableFile and a loop that fetches a row, checks its field count before
 * indexing it, checks the numbers against their ranges and stores the result. profile.txt has to
 * come first, because the later tables check codes, types and units against what it sets. A bad
 * entry leaves through TableFile::fail, which throws, so the caller gets a finished Profile or an
 * exception. The set images and the bytes of the environment records stay empty here.
 */
#include "tools/profilegen/profile_reader.h"

#include "tools/profilegen/table_file.h"

#include <limits>

namespace profilegen {
namespace {

// Held as int64_t so that one range, i32_min..u32_max, can admit both signed and unsigned 32-bit
// values before the type's rule is applied.
constexpr int64_t u16_max = 0xFFFF;
constexpr int64_t u32_max = 0xFFFFFFFF;
constexpr int64_t i32_min = std::numeric_limits<int32_t>::min();
constexpr int64_t i32_max = std::numeric_limits<int32_t>::max();

// Needs no return after the last line, since fail is [[noreturn]].
Kind read_kind(const TableFile& file, const std::string& word) {
  if (word == "system")
    return Kind::System;
  if (word == "protection")
    return Kind::Protection;
  file.fail("expected 'system' or 'protection', found '" + word + "'");
}

// The array size sets the field count: N values plus the key in field 0, so parameter_version with
// N = 2 needs exactly 3 fields.
template <size_t N>
void read_words(const TableFile& file, const std::vector<std::string>& fields, std::array<uint16_t, N>& out) {
  file.expect_fields(fields, N + 1, N + 1);
  for (size_t i = 0; i < N; ++i)
    out[i] = static_cast<uint16_t>(file.number(fields[i + 1], 0, u16_max));
}

void read_set(const TableFile& file, const std::vector<std::string>& f, Profile& profile) {
  file.expect_fields(f, 6, 6);
  SetLayout& set = profile.layout(read_kind(file, f[1]));
  set.size = static_cast<uint16_t>(file.number(f[2], 8, u16_max));
  // The size must already be stored, as it bounds this field and the next. Its minimum of 8 keeps
  // size - 4 positive, and the limit leaves four bytes from the mark to the end of the set: a size
  // of 8 allows marks 0 to 4.
  set.default_mark = static_cast<uint16_t>(file.number(f[3], 0, set.size - 4));
  // May equal the size, which leaves no bytes from this offset to the end.
  set.default_from = static_cast<uint16_t>(file.number(f[4], 0, set.size));
  set.default_groups = static_cast<uint32_t>(file.number(f[5], 0, u32_max));
}

void read_type(const TableFile& file, const std::vector<std::string>& f, Profile& profile) {
  file.expect_fields(f, 4, 6);
  TypeRule type;
  type.first = static_cast<int32_t>(file.number(f[1], 1, u16_max));
  // Starting the range at type.first rules out a reversed range, which the overlap test below
  // relies on.
  type.last = static_cast<int32_t>(file.number(f[2], type.first, u16_max));
  type.rule = f[3];
  if (!is_value_rule(type.rule))
    file.fail("unknown value rule '" + type.rule + "'");
  const bool bits = type.rule == "bits";
  // Fails when exactly one side is true: "bits" with only 4 fields, or another rule with a fifth.
  if (bits != (f.size() > 4))
    file.fail("a bit-field type, and only one, names its number of bits");
  if (bits) {
    type.bits = static_cast<int>(file.number(f[4], 1, 16));
    // Dead bits count from 1 up to the number of bits, so 0 is free to mean that there is none.
    type.dead_bit = f.size() > 5 ? static_cast<int>(file.number(f[5], 1, type.bits)) : 0;
  }
  // Two closed ranges overlap when each starts no later than the other ends. 10..20 and 20..25
  // collide on 20, while 10..19 and 20..25 pass. The new type is added only afterwards, so it is
  // not compared with itself, and a type code has at most one rule.
  for (const TypeRule& other : profile.types)
    if (type.first <= other.last && other.first <= type.last)
      file.fail("type lines overlap");
  profile.types.push_back(type);
}

// Keys may come in any order. A repeated single-value key or set line overwrites the earlier one,
// while type, env_record and array lines add up.
void read_profile_file(const std::filesystem::path& path, Profile& profile) {
  TableFile file(path, ' ');
  std::vector<std::string> f;
  while (file.next(f)) {
    const std::string& key = f[0];
    if (key == "id" || key == "text_version") {
      // Fields are split on whitespace, so an id or text version containing a space has too many
      // fields and is rejected.
      file.expect_fields(f, 2, 2);
      (key == "id" ? profile.id : profile.text_version) = f[1];
    } else if (key == "device_type") {
      file.expect_fields(f, 2, 2);
      profile.device_type = static_cast<uint32_t>(file.number(f[1], 0, u32_max));
    } else if (key == "hardware_variant") {
      file.expect_fields(f, 2, 2);
      profile.hardware_variant = static_cast<uint16_t>(file.number(f[1], 0, u16_max));
    } else if (key == "software_type") {
      file.expect_fields(f, 2, 2);
      profile.software_type = static_cast<int32_t>(file.number(f[1], i32_min, i32_max));
    } else if (key == "hardware_words") {
      read_words(file, f, profile.hardware_words);
    } else if (key == "software_words") {
      read_words(file, f, profile.software_words);
    } else if (key == "parameter_version") {
      read_words(file, f, profile.parameter_version);
    } else if (key == "usage_device_types") {
      file.expect_fields(f, 2, 2);
      profile.usage_device_types = static_cast<uint16_t>(file.number(f[1], 0, 7));
    } else if (key == "unit_count") {
      file.expect_fields(f, 2, 2);
      profile.unit_count = static_cast<uint16_t>(file.number(f[1], 1, u16_max));
    } else if (key == "type") {
      read_type(file, f, profile);
    } else if (key == "end_code") {
      file.expect_fields(f, 2, 2);
      profile.end_code = static_cast<int32_t>(file.number(f[1], 1, u16_max));
    } else if (key == "set") {
      read_set(file, f, profile);
    } else if (key == "env_record") {
      file.expect_fields(f, 4, 4);
      EnvRecord record;
      record.kind = read_kind(file, f[1]);
      record.offset = static_cast<uint16_t>(file.number(f[2], 0, u16_max));
      record.length = static_cast<uint16_t>(file.number(f[3], 1, u16_max));
      profile.env_records.push_back(record);
    } else if (key == "array") {
      file.expect_fields(f, 5, 5);
      profile.element_layouts.push_back({static_cast<int32_t>(file.number(f[1], 1, u16_max)),
                                         static_cast<int32_t>(file.number(f[2], 1, u16_max)),
                                         static_cast<uint16_t>(file.number(f[3], 1, u16_max)),
                                         static_cast<uint16_t>(file.number(f[4], 0, u16_max))});
    } else {
      file.fail("unknown key '" + key + "'");
    }
  }
  // Zero reliably means "not given" here, because an end_code line accepts nothing below 1 and a
  // set line no size below 8. Later readers use end_code - 1 as their upper bound and depend on
  // this check.
  if (profile.id.empty() || profile.end_code == 0 || profile.system.size == 0 || profile.protection.size == 0)
    file.fail("id, end_code and both set layouts are required");
}

void read_definitions(const std::filesystem::path& path, Profile& profile) {
  TableFile file(path, ',');
  std::vector<std::string> f;
  while (file.next(f)) {
    // Applies to the row of column names too, so that row must also have 11 fields.
    file.expect_fields(f, 11, 11);
    if (f[0] == "code") // the column names
      continue;
    Definition d;
    // Codes stay strictly between 0 and end_code, because the writer adds its own entries with
    // those two codes around the table.
    d.code = static_cast<int32_t>(file.number(f[0], 1, profile.end_code - 1));
    // Field 1 counts towards the 11 but is not stored.
    d.type = static_cast<int32_t>(file.number(f[2], 0, u16_max));
    // Type 0 is accepted without a type line; any other type must have been declared in
    // profile.txt.
    if (d.type != 0 && !profile.type_rule(d.type))
      file.fail("type " + f[2] + " has no type line in profile.txt");
    // Units are indexes below unit_count: the default of 17 allows 0 to 16.
    d.unit = static_cast<int32_t>(file.number(f[3], 0, profile.unit_count - 1));
    d.factor = static_cast<uint16_t>(file.number(f[4], 1, u16_max));
    d.offset = static_cast<uint16_t>(file.number(f[5], 0, u16_max));
    d.flags = static_cast<uint32_t>(file.number(f[6], 0, u32_max));
    d.usage = static_cast<uint16_t>(file.number(f[7], 0, u16_max));
    // The three values are checked only for fitting 32 bits, signed or unsigned. Their order and
    // their fit to the type's width are not checked here.
    d.minimum = file.number(f[8], i32_min, u32_max);
    d.def = file.number(f[9], i32_min, u32_max);
    d.maximum = file.number(f[10], i32_min, u32_max);
    profile.definitions.push_back(d);
  }
}

void read_element_values(const std::filesystem::path& path, Profile& profile) {
  TableFile file(path, ',');
  std::vector<std::string> f;
  while (file.next(f)) {
    file.expect_fields(f, 6, 6);
    if (f[0] == "code") // the column names
      continue;
    ElementValues e;
    e.code = static_cast<int32_t>(file.number(f[0], 1, profile.end_code - 1));
    e.first = static_cast<int>(file.number(f[1], 1, u16_max));
    // Elements count from 1 and the range includes both ends, so a row for a single element
    // repeats its number.
    e.last = static_cast<int>(file.number(f[2], e.first, u16_max));
    e.minimum = file.number(f[3], i32_min, u32_max);
    e.def = file.number(f[4], i32_min, u32_max);
    e.maximum = file.number(f[5], i32_min, u32_max);
    profile.element_values.push_back(e);
  }
}

void read_rule(const TableFile& file, const std::vector<std::string>& f, Profile& profile) {
  // Indexes the row directly, so call it only after expect_fields has confirmed that field i
  // exists.
  const auto code = [&](size_t i) { return static_cast<int32_t>(file.number(f[i], 1, profile.end_code - 1)); };
  const std::string& key = f[0];
  if (key == "hide") {
    file.expect_fields(f, 4, 4);
    if (f[3] != "nonzero" && f[3] != "zero" && f[3] != "one_or_two")
      file.fail("expected nonzero, zero or one_or_two");
    profile.dependencies.push_back({code(1), code(2), f[3]});
  } else if (key == "hide_elements") {
    file.expect_fields(f, 5, 5);
    // The divisor starts at 1, which keeps zero out of the model; the highest value may be 0.
    profile.element_caps.push_back({code(1), code(2), file.number(f[3], 1, u16_max), file.number(f[4], 0, u16_max)});
  } else if (key == "plausible") {
    // A first, loose check makes fields 1 and 2 readable; the exact count depends on the relation
    // and is checked once that is known.
    file.expect_fields(f, 5, 6);
    Plausibility rule;
    rule.kind = read_kind(file, f[1]);
    rule.relation = f[2];
    const bool one_of = rule.relation == "one_of";
    if (!one_of && rule.relation != "at_most" && rule.relation != "at_least")
      file.fail("expected at_most, at_least or one_of");
    file.expect_fields(f, one_of ? 6 : 5, one_of ? 6 : 5);
    rule.operands[0] = code(3);
    // at_most and at_least compare two codes, while one_of takes a code and two plain values. With
    // codes 100 and 101 in range, "at_most 100 101" stores {100, 101, 0} and "one_of 100 1 2"
    // stores {100, 1, 2}.
    rule.operands[1] = one_of ? file.number(f[4], 0, u32_max) : code(4);
    rule.operands[2] = one_of ? file.number(f[5], 0, u32_max) : 0;
    profile.plausibility.push_back(rule);
  } else if (key == "copy_trigger" || key == "download_skip") {
    file.expect_fields(f, 2, 2);
    (key == "copy_trigger" ? profile.copy_triggers : profile.download_skips).push_back(code(1));
  } else if (key == "remap") {
    file.expect_fields(f, 6, 6);
    // The replacement value may be negative, unlike the low and high limits.
    profile.remaps.push_back({code(1), file.number(f[2], 1, u16_max), file.number(f[3], 0, u16_max),
                              file.number(f[4], 0, u16_max), file.number(f[5], i32_min, i32_max)});
  } else {
    file.fail("unknown rule '" + key + "'");
  }
}

void read_rules(const std::filesystem::path& path, Profile& profile) {
  TableFile file(path, ' ');
  std::vector<std::string> f;
  while (file.next(f))
    read_rule(file, f, profile);
}

} // namespace

Profile read_profile(const std::filesystem::path& folder) {
  Profile profile;
  // Sets end_code, unit_count and the type rules that the calls below check against, so it cannot
  // move down.
  read_profile_file(folder / "profile.txt", profile);
  read_definitions(folder / "definitions.csv", profile);
  // This table and rules.txt are optional; without them the matching lists stay empty.
  if (std::filesystem::exists(folder / "elements.csv"))
    read_element_values(folder / "elements.csv", profile);
  if (std::filesystem::exists(folder / "rules.txt"))
    read_rules(folder / "rules.txt", profile);
  return profile;
}

} // namespace profilegen
