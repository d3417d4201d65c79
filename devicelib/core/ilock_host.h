#pragma once
// What the interlocking dialogs of the device library share with the status dialog: the row
// pairs it hands over, and the two calls into the editor they make.

#include "interfaces/device_library.h"

#include <array>
#include <string>

namespace devicelib {

// One switchgear row as the status dialog hands it on: its number (0 = none) and whether it
// wants interlocking conditions.
struct RowPair {
  int number = 0;
  int wanted = 1;
  friend bool operator==(const RowPair&, const RowPair&) = default;
};
inline constexpr int row_pair_count = 6;
using RowPairs = std::array<RowPair, row_pair_count>;

// The editor as the interlocking dialogs reach it (the library's callbacks behind it).
class IlockHost {
public:
  virtual ~IlockHost() = default;
  // Fills the matrix from the drawing; the header words stay as they are.
  virtual void get_interlocking_data(pentrix::dt_binfile_logic& matrix) = 0;
  // The display name of switchgear n (1..5); empty when the editor does not give one.
  virtual std::string select_swg_no(int n) = 0;
};

} // namespace devicelib
