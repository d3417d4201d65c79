// The generated text tables: one set per profile with texts, each found by its profile's id
// and fitting the definition table of that profile.

#include "offline/firmware/profiles.h"
#include "offline/texts/par_text_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(TextTables, EachProfileWithTextsIsFoundByItsId) {
  for (const char* id : {"L_2.09", "T_3.00"}) {
    const par_text_tables* tables = find_text_tables(id);
    ASSERT_NE(tables, nullptr) << id;
    EXPECT_EQ(tables->profile_id, id);
  }
  EXPECT_EQ(find_text_tables("T_3.0"), nullptr);
  EXPECT_EQ(find_text_tables(""), nullptr);
}

TEST(TextTables, NameTablesFollowTheDefinitionTablesOfTheirProfiles) {
  std::set<std::string_view> ids;
  for (const par_text_tables* tables : all_text_tables()) {
    SCOPED_TRACE(std::string(tables->profile_id));
    EXPECT_TRUE(ids.insert(tables->profile_id).second) << "one table set per profile";
    const fw::par_profile* profile = fw::find_profile(tables->profile_id);
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(tables->names.size(), profile->definitions.size());
    for (size_t i = 0; i < tables->names.size(); ++i)
      EXPECT_EQ(tables->names[i].code, profile->definitions[i].code) << "entry " << i;
  }
}

} // namespace
