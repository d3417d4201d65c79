#pragma once
// Helpers of the scan tests: a relay that holds its probe until the test lets it go, and the
// stored current identifiers.

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "scan/tests/fake_bus.h"

#include <array>
#include <future>
#include <optional>

// Makes the relay on slot hold every probe of it until release(); wait_reached() returns once
// the scan is held there.
class held_slot {
public:
  held_slot(fake_bus& bus, int held) : m_released(m_release.get_future().share()) {
    bus.on_probe([this, held](int slot) {
      if (slot != held)
        return;
      m_reached.set_value();
      m_released.wait();
    });
  }
  void wait_reached() { m_reached.get_future().wait(); }
  void release() { m_release.set_value(); }

private:
  std::promise<void> m_reached;
  std::promise<void> m_release;
  std::shared_future<void> m_released;
};

// A number stored under the Prefs key; nothing when it is missing.
inline std::optional<int> stored_number(const char* name) {
  CRegistry registry;
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path))
    return std::nullopt;
  int value = 0;
  const bool read = registry.Read(name, value);
  registry.Close();
  return read ? std::optional(value) : std::nullopt;
}

// The four current identifiers as stored, in their order; a missing one is -1.
inline std::array<int, 4> stored_ids() {
  std::array<int, 4> ids{};
  const char* names[] = {prefs::kuv_transmit, prefs::kuv_receive, prefs::ffs_transmit, prefs::ffs_receive};
  for (size_t i = 0; i < ids.size(); ++i)
    ids[i] = stored_number(names[i]).value_or(-1);
  return ids;
}
