#pragma once
// The switchgear texts inside a symbol: the label (a text child whose object name begins with
// "SWG") carries the configuration and its status, the insertion point (a line child
// captioned "INSERT_POINT") the switchgear number, the power output code and the interlocking
// codes. These functions read and write those texts; the model (c_ext_data_model.h) applies
// them to the drawing.

#include "editor/draw/shape.h"
#include "interfaces/device_library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentrix {

inline constexpr std::uint32_t unconfigured_colour = 0x420EFF; // red: still to be configured
inline constexpr std::string_view interlock_reset_name = "ILOCK-CONDITION";

std::string trim_blanks(std::string_view text);
bool equal_no_case(std::string_view a, std::string_view b);

bool is_switchgear_label(const draw::Shape& shape);
// The switchgear labels among the symbol's children, in order (none for other shapes).
std::vector<draw::Shape*> switchgear_labels(draw::Shape& symbol);
draw::Shape* first_label(draw::Shape& symbol);
// The symbol's insertion point, or null.
draw::Shape* insertion_point(draw::Shape& symbol);
// Whether the shapes may be grouped into one: not when one of them is or holds a switchgear
// symbol, whose label and insertion point must stay the symbol's own at the top level.
bool may_group(const std::vector<draw::Shape*>& shapes);
// The insertion point's object name; empty when there is none.
std::string GetInsertPointName(draw::Shape& symbol);

// Puts status into the configuration text name: -1 nothing changed (no "#", or status 2
// would fall to 1), 0 the status was added, 1 the status was replaced (or kept at 3 where 2
// was asked).
int SetSwgConfigStatus(std::string& name, int status);

// The insertion point's new name from the configuration text config and its current name:
// take_codes true takes the codes that config carries, false keeps the current ones; a
// current name without codes (or "ILOCK-CONDITION") gets codes of zeros. Nothing when config
// holds no "#".
std::optional<std::string> insertion_point_text(std::string_view config, std::string_view current, bool take_codes);
// Writes the symbol's insertion point from config; answers it, or null when nothing was written.
draw::Shape* SetInsertPointName(draw::Shape& symbol, std::string_view config, bool take_codes);
// The font colour of every text child of the symbol (and of the symbol's group font).
void SetSwgTextColour(draw::Shape& symbol, std::uint32_t colour);

// The codes of switchgear n as the insertion point carries them: "$ON", 25 codes, "$OFF",
// 25 codes, two digits each; empty when n is not 1..5.
std::string codes_text(const dt_binfile_logic& matrix, int n);
// Fills the block of the switchgear that the insertion-point name belongs to; false when its
// first character is not a switchgear number 1..5.
bool gather_insertion_point(std::string_view name, dt_binfile_logic& matrix);

} // namespace pentrix
