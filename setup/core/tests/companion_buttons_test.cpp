// The installation's switch of the companion buttons: on where both companion programs lie
// in the program folder and the store holds no "Kelvara" yet; a stored value is never
// changed; as the first-run program does it before the main program starts.

#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/test_support.h"
#include "setup/core/companion_buttons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using brenlow::companion_buttons;

class CompanionButtons : public zov::test_support::RegistryFolderTest {
protected:
  // A program folder holding these files, each a program unless named "name:plain".
  std::string folder_with(const std::vector<std::string>& files) {
    const std::string folder = m_programs.path() + "/" + std::to_string(++m_folders);
    std::filesystem::create_directories(folder);
    for (const std::string& file : files) {
      const bool plain = file.ends_with(":plain");
      const std::string path = folder + "/" + file.substr(0, plain ? file.size() - 6 : file.size());
      write_text(path, "#!/bin/sh\n");
      if (!plain)
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    return folder;
  }
  static void store_kelvara(unsigned long value) {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    ASSERT_EQ(registry.Write(prefs::kelvara, value), 0);
  }
  // "Kelvara" as it stands; nothing when missing.
  static std::optional<unsigned long> kelvara() {
    CRegistry registry;
    unsigned long value = 0;
    if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(prefs::kelvara, value))
      return std::nullopt;
    return value;
  }

  zov::test::TempFolder m_programs;
  int m_folders = 0;
};

TEST_F(CompanionButtons, SwitchedOnOnlyWhereBothProgramsLieAndNoChoiceIsStored) {
  const struct {
    const char* name;
    std::vector<std::string> files;
    std::optional<unsigned long> stored;
    companion_buttons expected;
    std::optional<unsigned long> after;
  } cases[] = {
      {"both programs, nothing stored", {"Kelvara", "Pentrix", "Halvane"}, std::nullopt, companion_buttons::switched_on, 1},
      {"the user switched them off", {"Kelvara", "Pentrix"}, 0, companion_buttons::kept, 0},
      {"another value stays", {"Kelvara", "Pentrix"}, 7, companion_buttons::kept, 7},
      {"no diagram editor", {"Kelvara"}, std::nullopt, companion_buttons::not_installed, std::nullopt},
      {"no record viewer", {"Pentrix"}, std::nullopt, companion_buttons::not_installed, std::nullopt},
      {"a viewer that is no program", {"Kelvara:plain", "Pentrix"}, std::nullopt, companion_buttons::not_installed,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_folder();
    if (c.stored)
      store_kelvara(*c.stored);
    EXPECT_EQ(brenlow::enable_companion_buttons(folder_with(c.files)), c.expected);
    EXPECT_EQ(kelvara(), c.after);
    EXPECT_EQ(c_prefs().is_kelvara_enabled(), c.after.value_or(0) != 0 ? 1 : 0) << "what the main frame reads";
  }
  make_folder();
  EXPECT_EQ(brenlow::enable_companion_buttons(""), companion_buttons::not_installed);
  EXPECT_EQ(kelvara(), std::nullopt);
}

// The first-run program switches them on in its program folder, once, whatever the
// password step answers, and leaves a stored choice alone.
TEST_F(CompanionButtons, TheFirstRunProgramSwitchesThemOnBesideTheMainProgram) {
  const auto run = [] {
    return zov::test_support::wait_child(zov::test_support::start_child([] {
      ::execl(ZOV_FIRST_RUN_PATH, ZOV_FIRST_RUN_PATH, static_cast<char*>(nullptr));
      return 127;
    }));
  };
  const std::string installed = folder_with({"Kelvara", "Pentrix"});
  zov::test::ScopedEnv program_folder("ZOV_PROGRAM_DIR", installed);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(kelvara(), 1u);
  store_kelvara(0);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(kelvara(), 0u) << "the user's choice stays";

  make_folder();
  zov::test::ScopedEnv bare_folder("ZOV_PROGRAM_DIR", folder_with({"Kelvara"}));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(kelvara(), std::nullopt);
}

} // namespace
