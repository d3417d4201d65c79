/*
 * Chooses the commands of the drawing's context menu from the kinds of the selected shapes. It
 * yields only command ids, with 0 between groups; the frame turns them into menu entries. The
 * selection holds ids, so each one is looked up in the model, and one that is not found counts as
 * no match.
 */
#include "editor/app/context_menu.h"

#include "editor/model/switchgear.h"
#include "editor/view/pentrix_ids.h"

#include <algorithm>

namespace pentrix {
namespace {

// Must hold each non-zero id that context_menu_commands can return; a command added there belongs
// here too.
constexpr unsigned menu_ids[] = {cmd::edit_cut,        cmd::edit_copy,         cmd::edit_paste,
                                 cmd::edit_clear,      cmd::rotate_left,       cmd::rotate_right,
                                 cmd::port_properties, cmd::switchgear_status, cmd::view_interlocking,
                                 cmd::edit_select_all};

// A composite counts as a switchgear symbol only if it has a label, so plain groups do not bring
// up the device commands.
bool selects_switchgear(draw::DrawModel& model, const view_rules::Selection& selection) {
  return std::any_of(selection.begin(), selection.end(), [&model](draw::ShapeId id) {
    draw::Shape* shape = model.find(id);
    return shape && shape->kind() == draw::ShapeKind::composite && first_label(*shape);
  });
}

} // namespace

std::span<const unsigned> context_menu_command_ids() { return menu_ids; }

view_rules::Selection selected_ports(const draw::DrawModel& model, const view_rules::Selection& selection) {
  view_rules::Selection ports;
  for (draw::ShapeId id : selection)
    if (const draw::Shape* shape = model.find(id); shape && shape->kind() == draw::ShapeKind::port)
      ports.push_back(id);
  return ports;
}

std::vector<unsigned> context_menu_commands(draw::DrawModel& model, const view_rules::Selection& selection) {
  if (selection.empty())
    return {cmd::edit_paste, 0, cmd::edit_select_all};
  std::vector<unsigned> commands = {cmd::edit_cut,   cmd::edit_copy, cmd::edit_paste,  cmd::edit_clear, 0,
                                    cmd::rotate_left, cmd::rotate_right};
  // Each optional group brings its own leading separator, so the menu never ends in one. A mixed
  // selection gets both groups, ports first.
  if (!selected_ports(model, selection).empty())
    commands.insert(commands.end(), {0, cmd::port_properties});
  if (selects_switchgear(model, selection))
    commands.insert(commands.end(), {0, cmd::switchgear_status, cmd::view_interlocking});
  return commands;
}

} // namespace pentrix
