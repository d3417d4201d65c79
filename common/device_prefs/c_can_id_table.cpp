/*
 * Builds the fixed table of CAN identifiers and links it to the registry: store writes one row as
 * the current values, find_current reads them back and searches the table for them. Both walk
 * can_id_values, which ties each value name to a row field.
 */
#include "common/device_prefs/c_can_id_table.h"

#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/ui_port.h"

namespace {

// Rows 3 to 14 follow one rule; the first two and the last two do not.
std::array<c_can_id_row, c_can_id_table::RowCount> make_rows() {
  std::array<c_can_id_row, c_can_id_table::RowCount> rows{};
  rows[0] = {606, 607, 602, 603};
  rows[1] = {626, 627, 624, 625};
  for (int i = 0; i < 12; ++i) {
    // Each step adds 15: i = 0 gives base 712 and row {714, 715, 712, 713}, i = 11 gives base 877
    // and row {879, 880, 877, 878}.
    const auto base = uint16_t(712 + 15 * i);
    rows[2 + i] = {uint16_t(base + 2), uint16_t(base + 3), base, uint16_t(base + 1)};
  }
  rows[14] = {967, 968, 965, 966};
  rows[15] = {982, 983, 980, 981};
  return rows;
}

} // namespace

// The order matters beyond writing: find_current takes entry 0 as the KUV transmit identifier.
const c_can_id_value can_id_values[4] = {
    {prefs::kuv_transmit, &c_can_id_row::kuv_transmit, prefs::kuv_transmit_default,
     "Failed to set Reg - KUV_transmit_id!"},
    {prefs::kuv_receive, &c_can_id_row::kuv_receive, prefs::kuv_receive_default,
     "Failed to set Reg - KUV_receive_id!"},
    {prefs::ffs_transmit, &c_can_id_row::ffs_transmit, prefs::ffs_transmit_default,
     "Failed to set Reg - FFS_transmit_id!"},
    {prefs::ffs_receive, &c_can_id_row::ffs_receive, prefs::ffs_receive_default,
     "Failed to set Reg - FFS_receive_id!"},
};

c_can_id_table::c_can_id_table() : m_rows(make_rows()) {}

c_can_id_table::~c_can_id_table() = default;

// Falls back to the first row, whereas store refuses the same index.
const c_can_id_row& c_can_id_table::row(int index) const {
  return index >= 0 && index < RowCount ? m_rows[std::size_t(index)] : m_rows[0];
}

int c_can_id_table::store(int index) const {
  if (index < 0 || index >= RowCount)
    return 0;
  const c_can_id_row& chosen = m_rows[std::size_t(index)];
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  for (const c_can_id_value& v : can_id_values) {
    if (!registry.Write(v.name, int(chosen.*v.field))) {
      // Closed before the message, so the key is not held open while the box waits. Values written
      // before the failure stay.
      registry.Close();
      zov::message_box(v.failure, "", zov::mb::Ok);
      return 0;
    }
  }
  registry.Close();
  return 1;
}

int c_can_id_table::find_current() const {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path))
    return 0;
  registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path);
  unsigned long current[4] = {};
  bool complete = true;
  for (int i = 0; i < 4; ++i)
    complete = registry.Read(can_id_values[i].name, current[i]) && complete;
  registry.Close();
  if (!complete)
    return 0;
  // Only this identifier is compared; the other three just have to exist. A stored 714 matches
  // index 2 and answers 3, which leaves 0 free for "none".
  const auto transmit = uint16_t(current[0] & 0xFFFF);
  for (int i = 0; i < RowCount; ++i)
    if (m_rows[std::size_t(i)].kuv_transmit == transmit)
      return i + 1;
  return 0;
}
