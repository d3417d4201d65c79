// The set-up tool's writes: the checksum in the form the main program checks (the unfinished
// CRC-32, here the published CRC-32 of the same bytes inverted), the language and the
// installation folder; and the rule that offers OK.

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "setup/core/first_password.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zov::test_support::RegistryFolderTest;

TEST(FirstPassword, OkIsOfferedForAnEqualRepetitionOfAPasswordThatFits) {
  // 255 characters is the longest password accepted; 256 are refused even when repeated exactly.
  // Two empty fields are equal as well, yet give no OK.
  const std::string longest(255, 'x');
  const std::string too_long(256, 'x');
  const struct {
    std::string password, repetition;
    bool enabled;
  } cases[] = {
      {"geheim", "geheim", true},   {"geheim", "geheiM", false}, {"geheim", "geheix", false},
      {"geheim", "geheim ", false}, {"geheim", "", false},       {"", "", false},
      {longest, longest, true},     {too_long, too_long, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password.substr(0, 20) + " / " + c.repetition.substr(0, 20));
    EXPECT_EQ(brenlow::ok_enabled(c.password, c.repetition), c.enabled);
  }
}

class FirstPasswordStore : public RegistryFolderTest {
protected:
  // EXPECT rather than ASSERT, which cannot leave a function that returns a value.
  static unsigned long stored_pwd() {
    CRegistry registry;
    unsigned long value = 0;
    EXPECT_TRUE(registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::password_key_path));
    EXPECT_TRUE(registry.Read(prefs::password, value));
    return value;
  }
  static std::string stored_pref(const char* name) {
    CRegistry registry;
    // Stays as the answer when the key does not exist, so a comparison fails with a readable text.
    CString text = "<missing>";
    if (registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path))
      registry.Read(name, text);
    return text;
  }
};

TEST_F(FirstPasswordStore, ThePasswordIsStoredAsItsChecksumBesideTheLanguage) {
  const auto stored = brenlow::store_first_password("geheim", "DEUTSCH");
  EXPECT_TRUE(stored.password);
  EXPECT_TRUE(stored.language);
  // The published CRC-32 ends with an inversion that the stored form leaves out: ~0xC2537D50 is
  // 0x3DAC82AF. It is computed in 32 bits, so widening to unsigned long adds only zero bits.
  EXPECT_EQ(stored_pwd(), ~0xC2537D50u);
  EXPECT_EQ(stored_pref(prefs::language), "DEUTSCH");
  EXPECT_EQ(read_text(local_machine_file()).find("geheim"), std::string::npos) << "never the password itself";
}

TEST_F(FirstPasswordStore, FailedWritesAreEachReported) {
  // A plain file stands where the store's parent folder would be, so no folder can be made below
  // it, not even by root.
  const std::string blocked = m_folder + "/a-file";
  write_text(blocked, "not a folder");
  ::setenv("ZOV_REGISTRY", (blocked + "/store").c_str(), 1);
  const auto stored = brenlow::store_first_password("geheim", "ENG");
  EXPECT_FALSE(stored.password);
  EXPECT_FALSE(stored.language);
  EXPECT_FALSE(brenlow::store_installation_folder("/opt/kuv/"));
}

TEST_F(FirstPasswordStore, TheInstallationFolderEndsInTheSeparator) {
  // The separator is added without a look at the last character, which is why "/" becomes "//".
  EXPECT_EQ(brenlow::installation_folder_text("/opt/kuv/bin"), "/opt/kuv/bin/");
  EXPECT_EQ(brenlow::installation_folder_text("/"), "//") << "the root folder ends in two";
  ASSERT_TRUE(brenlow::store_installation_folder("/opt/kuv/bin/"));
  EXPECT_EQ(stored_pref(prefs::current_path), "/opt/kuv/bin/");
}

TEST(FirstPassword, OnlyTextOfWindows1252CharactersFits) {
  // The euro, trade mark and S-caron signs lie above U+00FF but have a Windows-1252 byte; a typed
  // '?' is an ordinary character.
  for (const char* fits : {"", "geheim", "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF", "\u20AC\u2122\u0160", "?mega"})
    EXPECT_TRUE(brenlow::fits_windows_1252(fits)) << fits;
  // Broken UTF-8 is refused too: 0xFF occurs in no sequence, and 0xC3 lacks its second byte. The
  // literal is split because "\xFFb" would read the b as a hex digit.
  for (const char* refused : {"\u03A9mega", "\u0100", "\U0001F600", "a\xFF" "b", "\xC3"})
    EXPECT_FALSE(brenlow::fits_windows_1252(refused)) << refused;
}

} // namespace
