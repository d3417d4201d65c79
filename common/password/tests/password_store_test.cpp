/*
 * Checks the password rules from the bottom up: the checksum itself, the wiping buffer, the
 * comparison with the stored value, and the condition for a password change. The PasswordStore
 * cases go through the registry, while the others work on values alone. Forged passwords with a
 * chosen checksum reach the edge values 0 and 0xFFFFFFFF, which a missing value could be mistaken
 * for.
 */
#include "common/password/c_password_store.h"
#include "common/password/c_secret_text.h"
#include "common/password/tests/password_test_support.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <string>

namespace {

using PasswordStore = zov::test_support::RegistryFolderTest;

// A typed password (UTF-8).
struct secret : c_secret_text {
  // The result of assign_utf8 is dropped on purpose: an overlong text yields an empty secret with
  // too_long() set, the state the length tests need.
  explicit secret(std::string_view text) { assign_utf8(text); }
};

TEST(PasswordChecksum, IsTheUnfinishedCrc32OfTheWindows1252Bytes) {
  EXPECT_EQ(password::checksum_of_bytes(""), 0xFFFFFFFFu) << "no byte processed";
  EXPECT_EQ(password::checksum_of_bytes("123456789"), 0x340BC6D9u) << "CRC-32/JAMCRC check value";
  EXPECT_EQ(password::checksum(secret("123456789")), 0x340BC6D9u);
  // The two UTF-8 bytes C3 A4 must become the single byte E4 before the checksum is taken.
  EXPECT_EQ(password::checksum(secret("P\xC3\xA4sswort")), password::checksum_of_bytes("P\xE4sswort"))
      << "one byte per character";
  EXPECT_NE(password::checksum(secret("geheim")), password::checksum(secret("Geheim")));
}

TEST(PasswordChecksum, ForgedPasswordsHaveTheirChecksum) {
  // password_with_checksum() returns an empty text when no prefix works, hence the assertion
  // before the comparison.
  for (uint32_t target : {0u, 0x12345678u, 0xFFFFFFFFu}) {
    const std::string text = password_test::password_with_checksum(target);
    ASSERT_FALSE(text.empty()) << target;
    EXPECT_EQ(password::checksum(secret(text)), target);
  }
}

TEST(SecretText, KeepsAtMost255BytesAndWipesItsBuffer) {
  c_secret_text text;
  EXPECT_TRUE(text.assign(std::string(255, 'x')));
  EXPECT_EQ(text.view().size(), 255u);
  // Refused right after a text that fitted: the 255 bytes taken before must be gone too, not left
  // in place.
  EXPECT_FALSE(text.assign(std::string(256, 'x')));
  EXPECT_TRUE(text.too_long());
  EXPECT_TRUE(text.empty());

  std::string umlauts;
  for (int i = 0; i < 255; ++i)
    umlauts += "\xC3\xA4";
  EXPECT_TRUE(text.assign_utf8(umlauts)) << "255 characters, 510 UTF-8 bytes";
  EXPECT_EQ(text.view(), std::string(255, '\xE4'));
  // One more character makes 256 bytes after conversion; the limit counts converted bytes, not the
  // UTF-8 length.
  EXPECT_FALSE(text.assign_utf8(umlauts + "x"));

  ASSERT_TRUE(text.assign("geheim"));
  // The pointer stays valid after clear() because the buffer is an array inside the object, so the
  // wiped bytes can be read back.
  const char* bytes = text.view().data();
  text.clear();
  EXPECT_TRUE(text.empty());
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(bytes[i], 0) << i;
}

TEST_F(PasswordStore, CheckComparesWithTheStoredChecksum) {
  ASSERT_TRUE(password::write_stored(password::checksum_of_bytes("Relais-2024")));
  CRegistry registry;
  ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, prefs::password_key_path));
  unsigned long stored = 0;
  ASSERT_TRUE(registry.Read(prefs::password, stored));
  EXPECT_EQ(registry.LastValueType(), int32_t(zov::REG_DWORD));
  EXPECT_EQ(stored, password::checksum_of_bytes("Relais-2024"));

  struct Case {
    const char* typed;
    bool right;
  };
  // The wrong entries differ in case, by a trailing blank, by being empty and by being only the
  // beginning of the password.
  for (const Case& c : {Case{"Relais-2024", true}, Case{"relais-2024", false}, Case{"Relais-2024 ", false},
                        Case{"", false}, Case{"Relais", false}})
    EXPECT_EQ(password::check(secret(c.typed)), c.right) << '"' << c.typed << '"';
}

// No byte processed leaves the CRC at its start value 0xFFFFFFFF, so an empty text matches that
// stored number; matches() itself does not refuse empty texts.
TEST_F(PasswordStore, EmptyPasswordMatchesOnlyTheStartValue) {
  ASSERT_TRUE(password::write_stored(0xFFFFFFFFu));
  EXPECT_TRUE(password::check(secret("")));
}

TEST_F(PasswordStore, MissingValueRefusesEveryPasswordAndOnlyTheKeyIsCreated) {
  EXPECT_FALSE(password::check(secret(password_test::password_with_checksum(0)))) << "not taken as 0";
  EXPECT_FALSE(password::check(secret(""))) << "not taken as the start value";
  EXPECT_FALSE(password::read_stored());
  CRegistry registry;
  // The checks above have already run OpenOrCreate on this key, so its existence here is their
  // side effect.
  EXPECT_TRUE(registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::password_key_path)) << "the key is created";
  EXPECT_FALSE(registry.VerifyValue(prefs::password));
}

TEST_F(PasswordStore, OverlongPasswordIsNeverRight) {
  const std::string text(300, 'a');
  // The true checksum of all 300 characters is stored, so only the length can be the reason for
  // refusal.
  ASSERT_TRUE(password::write_stored(password::checksum_of_bytes(text)));
  EXPECT_FALSE(password::check(secret(text)));
}

TEST(PasswordChange, OkFollowsTheRule) {
  const uint32_t stored = password::checksum_of_bytes("alt");
  struct Case {
    const char* old_password;
    const char* new_password;
    const char* repetition;
    std::optional<uint32_t> stored;
    bool allowed;
  };
  const Case cases[] = {
      {"alt", "neu", "neu", stored, true},
      {"alt", "neu", "Neu", stored, false},     // repetition differs in case
      {"alt", "neu", "neu ", stored, false},    // nothing is trimmed
      {"Alt", "neu", "neu", stored, false},     // wrong old password
      {"", "neu", "neu", stored, false},        // empty old password
      {"alt", "", "", stored, false},           // empty new password
      {"alt", "neu", "", stored, false},        // repetition missing
      {"alt", "neu", "neu", std::nullopt, false}, // no stored checksum
      {"alt", "alt", "alt", stored, true},      // the same password again is allowed
  };
  // The stored checksum is passed in, so these cases need no registry.
  for (const Case& c : cases)
    EXPECT_EQ(password::change_allowed(secret(c.old_password), secret(c.new_password), secret(c.repetition), c.stored),
              c.allowed)
        << c.old_password << " / " << c.new_password << " / " << c.repetition;

  // The same old password is tried against nothing stored and against a stored 0; only the second
  // may pass.
  const std::string empty_text = password_test::password_with_checksum(0);
  EXPECT_FALSE(password::change_allowed(secret(empty_text), secret("neu"), secret("neu"), std::nullopt))
      << "a missing value is not taken as 0";
  EXPECT_TRUE(password::change_allowed(secret(empty_text), secret("neu"), secret("neu"), 0u));
  const std::string overlong(256, 'n');
  // The old password is right and both overlong texts have equal, empty views, so equality alone
  // would not refuse them.
  EXPECT_FALSE(password::change_allowed(secret("alt"), secret(overlong), secret(overlong), stored));
}

} // namespace
