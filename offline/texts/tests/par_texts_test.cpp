// Parameter names, units and value texts over the model L profile, with small tables whose
// texts name their own numbers ("T842"), so every answer shows which text it came from.

#include "offline/client/tests/offline_fixture.h"
#include "offline/texts/c_par_texts.h"
#include "offline/texts/language_file_writer.h"

#include <map>

namespace offline_texts_test {
namespace {

using offline_test::l_profile;

std::string t(int32_t number) {
  return "T" + std::to_string(number);
}

// Tables holding "T<n>" for every n in the given ranges.
c_language_tables tables_holding(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  std::map<int32_t, std::string> texts;
  for (const auto& [first, last] : ranges)
    for (int32_t n = first; n <= last; ++n)
      texts[n] = t(n);
  texts[102] = "A parameter name longer than sixteen characters ";
  std::vector<c_language_table> tables;
  for (const auto& group : offline_texts::group_into_tables(texts)) {
    std::vector<uint16_t> offsets;
    std::vector<char> block;
    for (const std::string& text : group.texts) {
      offsets.push_back(static_cast<uint16_t>(block.size()));
      block.insert(block.end(), text.begin(), text.end());
      block.push_back('\0');
    }
    std::string problem;
    tables.push_back(*c_language_table::make(group.first, offsets, block, problem));
  }
  c_language_tables result;
  result.assign(std::move(tables));
  return result;
}

// The L profile with changes for cases it lacks: code 3 has the unit index 17, code 447 is a
// bit field of type 41, a type of the profile's own with three bits, and type 27 has six
// bits, two more than the firmware names.
class changed_profile {
public:
  changed_profile() : m_profile(l_profile()) {
    m_definitions.assign(m_profile.definitions.begin(), m_profile.definitions.end());
    for (fw::par_definition& d : m_definitions) {
      if (d.code == 3)
        d.unit = 17;
      if (d.code == 447)
        d.type = 41;
    }
    m_types.assign(m_profile.types.begin(), m_profile.types.end());
    for (fw::par_type& t : m_types)
      if (t.code == 27)
        t.bits = 6;
    m_types.push_back({41, fw::value_rule::bits, 3, 0});
    m_profile.definitions = m_definitions;
    m_profile.types = m_types;
  }
  const fw::par_profile& profile() const { return m_profile; }

private:
  fw::par_profile m_profile;
  std::vector<fw::par_definition> m_definitions;
  std::vector<fw::par_type> m_types;
};

// Name table: codes 1 and 2 at their positions, 203 and 455 found by search (the first
// entry wins), and an entry for the end code that is never used.
const par_name_entry names[] = {{0, 447}, {1, 100}, {2, 101}, {203, 102}, {455, 103}, {203, 998}, {456, 104}};
// Short list: values 0, 1 at their positions, 5, 4 and 3 (twice) elsewhere, 2 missing.
const par_value_entry short_list[] = {{0, 982}, {1, 983}, {5, 990}, {4, 993}, {3, 991}, {3, 992}};
const par_value_entry long_list[] = {{0, 1019}, {1, 1020}, {215, 1234}};
// Value texts of types 42 and 43 (the profile's own) and of type 7, whose fixed texts they
// replace; bit names of type 41 (the profile's own) and of type 32, replacing its fixed ones.
const par_type_value_entry type_values[] = {{42, 0, 2, 1300}, {43, 1, 0, 1301}, {43, 2, 0, 1302}, {7, 0, 1, 1303}};
const par_bit_name_entry bit_names[] = {{41, 1, 1310}, {41, 2, 1311}, {41, 3, 1312}, {32, 1, 1313}};
const par_text_tables text_tables{"test", names, short_list, long_list, type_values, bit_names};

class ParTextsTest : public ::testing::Test {
protected:
  changed_profile changed;
  fw::fw_env_offline env;
  fw::par_table table{changed.profile(), env};
  c_language_tables texts = tables_holding({{100, 104}, {447, 447}, {839, 914}, {982, 1320}});
  c_par_texts par_texts{table, text_tables, texts};
};

struct name_case {
  int32_t code;
  uint16_t element;
  std::string text;
};

TEST_F(ParTextsTest, NamesComeFromTheNameTableWithTheirElementNumber) {
  const std::vector<name_case> cases = {
      {1, 0, "T100"},
      {2, 1, "T101"},
      {203, 12, "A parameter name longer than sixteen characters 12"}, // flag 8: the number follows
      {203, 0, "A parameter name longer than sixteen characters 0"},
      {203, 60, "A parameter name longer than sixteen characters 60"},
      {203, 61, "A parameter name longer than sixteen characters "},
      {455, 0, "T103"},  // not at its position in the name table
      {300, 0, "T447"},  // a code without an entry
      {456, 0, "T447"},  // the end code
      {9999, 0, "T447"}, // beyond the table
      {14, 0, " "},      // bit field (type 26, bits 1..4): bit 0 has no name
      {14, 1, "T881"},
      {14, 4, "T884"},
      {14, 5, " "},
      {446, 5, "T904"},  // type 31: 899 + bit
      {447, 2, "T1311"}, // a bit field of the profile's own type 41
      {447, 4, " "},
      {152, 4, "T888"},  // type 27: the firmware names bits 1..4 only
      {152, 5, " "},
      {445, 1, "T1313"}, // type 32 with bit names of the profile's own
      {445, 2, " "},
  };
  for (const name_case& c : cases)
    EXPECT_EQ(par_texts.name_text(c.code, c.element), c.text) << "code " << c.code << " element " << c.element;
}

TEST_F(ParTextsTest, UnitsByTheDefinitionsUnitIndex) {
  EXPECT_EQ(par_texts.unit_text(2), "  A");
  EXPECT_EQ(par_texts.unit_text(18), " ms");
  EXPECT_EQ(par_texts.unit_text(63), "  \x08") << "the degree sign as symbol character 8";
  EXPECT_EQ(par_texts.unit_text(455), " us");
  EXPECT_EQ(par_texts.unit_text(3), "   ") << "unit index 17";
  EXPECT_EQ(par_texts.unit_text(9999), "   ");
}

struct value_case {
  int32_t type;
  uint16_t selector;
  int32_t value;
  std::string text;
};

TEST_F(ParTextsTest, ValueTextsFollowTheType) {
  const std::vector<value_case> cases = {
      {5, 0, 50, "5O Hz"}, {5, 0, 55, "60 Hz"}, {5, 0, 60, "60 Hz"}, {5, 0, 49, " "}, {5, 0, 61, " "},
      {6, 0, 0, "0\x08"}, {6, 0, 1, "180\x08"}, {6, 0, 2, " "},
      {8, 0, 0, "T843"}, {8, 0, 1, "T844"}, {8, 0, 2, " "}, {8, 0, -1, " "}, {9, 0, 2, "T847"}, {10, 0, 4, "T864"}, {11, 0, 1, "T866"}, {12, 0, 4, "T872"},
      {13, 0, 2, "T875"}, {14, 0, 0, "T876"}, {17, 0, 2, "T853"}, {18, 0, 0, "T854"}, {19, 0, 0, "T879"},
      {19, 0, 1, "T880"}, {19, 0, 2, " "}, {21, 0, 1, "T849"}, {22, 0, 2, "T859"},
      {24, 0, 0, " "}, {24, 0, 1, "T1259"}, {24, 0, 6, "T1264"}, {24, 0, 7, " "},
      {25, 0, 1, "T1266"}, {25, 0, 3, "T1268"}, {33, 0, 3, "T1292"}, {35, 0, 2, "T1320"},
      {20, 0, 6, "   9600 Bd"}, {20, 0, 0, "  19200 Bd"}, {20, 0, 14, "  19200 Bd"}, {20, 0, 15, " "},
      {36, 0, 0, "  -?- Bd"}, {36, 0, 5, "19200 Bd"}, {36, 0, 6, "38400 Bd"}, {36, 0, 7, " "},
      {15, 0, 0, "T982"}, {15, 0, 1, "T983"}, {15, 0, 2, " "}, {15, 0, 3, "T992"}, {15, 0, 4, "T993"},
      {15, 0, 5, "T990"},
      {15, 0, 96, " "}, {16, 0, 215, "T1234"}, {16, 0, 216, " "},
      {23, 1, 0, " "}, {23, 2, 0, " "}, {23, 1, 1, "T983"}, {23, 2, 1, "T1020"}, {23, 2, 215, "T1234"},
      {23, 1, 96, " "}, {23, 3, 1, " "},
      {26, 1, 0, "T879"}, {26, 1, 0x10000, "T879"}, {26, 4, 1, "T880"}, {26, 0, 1, " "}, {26, 5, 1, " "},
      {32, 11, 1, "T880"}, {32, 12, 1, " "}, {34, 3, 0, "T879"},
      {41, 3, 1, "T880"}, {41, 4, 1, " "},                       // the profile's own bit field
      {42, 7, 2, "T1300"}, {42, 0, 3, " "},                      // the profile's own type, any selector
      {43, 1, 0, "T1301"}, {43, 2, 0, "T1302"}, {43, 3, 0, " "}, // ... by selector
      {7, 0, 1, "T1303"}, {7, 0, 0, " "}, {7, 0, 3, " "},         // replacing the fixed texts 839..842
      {1, 0, 1, " "}, {4, 0, 1, " "}, {37, 0, 0, " "}, {0, 0, 0, " "},
  };
  for (const value_case& c : cases)
    EXPECT_EQ(par_texts.value_text(c.type, c.selector, c.value), c.text)
        << "type " << c.type << " selector " << c.selector << " value " << c.value;
}

TEST_F(ParTextsTest, WithoutLoadedTextsNumberedTextsAreNotFound) {
  const c_language_tables none;
  const c_par_texts bare{table, text_tables, none};
  EXPECT_EQ(bare.name_text(1, 0), "Text not found");
  EXPECT_EQ(bare.name_text(203, 7), "Text not found7");
  EXPECT_EQ(bare.value_text(19, 0, 1), "Text not found");
  EXPECT_EQ(bare.value_text(5, 0, 50), "5O Hz");
  EXPECT_EQ(bare.unit_text(2), "  A");
}

} // namespace
} // namespace offline_texts_test
