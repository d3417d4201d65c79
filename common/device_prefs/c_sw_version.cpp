/*
 * Keeps a software version per device model in the registry, one value per version word, and
 * compares versions. A value's name is the model's prefix followed by the word's suffix, so write
 * and read share model_prefix and Words and must agree on both. The comparisons all go through
 * value(), which folds a version into one number.
 */
#include "common/device_prefs/c_sw_version.h"

#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"

#include <string>

namespace {

// The value-name prefix of each model code; null where the model keeps no versions.
const char* model_prefix(int model) {
  // A null prefix makes write and read answer 0 before the registry is touched; code 5 is such a
  // gap.
  switch (model) {
  case 1: return "F1";
  case 2: return "F3";
  case 3: return "F5";
  case 4: return "DL";
  case 6: return "T";
  default: return nullptr;
  }
}

struct word_value {
  const char* suffix;
  uint16_t dt_sw_version::*word;
};

// Member pointers let one loop serve all four words.
constexpr word_value Words[] = {
    {prefs::sw_version_ss, &dt_sw_version::ss},
    {prefs::sw_version_major, &dt_sw_version::major},
    {prefs::sw_version_minor, &dt_sw_version::minor},
    {prefs::sw_version_bugfix, &dt_sw_version::bugfix},
};

} // namespace

c_sw_version::~c_sw_version() = default;

int c_sw_version::write(int model, dt_sw_version version) const {
  const char* prefix = model_prefix(model);
  if (!prefix)
    return 0;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
    return 0; // nothing can be written
  for (const word_value& w : Words)
    registry.Write((std::string(prefix) + w.suffix).c_str(), int(version.*w.word));
  registry.Close();
  return 1;
}

int c_sw_version::read(int model, dt_sw_version& version) const {
  const char* prefix = model_prefix(model);
  if (!prefix)
    return 0;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
    return 0; // no version is known, which is not the same as every word missing
  // A missing word leaves the caller's value as it was, so fill version beforehand; stored()
  // starts from zeros.
  for (const word_value& w : Words) {
    unsigned long stored = 0;
    if (registry.Read((std::string(prefix) + w.suffix).c_str(), stored))
      version.*w.word = uint16_t(stored & 0xFFFF);
  }
  registry.Close();
  return 1;
}

// Nothing means an unknown model or a key that did not open; missing words still give a version,
// with zeros in their place.
std::optional<dt_sw_version> c_sw_version::stored(int model) const {
  dt_sw_version version{};
  if (!read(model, version))
    return std::nullopt;
  return version;
}

bool c_sw_version::supports(const std::optional<dt_sw_version>& stored, dt_sw_version device) {
  if (!stored)
    return false;
  // A device's bugfix never counts against it: stored 2.6.0 supports device 2.6.8, as both give
  // 20600, but not 2.7.0 (20700).
  device.bugfix = 0;
  return is_at_least(*stored, device) != 0;
}

// Major 2, minor 6, bugfix 8 gives 20608. ss takes no part, so versions that differ only there are
// equal. Minor and bugfix must stay below 100 to keep to their own digits. The largest 16-bit
// words still fit 32 bits.
uint32_t c_sw_version::value(dt_sw_version version) {
  return uint32_t(version.major) * 10000u + uint32_t(version.minor) * 100u + version.bugfix;
}

int c_sw_version::is_at_least(dt_sw_version a, dt_sw_version b) { return value(a) >= value(b) ? 1 : 0; }
int c_sw_version::is_equal(dt_sw_version a, dt_sw_version b) { return value(a) == value(b) ? 1 : 0; }
int c_sw_version::is_greater(dt_sw_version a, dt_sw_version b) { return value(a) > value(b) ? 1 : 0; }

// The codes here are the ones model_prefix knows; a model added there needs its version written
// here too.
void c_sw_version::write_supported_versions() {
  const c_sw_version versions;
  versions.write(1, {0, 2, 6, 8});
  for (int model : {2, 3, 4, 6})
    versions.write(model, {0, 3, 0, 0});
}
