#pragma once
// What the interlocking grids show and store, without a window: the switchgears to choose
// from, the cell texts of a matrix block and the storing of edited texts back into it.

#include "devicelib/core/ilock_host.h"
#include "interfaces/device_library.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace devicelib {

inline constexpr int grid_terms = 5;    // rows of a grid, joined by OR
inline constexpr int grid_operands = 5; // columns of a grid, joined by AND

// The two conditions of a switchgear: for its ON and for its OFF command.
enum class Command { on, off };

// Cell (t, k) of a grid, term t and operand k counted from 0.
using CellTexts = std::array<std::array<std::string, grid_operands>, grid_terms>;

// The switchgears offered for editing and the one shown first.
struct SwitchgearChoice {
  std::vector<int> numbers; // in the order of the row pairs
  int current = 1;          // the switchgear shown first; 1 when none is offered
};

// Offers every switchgear 1..5 whose row pair wants interlocking and clears the codes of
// those whose pair does not. Switchgear 1 is shown first when it is offered, else the first
// one offered.
SwitchgearChoice choose_switchgears(const RowPairs& pairs, pentrix::dt_binfile_logic& matrix);

// The row pairs of the information sheet's configuration texts ("SWG,ConfigStatus=2,#S1SFCQ0,3"):
// a text of status 3 wants no interlocking; its switchgear is the digit after "#S" when it is
// 1..5, else 0. Texts beyond the six pairs are left out.
RowPairs pairs_of_configuration_texts(const std::vector<std::string>& texts);

// The cells of one condition of block: the names of its codes.
CellTexts cell_texts(const pentrix::dt_binfile_logic_block& block, Command command);

// Writes the code of every cell text that names a storable operand into block. A text that
// names none, or still shows the name of the word beneath it, leaves that word as it was, so
// a word the grid cannot show (above 16) survives until another operand is picked.
void store_cell_texts(pentrix::dt_binfile_logic_block& block, Command command, const CellTexts& cells);

// The switchgear a choice text ("S3") names: its last character, 1..5; 0 for anything else.
int switchgear_of_choice(std::string_view text);

} // namespace devicelib
