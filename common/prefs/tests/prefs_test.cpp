/*
 * Runs c_prefs and c_locale_language against a registry under m_folder and checks the result from
 * both sides: through the classes themselves and through CRegistry, which reads or plants the raw
 * values. Message boxes land in m_ui, where the tests count them. The cases share the fixture
 * only, so each builds the values it needs.
 */
#include "common/prefs/c_locale_language.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/registry/tests/registry_test_folder.h"

namespace {

class Prefs : public zov::test_support::RegistryFolderWithPortTest {
protected:
  static bool prefs_key_exists() {
    CRegistry registry;
    return registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path) == 1;
  }

  // A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
  static void write_pref_text(const char* name, const char* text) {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    ASSERT_TRUE(registry.Write(name, text));
  }
};

TEST_F(Prefs, ObjectWithoutNameLeavesTheRegistryAlone) {
  const c_prefs nameless;
  int value = 5;
  EXPECT_EQ(nameless.read_value(value), 0);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(nameless.write_value(1), 0);
  EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

TEST_F(Prefs, NamedValueIsADwordUnderThePrefsKey) {
  int value = -1;
  EXPECT_EQ(c_prefs(prefs::kuv_buttons_nr).read_value(value), 0);
  EXPECT_EQ(value, -1) << "the caller keeps its default";

  EXPECT_EQ(c_prefs(prefs::kuv_transmit).write_value(606), 1);
  // The spellings here and in the raw read below differ in case alone, yet both must find the
  // value.
  EXPECT_EQ(c_prefs("kuv_transmit").read_value(value), 1);
  EXPECT_EQ(value, 606);

  CRegistry registry;
  ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, "Software\\ZOV\\Halvane\\Prefs"));
  int stored = 0;
  EXPECT_EQ(registry.Read("KUV_Transmit", stored), 1);
  EXPECT_EQ(registry.LastValueType(), int32_t(zov::REG_DWORD));
  EXPECT_EQ(stored, 606);
}

TEST_F(Prefs, PredefinedDirIsWrittenWithItsDefaultWhenMissing) {
  EXPECT_EQ(c_prefs().get_predefined_dir(), "C:\\Data_Halvane");
  CRegistry registry;
  ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path));
  CString stored;
  EXPECT_EQ(registry.Read("Vordefinierte_Dir", stored), 1);
  EXPECT_EQ(stored, "C:\\Data_Halvane");

  // A stored text now wins over the default, whatever name the object was given.
  ASSERT_TRUE(registry.Write("Vordefinierte_Dir", "D:\\Relays\\Data"));
  EXPECT_EQ(c_prefs("any name").get_predefined_dir(), "D:\\Relays\\Data");
  std::string folder;
  EXPECT_TRUE(c_prefs().read_predefined_dir(folder));
  EXPECT_EQ(folder, "D:\\Relays\\Data");
  EXPECT_TRUE(m_ui.boxes().empty());
}

TEST_F(Prefs, FailedWriteOfThePredefinedDirIsShown) {
  // A plain file stands where the registry's parent folder would have to be, so nothing can be
  // created below it and the write of the default fails.
  const std::string blocker = m_folder + "/file";
  write_text(blocker, "not a folder");
  ::setenv("ZOV_REGISTRY", (blocker + "/registry").c_str(), 1);

  EXPECT_EQ(c_prefs().get_predefined_dir(), "C:\\Data_Halvane");
  ASSERT_EQ(m_ui.boxes().size(), 1u);
  EXPECT_EQ(m_ui.boxes()[0].text, "Failed to set Reg - vorDefDir!");
  EXPECT_EQ(m_ui.boxes()[0].flags & zov::mb::ButtonMask, zov::mb::Ok);

  // Nothing was stored the first time, so the default is tried again and a second box appears.
  std::string folder;
  EXPECT_FALSE(c_prefs().read_predefined_dir(folder)) << "the failure is told to the caller";
  EXPECT_EQ(folder, "C:\\Data_Halvane");
  EXPECT_EQ(m_ui.boxes().size(), 2u);
}

TEST_F(Prefs, KelvaraSwitch) {
  const c_prefs prefs;
  EXPECT_EQ(prefs.is_kelvara_enabled(), 0) << "missing";
  // Any non-zero number counts as on, so -7 reads back as 1.
  for (const auto& [stored, enabled] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{-7, 1}}) {
    ASSERT_TRUE(c_prefs(prefs::kelvara).write_value(stored));
    EXPECT_EQ(prefs.is_kelvara_enabled(), enabled) << stored;
  }
}

TEST_F(Prefs, DeveloperModeNeedsTheExactTextAndCreatesNothing) {
  const c_locale_language language;
  EXPECT_EQ(language.is_developer_mode(), 0);
  EXPECT_FALSE(prefs_key_exists());

  // Case and a trailing blank matter: only the first text switches the mode on.
  for (const auto& [text, on] : {std::pair{"xaj", 1}, std::pair{"XAJ", 0}, std::pair{"xaj ", 0}, std::pair{"", 0}}) {
    write_pref_text(prefs::developer, text);
    EXPECT_EQ(language.is_developer_mode(), on) << '"' << text << '"';
  }
}

} // namespace
