// The T profile against the plug-in's connect table: every position of the system set and of
// a protection set names a parameter of that set with that element, readable through the
// offline client, and no set takes another set's parameters.

#include "offline/tests/t_device_fixture.h"

#include <map>
#include <set>

namespace tprofile_test {
namespace {

// What the connect table lists of one code: its elements and the table it stands in.
struct listing {
  std::set<uint16_t> elements;
  bool system = false;
  bool protection = false;
};

class ConnectTable : public TDeviceTest {
protected:
  ConnectTable() {
    for (const dt_kuv_upload_item& key : system_keys()) {
      listings[key.code].elements.insert(key.element);
      listings[key.code].system = true;
    }
    for (const dt_kuv_upload_item& key : protection_keys()) {
      listings[key.code].elements.insert(key.element);
      listings[key.code].protection = true;
    }
    for (const fw::par_dependency& rule : t_profile().rules.dependencies)
      ruled.insert(rule.code);
  }

  // Reads that the firmware refuses by design: a hiding rule's parameter while its switch
  // hides it, and the bit of the auto-reclosing control that is never in use.
  bool may_read_invalid(int32_t code, uint16_t element) {
    const fw::par_definition& d = device.engine().table().find(code);
    return ruled.count(code) || (fw::par_table::is_bit_field(d) && element == t_profile().type(d.type).dead_bit);
  }

  // The sets a code's values are read in: the system set, or each protection set.
  static std::vector<uint16_t> sets_of(const listing& l) {
    return l.protection ? std::vector<uint16_t>{1, 2, 3, 4} : std::vector<uint16_t>{0};
  }

  std::map<int32_t, listing> listings;
  std::set<int32_t> ruled;
};

TEST_F(ConnectTable, EveryCodeOfTheProfileIsListedOnceWithItsElementsInItsSet) {
  const fw::par_profile& profile = t_profile();
  for (int32_t code = 1; code < profile.end_code; ++code)
    EXPECT_EQ(listings.count(code), 1u) << "code " << code << " is defined but not transferred";
  for (const auto& [code, l] : listings) {
    SCOPED_TRACE(::testing::Message() << "code " << code);
    EXPECT_NE(l.system, l.protection) << "listed in both tables";
    const usage u = usage_of(code);
    EXPECT_EQ(u.known, 1);
    EXPECT_EQ((u.flags & fw::par_flag::protection) != 0, l.protection);
    // The table lists the elements 1..n, and n is what the device reports for the code.
    EXPECT_EQ(u.elements, l.elements.size());
    EXPECT_EQ(*l.elements.begin(), 1);
    EXPECT_EQ(*l.elements.rbegin(), l.elements.size());
  }
}

// A raw value as the number its type's rule compares (16-bit values come zero-extended).
int64_t number(int32_t type, int32_t raw) {
  switch (t_profile().type(type).rule) {
  case fw::value_rule::unsigned16:
    return static_cast<uint16_t>(raw);
  case fw::value_rule::signed32:
    return raw;
  case fw::value_rule::unsigned32:
    return static_cast<uint32_t>(raw);
  default:
    return static_cast<int16_t>(raw);
  }
}

// Every entry reads, and its default lies within its limits.
TEST_F(ConnectTable, EveryEntryReadsInEachOfItsSets) {
  for (const auto& [code, l] : listings)
    for (uint16_t set : sets_of(l))
      for (uint16_t element : l.elements) {
        SCOPED_TRACE(::testing::Message() << "code " << code << " set " << set << " element " << element);
        const description d = describe(code, set, element);
        EXPECT_GE(d.type, 1);
        EXPECT_LE(d.type, 52) << "beyond the plug-in's type codes";
        EXPECT_GE(d.factor, 1);
        EXPECT_LE(number(d.type, d.minimum), number(d.type, d.value));
        EXPECT_LE(number(d.type, d.value), number(d.type, d.maximum));
        if (!may_read_invalid(code, element)) {
          EXPECT_EQ(d.valid, 1);
        }
      }
}

TEST_F(ConnectTable, ElementsOutsideTheListedOnesDoNotRead) {
  for (const auto& [code, l] : listings) {
    const uint16_t set = sets_of(l).front();
    SCOPED_TRACE(::testing::Message() << "code " << code);
    if (l.elements.size() > 1) {
      EXPECT_EQ(describe(code, set, static_cast<uint16_t>(l.elements.size() + 1)).valid, 0);
      EXPECT_EQ(describe(code, set, 0).valid, 0);
    } else if (!ruled.count(code)) {
      // The plug-in reads single values with element 0 (group rows, locations, the CAN number).
      EXPECT_EQ(describe(code, set, 0).valid, 1);
    }
  }
}

TEST_F(ConnectTable, EachSetTransfersItsOwnEntriesAndRefusesTheOthers) {
  begin_transfer();
  for (uint16_t set = 0; set <= 4; ++set)
    upload(set); // expects the result 0 for the whole table
  const auto refused_in = [&](const dt_kuv_upload_item& key, uint16_t set) {
    int32_t value = 0, result = 0;
    EXPECT_EQ(client.upload_values_checked(user, set, 1, &key, &value, &result), rpc_result::done);
    return result == -1;
  };
  for (const dt_kuv_upload_item& key : system_keys())
    EXPECT_TRUE(refused_in(key, 1)) << "system code " << key.code << " read from protection set 1";
  for (const dt_kuv_upload_item& key : protection_keys())
    EXPECT_TRUE(refused_in(key, 0)) << "protection code " << key.code << " read from the system set";
  finish_transfer(0);
}

} // namespace
} // namespace tprofile_test
