/*
 * Checks how c_sw_version keeps versions per relay model in the preferences and how it compares
 * them. The storage tests go through the registry in a test folder, setting or reading single
 * values by name (prefix, "_DXN-KUV_", word) beside the class's own read and write. The comparison
 * test needs no store, since it calls only static functions.
 */
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "common/device_prefs/c_sw_version.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <string>

namespace {

using SwVersion = zov::test_support::RegistryFolderTest;

dt_sw_version v(uint16_t ss, uint16_t major, uint16_t minor, uint16_t bugfix) { return {ss, major, minor, bugfix}; }

// Reads one value past c_sw_version. 0xDEAD stands for a key that cannot be opened as well as for
// a missing value, so a test can expect absence by comparing with it.
unsigned long stored(const std::string& name) {
  CRegistry registry;
  unsigned long value = 0xDEAD;
  if (!registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(name.c_str(), value))
    return 0xDEAD;
  return value;
}

TEST_F(SwVersion, SupportedVersionsAreWrittenOverWhatWasStored) {
  // Both values differ from what is expected below (3 and 0), so the test fails if existing values
  // are kept.
  c_prefs("F5_DXN-KUV_major").write_value(9);
  c_prefs("T_DXN-KUV_bugfix").write_value(4);
  c_sw_version::write_supported_versions();

  struct Expected {
    const char* prefix;
    unsigned long ss, major, minor, bugfix;
  };
  for (const Expected& e : {Expected{"F1", 0, 2, 6, 8}, Expected{"F3", 0, 3, 0, 0}, Expected{"F5", 0, 3, 0, 0},
                            Expected{"DL", 0, 3, 0, 0}, Expected{"T", 0, 3, 0, 0}}) {
    const std::string p = e.prefix;
    EXPECT_EQ(stored(p + "_DXN-KUV_ss"), e.ss) << p;
    EXPECT_EQ(stored(p + "_DXN-KUV_major"), e.major) << p;
    EXPECT_EQ(stored(p + "_DXN-KUV_minor"), e.minor) << p;
    EXPECT_EQ(stored(p + "_DXN-KUV_bugfix"), e.bugfix) << p;
  }
  EXPECT_EQ(stored("DS_DXN-KUV_major"), 0xDEADu) << "model 5 keeps no versions";
}

TEST_F(SwVersion, ModelsWithoutValuesAreRefusedBothWays) {
  const c_sw_version versions;
  for (int model : {5, 7, 0, -1, 1000}) {
    EXPECT_EQ(versions.write(model, v(1, 2, 3, 4)), 0) << model;
    dt_sw_version version = v(9, 9, 9, 9);
    EXPECT_EQ(versions.read(model, version), 0) << model;
    // 9 * 10000 + 9 * 100 + 9 = 90909; ss is not part of this figure.
    EXPECT_EQ(c_sw_version::value(version), 90909u) << "untouched";
  }
  EXPECT_FALSE(std::filesystem::exists(local_machine_file())) << "nothing written";
}

TEST_F(SwVersion, ReadTakesLowWordsAndLeavesMissingWordsAlone) {
  const c_sw_version versions;
  // 0x10003 has the low word 3. ss and bugfix are not stored, so they must keep the 7 they start
  // with.
  c_prefs("F3_DXN-KUV_major").write_value(0x10003);
  c_prefs("F3_DXN-KUV_minor").write_value(2);
  dt_sw_version version = v(7, 7, 7, 7);
  EXPECT_EQ(versions.read(2, version), 1);
  EXPECT_EQ(version.ss, 7) << "missing";
  EXPECT_EQ(version.major, 3) << "low 16 bits";
  EXPECT_EQ(version.minor, 2);
  EXPECT_EQ(version.bugfix, 7) << "missing";

  ASSERT_EQ(versions.write(6, v(1, 3, 0, 12)), 1);
  dt_sw_version t{};
  ASSERT_EQ(versions.read(6, t), 1);
  // 3 * 10000 + 0 * 100 + 12 = 30012. ss does not show in the value, so it is checked separately.
  EXPECT_EQ(c_sw_version::value(t), 30012u);
  EXPECT_EQ(t.ss, 1);
}

TEST(SwVersionCompare, SsIsIgnoredAndBugfixCounts) {
  struct Case {
    dt_sw_version a, b;
    int at_least, equal, greater;
  };
  // The values compared are 30000 with 30000, 20608 with 20609 and the reverse, 30000 with 29999,
  // and the largest possible value with 0.
  for (const Case& c : {Case{v(0, 3, 0, 0), v(7, 3, 0, 0), 1, 1, 0},
                        Case{v(0, 2, 6, 8), v(0, 2, 6, 9), 0, 0, 0},
                        Case{v(0, 2, 6, 9), v(0, 2, 6, 8), 1, 0, 1},
                        Case{v(0, 3, 0, 0), v(0, 2, 99, 99), 1, 0, 1},
                        Case{v(0, 65535, 65535, 65535), v(0, 0, 0, 0), 1, 0, 1}}) {
    EXPECT_EQ(c_sw_version::is_at_least(c.a, c.b), c.at_least);
    EXPECT_EQ(c_sw_version::is_equal(c.a, c.b), c.equal);
    EXPECT_EQ(c_sw_version::is_greater(c.a, c.b), c.greater);
  }
  // The sum is 661969035, which fits in 32 bits even with all words at their maximum.
  EXPECT_EQ(c_sw_version::value(v(0, 65535, 65535, 65535)), 65535u * 10000u + 65535u * 100u + 65535u) << "no overflow";
}

TEST_F(SwVersion, AStoreThatCannotBeOpenedIsNeitherWrittenNorReadAsSuccess) {
  const std::string not_a_folder = m_folder + "/store-is-a-file";
  write_text(not_a_folder, "");
  ::setenv("ZOV_REGISTRY", not_a_folder.c_str(), 1); // the key can be neither opened nor made
  const c_sw_version versions;
  EXPECT_EQ(versions.write(6, v(1, 3, 0, 12)), 0);
  dt_sw_version version = v(7, 7, 7, 7);
  EXPECT_EQ(versions.read(6, version), 0);
  EXPECT_EQ(c_sw_version::value(version), 70707u) << "untouched";
}

} // namespace
