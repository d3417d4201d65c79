// Device identity texts: the version test against the relay's software, the model text, the
// version-dependent function names, the root caption online and offline, and the expansion
// of the control characters of device texts into symbol words.

#include "plugin/core/c_device_identity.h"

#include "common/device_prefs/c_can_id_table.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/relay_login_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

namespace plugin_test {
namespace {

namespace text = plugin_ids::text;

// Fixture on top of the relay login fixture, whose log_in, client and host the tests use. The four
// numbers of a dt_sw_version are ss, major, minor and bugfix, so log_in({9, 3, 0, 0}) means
// software 3.0.0 with ss 9.
class DeviceIdentity : public RelayLoginTest {
protected:
  // The caption is built while the resource scope is open: the return value is complete before the
  // local scope object is destroyed. Tests go through this helper so that each caption gets a
  // scope of its own.
  static std::string root_caption() {
    const c_res_scope resources;
    return make_root_caption();
  }
};

TEST_F(DeviceIdentity, TheVersionTestComparesMajorMinorAndBugfixOfTheRelayIgnoringSs) {
  struct minimum {
    unsigned major, minor, bugfix;
    int expected;
  };
  log_in({9, 3, 0, 0});
  // The relay is at 3.0.0. A minimum of 2.99.99 is met because the major number decides first;
  // comparing each part separately would fail it. 3.0.1 fails on the bugfix alone, and the ss of 9
  // must not lift it.
  for (const minimum m : {minimum{3, 0, 0, 1}, minimum{2, 9, 9, 1}, minimum{2, 99, 99, 1}, minimum{3, 0, 1, 0},
                          minimum{3, 1, 0, 0}, minimum{4, 0, 0, 0}, minimum{0, 0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << m.major << "." << m.minor << "." << m.bugfix);
    EXPECT_EQ(c_version_test().is_at_least(m.major, m.minor, m.bugfix), m.expected);
  }
}

TEST_F(DeviceIdentity, TheModelTextNamesTheHardwareType) {
  struct model_case {
    std::optional<int32_t> hardware_type;
    const char* text;
  };
  log_in({0, 3, 0, 0});
  // Only 0 and 1 have names of their own; other numbers, here 2 and -1, give KUVx. Without a type
  // the text has one blank before the T instead of two.
  for (const model_case& c : {model_case{0, "KUV1  T"}, model_case{1, "KUV2  T"}, model_case{2, "KUVx  T"},
                              model_case{-1, "KUVx  T"}, model_case{std::nullopt, "KUV T"}}) {
    // The type changes while the login stays, so a model text remembered from the login would fail
    // from the second row on.
    client.hardware_type = c.hardware_type;
    EXPECT_EQ(c_device_type().get_model_text(), c.text);
  }
  // A missing client must read the same as a client that gives no hardware type.
  host.client = nullptr;
  EXPECT_EQ(c_device_type().get_model_text(), "KUV T");
}

TEST_F(DeviceIdentity, TheRenamedFunctionsTakeTheirNewNamesFrom2_6_5) {
  struct name_case {
    dt_sw_version version;
    unsigned asked;
    const char* name;
  };
  // The first six rows ask for the same old identifier on both sides of the change: 2.6.4 gives
  // the old name, 2.6.5 or later the new one. The last two show that "---" answers an identifier
  // without such a pair, and also the new identifier itself when it is asked for.
  const name_case cases[] = {
      {{0, 2, 6, 4}, text::TripCircuitSupervision, "Auslösekreisüberwachung TCS"},
      {{0, 2, 6, 5}, text::TripCircuitSupervision, "SKÜ Steuerkreisüberwachung"},
      {{0, 2, 6, 4}, text::VoltageTransformerSupervision, "SWU Spannungswandlerüberwachung"},
      {{0, 2, 6, 5}, text::VoltageTransformerSupervision, "SWÜ"},
      {{0, 2, 6, 4}, text::BreakerFailure, "LS Versager"},
      {{0, 3, 0, 0}, text::BreakerFailure, "LSV"},
      {{0, 2, 6, 4}, text::Overcurrent, "---"},
      {{0, 3, 0, 0}, text::TripCircuitSupervisionNew, "---"},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version.major << "." << c.version.minor << "." << c.version.bugfix << " "
                                    << c.asked);
    log_in(c.version);
    const c_res_scope resources;
    EXPECT_EQ(c_device_name_texts().get_name(c.asked), c.name);
    // Ends this row's login before the next one brings another version. The check above is an
    // EXPECT, so a failing row still gets here.
    LOG_OUT();
  }
}

TEST_F(DeviceIdentity, TheSupervisionAndBreakerFailureGroupsAreCaptionedByTheRelaysSoftware) {
  // The node numbers differ as well as the captions: breaker failure is node 73 before 2.6.5 and
  // node 76 from then on. Each version is therefore checked with its own table.
  const std::pair<int, const char*> before[] = {
      {73, "LS Versager"}, {77, "Auslösekreisüberwachung TCS"}, {84, "SWU Spannungswandlerüberwachung"}};
  const std::pair<int, const char*> from_2_6_5[] = {{76, "LSV"}, {80, "SKÜ Steuerkreisüberwachung"}, {81, "SWÜ"}};
  // Both spans carry their length of 3 in their type, which is what lets the two pairs share one
  // list. A row added to one table needs a row in the other, or the spans need a common type.
  for (const auto& [version, cases] : {std::pair{dt_sw_version{0, 2, 6, 4}, std::span(before)},
                                       std::pair{dt_sw_version{0, 2, 6, 5}, std::span(from_2_6_5)}}) {
    log_in(version);
    const c_res_scope resources;
    for (const auto& [node, caption] : cases) {
      SCOPED_TRACE(node);
      const std::unique_ptr<c_para_tree_item> group = make_para_tree_item(node);
      // An ASSERT, because the next line dereferences the item.
      ASSERT_TRUE(group);
      EXPECT_EQ(group->caption, caption);
    }
    LOG_OUT();
  }
}

TEST_F(DeviceIdentity, OnlineTheRootCaptionShowsTheCanDeviceNumberOfTheStoredIdentifiers) {
  log_in({0, 3, 0, 2});
  // The caption shows the stored identifier plus one, so number 0 is left to mean that none is
  // stored.
  EXPECT_EQ(root_caption(), "KUV1  T  Gerät Nr.:0"); // nothing stored
  ASSERT_EQ(c_can_id_table().store(15), 1);
  EXPECT_EQ(root_caption(), "KUV1  T  Gerät Nr.:16");
  // Identifier 0 is a valid entry and replaces the 15; it must show as 1 and not be taken for an
  // empty table.
  ASSERT_EQ(c_can_id_table().store(0), 1);
  EXPECT_EQ(root_caption(), "KUV1  T  Gerät Nr.:1");
}

TEST_F(DeviceIdentity, OfflineTheRootCaptionShowsTheVersionOfTheDeviceInformation) {
  log_in({7, 3, 0, 2});
  // Online this would show as number 5; offline it must not appear.
  ASSERT_EQ(c_can_id_table().store(4), 1);
  dll_interface().set_offline_mode(1);
  // Major, minor and bugfix are padded to two digits and ss, which comes last, to four: {7, 3, 0,
  // 2} becomes V03.00.02/0007.
  EXPECT_EQ(root_caption(), "KUV1  T  V03.00.02/0007");
  // Changed after the login, so the caption has to take the version from the client's current
  // answer.
  client.version = {1234, 12, 34, 56};
  EXPECT_EQ(root_caption(), "KUV1  T  V12.34.56/1234");
  // Without an answer the version is dropped, but the model text and its two separating blanks
  // stay.
  client.answers_device_info = false;
  EXPECT_EQ(root_caption(), "KUV1  T  ");
}

TEST_F(DeviceIdentity, WithoutADeviceClientTheCaptionHasNoHardwareTypeAndOfflineNoVersion) {
  ASSERT_EQ(c_can_id_table().store(1), 1);
  EXPECT_EQ(root_caption(), "KUV T  Gerät Nr.:2"); // not logged in: no host at all
  // Taken away before the login, so this login runs without a device client from the start.
  host.client = nullptr;
  log_in({0, 3, 0, 0});
  EXPECT_EQ(root_caption(), "KUV T  Gerät Nr.:2");
  dll_interface().set_offline_mode(1);
  EXPECT_EQ(root_caption(), "KUV T  ");
}

TEST(SymbolText, EachControlCharacterBecomesItsSymbolWordAndOtherBytesStay) {
  struct expansion {
    std::string text;
    std::string expanded;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\x01"
  // followed directly by 2 would be read as \x012. The blanks around a word belong to its
  // replacement, so two neighbouring symbols leave two blanks between their words. Control
  // characters without a word become a single blank.
  const expansion cases[] = {
      {"", ""},
      {"\x01"
       "2\x15",
       " WURZEL 2 Ohm "},
      {"\x16"
       "A",
       " myA"},
      {"\x1F", " "},
      {"\x08", "\xB0 "},
      {"U\x08"
       "C",
       "U\xB0 C"},
      {"\x02\x03\x04\x05\x06", " SUM  ALPHA  lambda  phi  ^2 "},
      {"\x0D\x0E\x0F\x10\x13\x14", " Haken  theta  omega  PSI  delta  PI "},
      {"\x1C\x1D\x1E", " >=  >=  DELTA "},
      {"\x07\x09\x0A\x0B\x0C\x11\x12\x17\x18\x19\x1A\x1B", "            "},
      {"plain text 0-9 ~", "plain text 0-9 ~"},
      {"\xE4\xF6\xFC\xDF\x80\xB0\xFF", "\xE4\xF6\xFC\xDF\x80\xB0\xFF"}, // Windows-1252 bytes stay
      {std::string("ab\0\x01", 4), "ab"},                              // the text ends at a zero byte
  };
  for (const expansion& c : cases)
    EXPECT_EQ(expand_symbol_text(c.text), c.expanded) << testing::PrintToString(c.text);
}

TEST(SymbolText, LongTextsExpandWholeWithoutALimit) {
  // Each of the 1000 characters grows to eight, so the result is 8000 characters long.
  const std::string controls(1000, '\x01');
  std::string expected;
  for (int i = 0; i < 1000; ++i)
    expected += " WURZEL ";
  EXPECT_EQ(expand_symbol_text(controls), expected);

  const std::string long_text = std::string(300, 'a') + "\x15";
  EXPECT_EQ(expand_symbol_text(long_text), std::string(300, 'a') + " Ohm "); // read past 255
}

} // namespace
} // namespace plugin_test
