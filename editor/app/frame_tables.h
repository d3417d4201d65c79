#pragma once
// The frame's tables: the tool bars with their buttons, the menu bar with its items and
// their text numbers, the keyboard accelerators and the artwork of each command.

#include <QKeySequence>

#include <span>
#include <string>

namespace pentrix {

// A tool bar: its buttons (0: separator).
struct ToolBarTable {
  unsigned toggle;  // the command that shows and hides it
  unsigned caption; // text number
  std::span<const unsigned> normal;
  std::span<const unsigned> master;
};
std::span<const ToolBarTable> tool_bars();

// A menu item: command (0: separator), text number; a popup has a caption and items.
struct MenuItem {
  unsigned command;
  unsigned text;
};
struct MenuTable {
  unsigned caption;
  std::span<const MenuItem> items;
  // Where the tool bars' submenu stands (the index of the item it precedes), or -1.
  int toolbars_at = -1;
};
std::span<const MenuTable> menus();
std::span<const MenuItem> toolbars_menu();
unsigned toolbars_menu_caption();

struct Accelerator {
  QKeyCombination keys;
  unsigned command;
};
std::span<const Accelerator> accelerators();

// A pane of the status bar after the message pane: the text whose width it takes, and the
// lock key (a virtual key code) whose state it shows by that text, or 0.
struct StatusPaneTable {
  unsigned width_text;
  int lock_key;
};
std::span<const StatusPaneTable> status_panes();

// The artwork file of a command's button (":/pentrix_artwork/tools/..."); empty for none.
std::string command_icon(unsigned command);

} // namespace pentrix
