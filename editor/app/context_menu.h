#pragma once
// The drawing's context menu: the commands for what a right click selected. A shape offers
// cut, copy, paste, delete and the turns; ports add their properties, switchgear symbols the
// device library's dialogs; a click beside every shape offers paste and select all.

#include "editor/draw/draw_model.h"
#include "editor/model/view_rules.h"

#include <span>
#include <vector>

namespace pentrix {

/// The menu's commands (0: a separator).
std::vector<unsigned> context_menu_commands(draw::DrawModel& model, const view_rules::Selection& selection);

/// Every command the menu may show.
std::span<const unsigned> context_menu_command_ids();

/// The ports among the selected shapes.
view_rules::Selection selected_ports(const draw::DrawModel& model, const view_rules::Selection& selection);

} // namespace pentrix
