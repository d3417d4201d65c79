#pragma once
// c_can_id_table: the 16 CAN identifier quadruples a relay's CAN device number selects
// (device number = row position + 1), the store of a row as the current identifiers in the
// shared preferences, and the device number of the current identifiers.

#include <array>
#include <cstdint>

// One quadruple: the service channel ("KUV") and the file channel ("FFS") of a relay.
struct c_can_id_row {
  uint16_t kuv_transmit;
  uint16_t kuv_receive;
  uint16_t ffs_transmit;
  uint16_t ffs_receive;
};
static_assert(sizeof(c_can_id_row) == 8);

// The four shared preferences that hold the current identifiers, in the order they are
// written, with their defaults and the message shown when a write fails.
struct c_can_id_value {
  const char* name;
  uint16_t c_can_id_row::*field;
  int default_value;
  const char* failure;
};
extern const c_can_id_value can_id_values[4];

class c_can_id_table {
public:
  static constexpr int RowCount = 16;

  c_can_id_table();
  virtual ~c_can_id_table();

  int row_count() const { return RowCount; }
  // The row at index 0..15; the first row for any other index.
  const c_can_id_row& row(int index) const;

  // Writes row index as "KUV_Transmit", "KUV_Receive", "FFS_Transmit", "FFS_Receive", in
  // that order. At the first write that fails its message is shown and 0 answered, the
  // rest unwritten. 0, writing nothing, for an index outside 0..15.
  int store(int index) const;
  // The device number (1..16) of the row whose KUV transmit identifier equals the low 16
  // bits of "KUV_Transmit"; 0 when the Prefs key (not created here) or any of the four
  // values is missing, or no row matches.
  int find_current() const;

private:
  std::array<c_can_id_row, RowCount> m_rows;
};
