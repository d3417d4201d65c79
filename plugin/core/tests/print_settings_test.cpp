// The print settings: header text and fonts from the shared preferences with their defaults,
// and the footer that ends with the line naming the software.

#include "plugin/core/c_print_settings.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/tests/string_table_port.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/plugin_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Goes into the test's string table under the id of the footer line, so the expectations do not
// depend on the wording the plug-in ships.
constexpr char FooterLine[] = "Made with the suite";

// Records what the print settings give a page layout, one line per call.
class recording_layout final : public c_print_page_layout {
public:
  void set_header_text(const std::string& text) override { calls.push_back("header " + text); }
  void set_header_font(const std::string& name, int size) override { font("header font", name, size); }
  void set_text_font(const std::string& name, int size) override { font("text font", name, size); }
  void set_footer_font(const std::string& name, int size) override { font("footer font", name, size); }
  void set_footer_text(const std::string& text, int flag) override {
    calls.push_back("footer " + text + " flag " + std::to_string(flag));
  }

  // One list serves all setters, so comparing it checks the order of the calls as well as their
  // arguments.
  std::vector<std::string> calls;

private:
  void font(const char* which, const std::string& name, int size) {
    calls.push_back(std::string(which) + " " + name + " " + std::to_string(size));
  }
};

class PrintSettings : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    // The footer line comes from the string set that is current, so this has to happen before a
    // test asks for a footer.
    resources.set_current(&strings);
  }

  static void store(const char* name, const char* text) {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    // A failed ASSERT leaves only this helper: the test counts as failed, but its body goes on.
    // The key is created on the first store of a test.
    ASSERT_EQ(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path), 1);
    ASSERT_EQ(registry.Write(name, text), 1);
  }
  static void store(const char* name, int number) {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_EQ(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path), 1);
    ASSERT_EQ(registry.Write(name, number), 1);
  }
  // Lets a test show that reading the settings, unlike store, leaves no key behind.
  static bool prefs_key_exists() {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    return registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path) != 0;
  }

  zov::test_support::StringTablePort resources;
  zov::test_support::StringTableSet strings{{plugin_ids::text::PrintFooterLine, FooterLine}};
};

TEST_F(PrintSettings, WithoutStoredValuesTheDefaultsServeAndNothingIsWritten) {
  // Both strings start with other text to show that they are replaced and not appended to or left
  // alone.
  std::string header = "old", footer = "old";
  EXPECT_EQ(print_footer_text("Messwerte", header, footer), 1);
  EXPECT_EQ(header, "ZOV Halvane Software");
  EXPECT_EQ(footer, std::string("Messwerte\r\n") + FooterLine);

  recording_layout layout;
  EXPECT_EQ(print_footer_text_old(&layout, "Feldparameter"), 1);
  // The expected order is part of the check: header text, the three fonts, then the footer text,
  // which needs the caption and the software line joined by a line break.
  EXPECT_EQ(layout.calls, (std::vector<std::string>{
                              "header ZOV Halvane Software",
                              "header font Arial 12",
                              "text font Times New Roman 8",
                              "footer font Arial 6",
                              std::string("footer Feldparameter\r\n") + FooterLine + " flag 1",
                          }));
  EXPECT_FALSE(prefs_key_exists());
}

TEST_F(PrintSettings, StoredValuesReplaceTheDefaults) {
  // Each stored value differs from its default and from the other stored ones, so a setting read
  // under the wrong name shows up in the comparison.
  store(prefs::printer_header_text, "Umspannwerk Nord");
  store(prefs::printer_header_font, "Liberation Sans");
  store(prefs::printer_header_font_size, 14);
  store(prefs::printer_text_font, "Courier");
  store(prefs::printer_text_font_size, 10);
  store(prefs::printer_footer_font, "Liberation Serif");
  store(prefs::printer_footer_font_size, 7);

  std::string header, footer;
  print_footer_text("Statistik", header, footer);
  EXPECT_EQ(header, "Umspannwerk Nord");

  recording_layout layout;
  print_footer_text_old(&layout, "Statistik");
  EXPECT_EQ(layout.calls, (std::vector<std::string>{
                              "header Umspannwerk Nord",
                              "header font Liberation Sans 14",
                              "text font Courier 10",
                              "footer font Liberation Serif 7",
                              std::string("footer Statistik\r\n") + FooterLine + " flag 1",
                          }));
}

TEST_F(PrintSettings, TheStoredEightBitHeaderIsPrintedDecoded) {
  // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
  // the "d" would become part of it. In Windows-1252 byte FC is "ü" and byte 80 is the euro sign;
  // Latin-1 has a control character at 80, so this byte tells the two decodings apart.
  store(prefs::printer_header_text, "Umspannwerk S\xFC" "d \x80");
  std::string header, footer;
  print_footer_text("Statistik", header, footer);
  EXPECT_EQ(header, "Umspannwerk S\u00FCd \u20AC");
  recording_layout layout;
  print_footer_text_old(&layout, "Statistik");
  // The header text is the first call a layout gets, and it has to arrive decoded on this path as
  // well.
  EXPECT_EQ(layout.calls.front(), "header Umspannwerk S\u00FCd \u20AC");
}

TEST_F(PrintSettings, WithoutACaptionTheFooterIsTheSoftwareLineAloneAndWithoutALayoutNothingIsDone) {
  std::string header, footer;
  EXPECT_EQ(print_footer_text(nullptr, header, footer), 1);
  // Without a caption the line break goes too; otherwise the footer would begin with an empty
  // line.
  EXPECT_EQ(footer, FooterLine);

  recording_layout layout;
  EXPECT_EQ(print_footer_text_old(&layout, nullptr), 1);
  EXPECT_EQ(layout.calls.back(), std::string("footer ") + FooterLine + " flag 1");
  // A null layout is answered with 0, while a missing caption still counts as success with 1.
  EXPECT_EQ(print_footer_text_old(nullptr, "Statistik"), 0);
}

} // namespace
