// Checks of the generated profiles against the rules the engine relies on.

#include "offline/firmware/par_value.h"
#include "offline/firmware/profiles.h"
#include "offline/firmware/tests/engine_fixture.h"

#include <algorithm>
#include <map>
#include <set>

namespace fw::test {
namespace {

// One stretch of bytes in a parameter set: it starts at offset inside the set that kind names and
// is width bytes long. Elements count from 1, and a value that is no array carries element 1 as
// well.
struct place_of_value {
  set_kind kind;
  size_t offset;
  int width;
  uint16_t element;
};

// Every place a definition's values occupy: one per array element, else one.
std::vector<place_of_value> places(const par_table& table, const par_definition& d) {
  std::vector<place_of_value> result;
  const int width = table.width_of(d.type);
  // A type without a width, such as type 0 of the unused entries, occupies no bytes. The empty
  // result makes every test that loops over places pass such an entry by.
  if (width == 0)
    return result;
  // The element count comes from the code's layout, so code 203 of model L yields 32 places, while
  // a definition without the array flag yields a single one.
  const uint16_t elements = par_table::is_array(d) ? table.element_count(d.code) : 1;
  for (uint16_t e = 1; e <= elements; ++e)
    result.push_back({par_table::kind_of(d), *table.place(d, e), width, e});
  return result;
}

// Device types count from 1 and take the usage bit one below their number: type 4 tests 0x08, type
// 5 tests 0x10. A usage of 0x3CF therefore covers types 1 to 4 but not 5. Device type 0 must not
// be passed, since the shift count would wrap. The unknown entry, code 0, is usable nowhere.
bool usable_on(const par_definition& d, uint32_t device_type, uint16_t variant) {
  const uint16_t variant_bit = variant == 0 ? par_usage::hardware_variant_0 : par_usage::hardware_variant_1;
  return d.code != 0 && (d.usage & (1u << (device_type - 1))) && (d.usage & variant_bit);
}

uint32_t raw_at(std::span<const uint8_t> image, size_t offset, int width) {
  uint32_t value = 0;
  // A failed load marks the test as failed but does not end it, so the caller goes on comparing
  // with whatever value holds then.
  EXPECT_TRUE(load_raw(image, offset, width, value)) << "offset " << offset;
  return value;
}

// A raw value as the number its type's rule compares.
int64_t number(const par_table& table, int32_t type, uint32_t raw) {
  // The same bits compare differently by rule: raw 0xFFFF is 65535 under unsigned16 but -1 under
  // the default branch. The 64-bit result holds the full range of both signed32 and unsigned32, so
  // two results can be compared directly.
  switch (table.type_of(type).rule) {
  case value_rule::signed32:
    return static_cast<int32_t>(raw);
  case value_rule::unsigned32:
  case value_rule::unsigned16:
    return raw;
  default:
    return static_cast<int16_t>(raw);
  }
}

// Asks the type and not the definition's flag, which lets FlagsAgreeWithTypes hold the two against
// each other.
bool is_bit_field_type(const par_table& table, int32_t type) {
  return table.type_of(type).is_bit_field();
}

// ---------------------------------------------------------------------------------------
// Rules every compiled profile keeps.

class EveryProfile : public ::testing::TestWithParam<const par_profile*> {
protected:
  // The order of the members matters: table is built from p and env, so both must be declared
  // before it.
  const par_profile& p = *GetParam();
  fw_env_offline env;
  par_table table{p, env};
};

INSTANTIATE_TEST_SUITE_P(Compiled, EveryProfile, ::testing::ValuesIn(profiles().begin(), profiles().end()),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the id
                           // "L_2.09" becomes "L_2_09".
                           std::string name(info.param->id);
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST_P(EveryProfile, TableRunsFromTheUnknownEntryToTheEndEntry) {
  // Fatal, because front and back below may not be called on an empty table.
  ASSERT_GE(p.definitions.size(), 2u);
  EXPECT_EQ(p.definitions.front().code, 0);
  EXPECT_EQ(p.definitions.back().code, p.end_code);
  std::set<int32_t> codes;
  // Codes must be unique and none may exceed the end code, but ascending order is not demanded:
  // model L keeps code 455 between 394 and 395.
  for (const par_definition& d : p.definitions) {
    EXPECT_TRUE(codes.insert(d.code).second) << "code " << d.code << " twice";
    EXPECT_LE(d.code, p.end_code);
  }
}

TEST_P(EveryProfile, FlagsAgreeWithTypes) {
  for (const par_definition& d : p.definitions) {
    // Entries of type 0 hold no value, so there is no rule, factor or unit to check.
    if (d.type == 0)
      continue;
    EXPECT_NE(table.type_of(d.type).rule, value_rule::none) << "code " << d.code << ": type " << d.type;
    // The flag in the definition and the rule of the type state the same fact twice. Code that
    // asks one must get the answer that code asking the other gets.
    EXPECT_EQ(par_table::is_bit_field(d), is_bit_field_type(table, d.type)) << "code " << d.code;
    EXPECT_FALSE(par_table::is_bit_field(d) && par_table::is_array(d)) << "code " << d.code;
    EXPECT_TRUE(d.factor == 1 || d.factor == 100 || d.factor == 1000) << "code " << d.code;
    // Units are numbered from 0, so the count itself is already out of range.
    EXPECT_LT(d.unit, p.unit_count) << "code " << d.code;
  }
}

// Types 1..36 are the firmware's: the language texts number their value texts and bit names
// by the rules of the model L firmware, so no profile may change them.
TEST_P(EveryProfile, FirmwareTypesKeepTheirRules) {
  const par_profile* l = find_profile("L_2.09");
  ASSERT_NE(l, nullptr);
  for (int32_t code = 1; code <= 36; ++code) {
    const par_type& own = p.type(code);
    // A profile may lack one of these types, and its lookup then yields the rule none. What it may
    // not do is use the number for a type with another rule, bit count or dead bit.
    if (own.rule == value_rule::none)
      continue;
    const par_type& firmware = l->type(code);
    EXPECT_EQ(own.rule, firmware.rule) << "type " << code;
    EXPECT_EQ(own.bits, firmware.bits) << "type " << code;
    EXPECT_EQ(own.dead_bit, firmware.dead_bit) << "type " << code;
  }
}

TEST_P(EveryProfile, TypeTableIsSortedAndBitFieldsFitTheirValues) {
  for (size_t i = 0; i < p.types.size(); ++i) {
    const par_type& t = p.types[i];
    EXPECT_GT(t.code, 0);
    if (i > 0) {
      // Strictly ascending, which rules out duplicate codes too.
      EXPECT_LT(p.types[i - 1].code, t.code);
    }
    // Comparing addresses proves that the lookup finds this very entry, not an equal one or the
    // fallback for unknown codes.
    EXPECT_EQ(&p.type(t.code), &t);
    if (t.is_bit_field()) {
      EXPECT_GE(t.bits, 1) << "type " << t.code;
      EXPECT_LE(t.bits, 16) << "type " << t.code;
      // A dead_bit of 0 passes here. In model L type 29 has one, bit 5 of its 6 bits.
      EXPECT_LE(t.dead_bit, t.bits) << "type " << t.code;
    } else {
      EXPECT_EQ(t.bits, 0) << "type " << t.code;
      EXPECT_EQ(t.dead_bit, 0) << "type " << t.code;
    }
  }
  // Code 0 is never in the table, as the loop demands codes above 0, so this checks the fallback
  // that the lookup gives for a missing type.
  EXPECT_EQ(p.type(0).rule, value_rule::none);
}

TEST_P(EveryProfile, ValuesLieInsideTheirSetBehindTheHeader) {
  for (const par_definition& d : p.definitions) {
    for (const place_of_value& v : places(table, d)) {
      const par_set_layout& set = p.layout(v.kind);
      // The end of the value may equal the size of the set but not pass it: in a set of 798 bytes
      // a two-byte value starts at 796 at the latest.
      EXPECT_LE(v.offset + v.width, set.size) << "code " << d.code << " element " << v.element;
      EXPECT_GE(v.offset, set.default_from) << "code " << d.code;
      // The mark takes four bytes, and two stretches overlap when each starts before the other
      // ends. With a mark at 8, a two-byte value at 10 overlaps (10 < 12 and 12 > 8), while one at
      // 12 or at 6 only touches it.
      const bool on_mark = v.offset < set.default_mark + 4u && v.offset + v.width > set.default_mark;
      EXPECT_FALSE(on_mark) << "code " << d.code << " covers the default mark";
    }
  }
}

TEST_P(EveryProfile, NoTwoCodesOfOneDeviceShareAByte) {
  for (uint32_t device_type = 1; device_type <= p.usage_device_types; ++device_type) {
    for (uint16_t variant = 0; variant <= 1; ++variant) {
      // Built anew for each pair of device type and variant, because codes that are never usable
      // together may share their bytes. The set kind belongs to the key: codes 1 and 18 of model L
      // both start at offset 26, but in different sets.
      std::map<std::pair<set_kind, size_t>, int32_t> owner;
      for (const par_definition& d : p.definitions) {
        if (!usable_on(d, device_type, variant))
          continue;
        for (const place_of_value& v : places(table, d))
          for (int i = 0; i < v.width; ++i) {
            // Bytes are claimed one by one, so partial overlaps show as well: four bytes at 26 and
            // two at 28 collide at 28 and 29. When a byte is taken, emplace keeps the first owner,
            // and the message can name both codes.
            const auto [it, fresh] = owner.emplace(std::pair{v.kind, v.offset + i}, d.code);
            EXPECT_TRUE(fresh) << "device type " << device_type << " variant " << variant << ": codes "
                               << it->second << " and " << d.code << " share offset " << v.offset + i;
          }
      }
    }
  }
}

TEST_P(EveryProfile, MinimumLiesBelowMaximum) {
  for (const par_definition& d : p.definitions) {
    for (const place_of_value& v : places(table, d)) {
      // The images of minimum and maximum are laid out like the set itself, so the offset of a
      // value also finds its limits.
      const uint32_t minimum = raw_at(p.layout(v.kind).minimum, v.offset, v.width);
      const uint32_t maximum = raw_at(p.layout(v.kind).maximum, v.offset, v.width);
      // For bit fields the limits are masks, not numbers: the minimum holds the bits that must be
      // set, the maximum those that may be. Minimum 0x10 with maximum 0x0F leaves 0x10 and fails,
      // because no value could satisfy both.
      if (is_bit_field_type(table, d.type))
        EXPECT_EQ(minimum & ~maximum, 0u) << "code " << d.code << ": a bit that must stay set may not be set";
      else
        EXPECT_LE(number(table, d.type, minimum), number(table, d.type, maximum))
            << "code " << d.code << " element " << v.element;
    }
  }
}

TEST_P(EveryProfile, EnvironmentRecordsFitTheirStretches) {
  // A record may end exactly where its set ends. The third one of model L does: 662 + 136 = 798,
  // the size of the protection set.
  for (const par_env_record& record : p.env_records)
    EXPECT_LE(record.offset + record.bytes.size(), p.layout(record.kind).size);
}

TEST_P(EveryProfile, RulesNameDefinedCodes) {
  // Looking up an unknown code still yields some entry, so the code of that entry must be
  // compared. Code 0 is excluded because it would find the unknown entry and match it.
  const auto defined = [&](int32_t code) { return table.find(code).code == code && code != 0; };
  for (const par_dependency& rule : p.rules.dependencies)
    EXPECT_TRUE(defined(rule.code) && defined(rule.controller)) << rule.code;
  // The kind stored in the rule must be the set in which its code a lies, or the rule would be
  // tied to a set without that value.
  for (const par_plausibility& rule : p.rules.plausibility) {
    EXPECT_TRUE(defined(rule.a)) << rule.a;
    EXPECT_EQ(par_table::kind_of(table.find(rule.a)), rule.kind) << rule.a;
  }
  for (int32_t code : p.rules.copy_triggers)
    EXPECT_TRUE(defined(code)) << code;
  for (int32_t code : p.rules.download_skips)
    EXPECT_TRUE(defined(code)) << code;
}

// ---------------------------------------------------------------------------------------
// The model L 2.09 profile.

class ProfileL209 : public EngineTest {
protected:
  // Fills the sets before any test body runs; default_of reads its values from them.
  ProfileL209() { load_defaults(); }

  // Reads what the engine holds in its active set after loading. The element is resolved through
  // the table, so each element of an array can be asked for.
  uint32_t default_of(const par_definition& d, uint16_t element = 1) {
    const set_kind kind = par_table::kind_of(d);
    return raw_at(engine.sets().active(kind, 1), *engine.table().place(d, element), engine.table().width_of(d.type));
  }
  // Uses the offset of the definition as it stands, so for an array code such as 203 this is the
  // limit of its first element.
  uint32_t limit_of(std::span<const uint8_t> image, const par_definition& d) {
    return raw_at(image, d.offset, engine.table().width_of(d.type));
  }
};

TEST_F(ProfileL209, TellingRowsAreExact) {
  struct Row {
    int32_t code, type, unit;
    uint16_t factor, offset;
    uint32_t flags;
    uint16_t usage;
    uint32_t minimum, def, maximum;
  };
  // Minimum, default and maximum are the stored numbers with no factor applied: code 17 is
  // expected as 100, 1000 and 5000 beside its factor of 1000.
  const Row rows[] = {
      {1, 5, 0, 1, 26, 0x80000021, 0x3DF, 50, 60, 60},
      {2, 4, 1, 1, 30, 0x80000021, 0x3DF, 1, 1000, 50000},
      {3, 2, 1, 1, 34, 0x80000021, 0x3DF, 1, 1, 5},
      {13, 2, 0, 1, 74, 0x80000021, 0x3D0, 2, 2, 2},
      {14, 26, 0, 1, 12, 0x2013, 0x3CF, 0, 0, 15},
      {17, 2, 2, 1000, 24, 0x2003, 0x3CF, 100, 1000, 5000},
      {18, 4, 7, 1, 26, 0x2003, 0x3CF, 30, 200, 300000},
      {19, 2, 0, 100, 30, 0x2003, 0x3CF, 5, 20, 200},
      {203, 15, 0, 1, 76, 0x8000004C, 0x3DF, 2, 2, 2},
      {239, 3, 7, 1, 1140, 0x8000020C, 0x3DF, 80, 200, 50000},
      {445, 32, 0, 1, 1838, 0x10010, 0x3DF, 0, 0, 2047},
      {449, 35, 0, 1, 1842, 0x80040000, 0x10F, 0, 0, 2},
  };
  for (const Row& row : rows) {
    const par_definition& d = engine.table().find(row.code);
    SCOPED_TRACE(row.code);
    // Fatal, since a lookup that ends at another entry would make each comparison below fail
    // without telling more.
    ASSERT_EQ(d.code, row.code);
    EXPECT_EQ(d.type, row.type);
    EXPECT_EQ(d.unit, row.unit);
    EXPECT_EQ(d.factor, row.factor);
    EXPECT_EQ(d.offset, row.offset);
    EXPECT_EQ(d.flags, row.flags);
    EXPECT_EQ(d.usage, row.usage);
    const par_set_layout& set = profile.layout(par_table::kind_of(d));
    EXPECT_EQ(limit_of(set.minimum, d), row.minimum);
    EXPECT_EQ(default_of(d), row.def);
    EXPECT_EQ(limit_of(set.maximum, d), row.maximum);
  }
}

TEST_F(ProfileL209, CodesFallIntoTheirSets) {
  struct Range {
    int32_t first, last;
    bool protection, array;
  };
  // Codes 396, 397 and 399 are missing from these ranges on purpose; the checks after the loop
  // take them up.
  const Range ranges[] = {
      {1, 13, false, false},    {14, 202, true, false},  {203, 242, false, true}, {243, 313, false, false},
      {314, 335, false, true},  {336, 394, false, false}, {395, 395, true, false}, {398, 398, true, false},
      {400, 444, true, false},  {445, 447, false, false}, {448, 448, true, false}, {449, 455, false, false},
  };
  for (const Range& range : ranges)
    for (int32_t code = range.first; code <= range.last; ++code) {
      const par_definition& d = engine.table().find(code);
      ASSERT_EQ(d.code, code);
      EXPECT_EQ(par_table::kind_of(d) == set_kind::protection, range.protection) << code;
      EXPECT_EQ(par_table::is_array(d), range.array) << code;
    }
  // These two codes have entries without a type or a usage bit, so they occupy no bytes and are
  // usable on no device type.
  for (int32_t code : {396, 397}) {
    EXPECT_EQ(engine.table().find(code).type, 0);
    EXPECT_EQ(engine.table().find(code).usage, 0);
  }
  // The mask 0x1F covers the bits of device types 1 to 5, and 0x10 is that of type 5.
  for (int32_t code = 336; code <= 386; ++code)
    EXPECT_EQ(engine.table().find(code).usage & 0x1F, 0x10) << "only on device type 5";
  EXPECT_TRUE(par_table::kind_of(engine.table().find(399)) == set_kind::protection);
}

TEST_F(ProfileL209, EntryOf455StandsInThePlaceOf395) {
  const auto table = profile.definitions;
  ASSERT_EQ(table.size(), 457u);
  // The position equals the code up to 394. Position 395 holds 455, positions 396 to 455 hold the
  // code one lower (396 holds 395, 455 holds 454), and 456 matches again. Code that takes a
  // position for a code goes wrong from 395 on.
  for (int32_t position = 0; position <= 456; ++position) {
    int32_t expected = position;
    if (position == 395)
      expected = 455;
    else if (position > 395 && position < 456)
      expected = position - 1;
    EXPECT_EQ(table[position].code, expected) << "position " << position;
  }
}

TEST_F(ProfileL209, ElementLayouts) {
  struct Layout {
    int32_t first, last;
    uint16_t elements, stride;
  };
  // The layouts are compared in this order. Together they cover 203 to 242 and 314 to 335, the
  // same codes that CodesFallIntoTheirSets expects to be arrays.
  const Layout expected[] = {{203, 205, 32, 10}, {206, 235, 16, 4}, {236, 238, 10, 10}, {239, 242, 5, 16},
                             {314, 335, 5, 8}};
  ASSERT_EQ(profile.element_layouts.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const par_element_layout& l = profile.element_layouts[i];
    EXPECT_EQ(l.first_code, expected[i].first);
    EXPECT_EQ(l.last_code, expected[i].last);
    EXPECT_EQ(l.elements, expected[i].elements);
    EXPECT_EQ(l.stride, expected[i].stride);
  }
}

TEST_F(ProfileL209, IdentityOfTheOfflineDevice) {
  const device_identity& id = profile.identity;
  EXPECT_EQ(id.device_type, 4u);
  EXPECT_EQ(id.hardware_variant, 1);
  EXPECT_EQ(id.software_type, 1);
  // Copied into vectors so that the contents are compared and a failure prints the words.
  EXPECT_EQ(std::vector<uint16_t>(std::begin(id.hardware_words), std::end(id.hardware_words)),
            (std::vector<uint16_t>{0, 2, 0, 0}));
  EXPECT_EQ(std::vector<uint16_t>(std::begin(id.software_words), std::end(id.software_words)),
            (std::vector<uint16_t>{0, 2, 9, 0, 0, 2, 8, 2}));
  EXPECT_EQ(id.parameter_version[0], 2);
  EXPECT_EQ(id.parameter_version[1], 9);
  EXPECT_EQ(id.text_version, "2.23");
  EXPECT_EQ(profile.end_code, 456);
  EXPECT_EQ(profile.usage_device_types, 5);
  EXPECT_EQ(profile.system.size, 1862);
  EXPECT_EQ(profile.protection.size, 798);
}

TEST_F(ProfileL209, TypesOfTheFirmware) {
  const par_table& table = engine.table();
  for (int32_t type = 1; type <= 36; ++type) {
    SCOPED_TRACE(type);
    // Types 3 and 4 are the 32-bit ones; the other types up to 36 take two bytes. The checks below
    // expect width 0 on both sides of that range, at 0 and at 37.
    EXPECT_EQ(table.width_of(type), type == 3 || type == 4 ? 4 : 2);
  }
  EXPECT_EQ(table.width_of(0), 0);
  EXPECT_EQ(table.width_of(37), 0);
  EXPECT_EQ(table.type_of(2).rule, value_rule::unsigned16);
  EXPECT_EQ(table.type_of(3).rule, value_rule::signed32);
  EXPECT_EQ(table.type_of(4).rule, value_rule::unsigned32);
  for (int32_t type : {5, 20})
    EXPECT_EQ(table.type_of(type).rule, value_rule::minimum_or_maximum) << type;
  for (int32_t type : {1, 6, 19, 21, 25, 33, 35, 36})
    EXPECT_EQ(table.type_of(type).rule, value_rule::signed16) << type;
  // Number of bits for each bit-field type. A type that is not listed here must not be a bit
  // field, which the loop checks in both directions.
  const std::map<int32_t, int> bits = {{26, 4}, {27, 4}, {28, 5}, {29, 6}, {30, 6}, {31, 5}, {32, 11}, {34, 3}};
  for (int32_t type = 1; type <= 36; ++type) {
    const auto it = bits.find(type);
    EXPECT_EQ(table.type_of(type).is_bit_field(), it != bits.end()) << type;
    if (it != bits.end()) {
      EXPECT_EQ(table.type_of(type).bits, it->second) << type;
    }
    EXPECT_EQ(table.type_of(type).dead_bit, type == 29 ? 5 : 0) << type;
  }
}

// The environment's records, byte for byte, and the codes whose defaults they carry.
TEST_F(ProfileL209, EnvironmentRecordsHoldTheirFixedContents) {
  std::vector<uint8_t> first;
  // Appends the low byte first, so 160 becomes A0 00.
  const auto u16 = [](std::vector<uint8_t>& out, uint16_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  const auto i32 = [&](std::vector<uint8_t>& out, uint32_t v) {
    // The low word goes first as well, which makes the whole 32-bit value little-endian.
    u16(out, uint16_t(v));
    u16(out, uint16_t(v >> 16));
  };
  u16(first, 160);
  i32(first, 1);
  u16(first, 36);
  // The 17 agrees with the number of values that follow it, 0 to 16.
  u16(first, 17);
  for (uint16_t v = 0; v <= 16; ++v)
    u16(first, v);
  // The values so far take 44 bytes. Zeros fill up to 106, and the three 32-bit values behind them
  // bring the record to its 118 bytes.
  first.resize(118 - 12, 0);
  for (uint32_t v : {2u, 1u, 4u})
    i32(first, v);
  std::vector<uint8_t> second;
  for (uint32_t v : {240u, 240000u, 4u})
    i32(second, v);
  for (uint16_t v : {1, 3, 2, 1})
    u16(second, v);
  for (uint32_t v : {8u, 0u, 0u})
    i32(second, v);

  ASSERT_EQ(profile.env_records.size(), 3u);
  const par_env_record& r0 = profile.env_records[0];
  const par_env_record& r1 = profile.env_records[1];
  const par_env_record& r2 = profile.env_records[2];
  EXPECT_EQ(r0.kind, set_kind::system);
  EXPECT_EQ(r0.offset, 1220);
  EXPECT_EQ(std::vector<uint8_t>(r0.bytes.begin(), r0.bytes.end()), first);
  EXPECT_EQ(r1.kind, set_kind::system);
  EXPECT_EQ(r1.offset, 1352);
  EXPECT_EQ(std::vector<uint8_t>(r1.bytes.begin(), r1.bytes.end()), second);
  EXPECT_EQ(r2.kind, set_kind::protection);
  EXPECT_EQ(r2.offset, 662);
  EXPECT_EQ(r2.bytes.size(), 136u);

  // The codes whose values lie in each stretch.
  std::map<size_t, std::set<int32_t>> in_record;
  for (const par_definition& d : profile.definitions)
    for (const place_of_value& v : places(engine.table(), d))
      for (size_t i = 0; i < profile.env_records.size(); ++i) {
        const par_env_record& r = profile.env_records[i];
        // A code belongs to a record when one of its values starts inside it; the first byte
        // behind the record no longer counts. An array is entered once, however many elements lie
        // there, because the codes are kept in a set.
        if (r.kind == v.kind && v.offset >= r.offset && v.offset < r.offset + r.bytes.size())
          in_record[i].insert(d.code);
      }
  // Codes 398 and 399 lie apart from the run 116 to 151 but in the same record, so they are put in
  // by hand.
  std::set<int32_t> recorder, communication, reclosing{398, 399};
  for (int32_t c = 243; c <= 296; ++c)
    recorder.insert(c);
  for (int32_t c = 303; c <= 312; ++c)
    communication.insert(c);
  for (int32_t c = 116; c <= 151; ++c)
    reclosing.insert(c);
  EXPECT_EQ(in_record[0], recorder);
  EXPECT_EQ(in_record[1], communication);
  EXPECT_EQ(in_record[2], reclosing);
}

TEST_F(ProfileL209, DefaultsLieInsideTheirLimitsButTheShippedRecordLength) {
  for (const par_definition& d : profile.definitions) {
    for (const place_of_value& v : places(engine.table(), d)) {
      const par_set_layout& set = profile.layout(v.kind);
      const uint32_t raw_default = default_of(d, v.element);
      const uint32_t minimum = raw_at(set.minimum, v.offset, v.width);
      const uint32_t maximum = raw_at(set.maximum, v.offset, v.width);
      SCOPED_TRACE(::testing::Message() << "code " << d.code << " element " << v.element);
      if (d.code == 243) { // the relay ships it below its minimum; limits bind writes only
        EXPECT_EQ(raw_default, 160u);
        EXPECT_EQ(minimum, 320u);
      } else if (is_bit_field_type(engine.table(), d.type)) {
        // Taken as masks: each bit the minimum demands must be set in the default, and the default
        // may set no bit outside the maximum. Code 445, with 0, 0 and 2047, passes both.
        EXPECT_EQ(minimum & ~raw_default, 0u);
        EXPECT_EQ(raw_default & ~maximum, 0u);
      } else {
        EXPECT_LE(number(engine.table(), d.type, minimum), number(engine.table(), d.type, raw_default));
        EXPECT_LE(number(engine.table(), d.type, raw_default), number(engine.table(), d.type, maximum));
      }
    }
  }
}

} // namespace
} // namespace fw::test
