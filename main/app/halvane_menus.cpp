#include "main/app/halvane_menus.h"

#include "main/app/halvane_ids.h"
#include "main/app/halvane_pictures.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/action_container.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/main_frame.h"
#include "platform/gui/texts.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <string>

namespace halvane {

namespace {

// One entry of a menu: a command with the string id of its text, a separator (all zero) or a
// sub-menu (the sub-menu's container id; its title is the item's text).
struct menu_item {
  unsigned id;
  unsigned text;
  const char* sub_menu = nullptr;
};

constexpr menu_item Separator{0, 0};

using namespace menu_text;

constexpr menu_item SettingsMenuItems[] = {
    {cmd::Languages, Languages}, {cmd::ChangePassword, ChangePassword}, {cmd::Folders, Folders}};
constexpr menu_item CommunicationMenuItems[] = {{cmd::SerialServer, SerialServer},
                                                {cmd::Dispatcher, CommDispatcher}};
constexpr menu_item FileMenuItems[] = {
    {cmd::Connect, Connect}, {cmd::Disconnect, Disconnect}, Separator,
    {cmd::NewOffline, NewOffline}, {cmd::LoadOffline, LoadOffline}, {cmd::CloseOffline, CloseOffline}, Separator,
    {cmd::Print, Print}, {cmd::PrinterSettings, PrinterSettings}, Separator,
    {0, 0, "halvane.menu.settings"}, Separator,
    {0, 0, "halvane.menu.communication"}, Separator, {cmd::Exit, Exit}};
constexpr menu_item ParameterMenuItems[] = {
    {cmd::CopyParameters, CopyParameters}, Separator, {cmd::FeederPicture, FeederPicture}};
constexpr menu_item ViewMenuItems[] = {{cmd::ViewToolBar, ViewToolBar}};
constexpr menu_item WindowMenuItems[] = {
    {cmd::TileHorz, TileHorz},     {cmd::TileVert, TileVert}, {cmd::Cascade, Cascade},
    {cmd::NextWindow, NextWindow}, {cmd::CloseAll, CloseAll}, {cmd::SavePositions, SavePositions}};
constexpr menu_item HelpMenuItems[] = {{cmd::Info, Info}};

struct menu {
  const char* id;
  unsigned title;
  std::span<const menu_item> items;
};

constexpr menu SubMenus[] = {{"halvane.menu.settings", SettingsMenu, SettingsMenuItems},
                             {"halvane.menu.communication", CommunicationMenu, CommunicationMenuItems}};
constexpr menu MenuBar[] = {{"halvane.menu.file", FileMenu, FileMenuItems},
                            {"halvane.menu.parameter", ParameterMenu, ParameterMenuItems},
                            {"halvane.menu.view", ViewMenu, ViewMenuItems},
                            {"halvane.menu.window", WindowMenu, WindowMenuItems},
                            {"halvane.menu.help", HelpMenu, HelpMenuItems}};

constexpr char Group[] = "main";

void fill_menu(zov::gui::CommandManager& commands, zov::gui::ActionContainer& container, const menu& m) {
  container.append_group(Group);
  for (const menu_item& item : m.items) {
    if (item.sub_menu) {
      if (zov::gui::ActionContainer* sub = commands.container(item.sub_menu))
        container.add_container(*sub, Group);
    } else if (item.id == 0) {
      container.add_separator(Group);
    } else {
      container.add_command(item.id, Group);
    }
  }
}

// The texts are set on every call: a menu made for an earlier frame keeps its items, but takes
// the texts of the resources that are current now.
void set_texts(zov::gui::CommandManager& commands, zov::gui::ActionContainer& container, const menu& m) {
  container.menu()->setTitle(zov::gui::text(m.title));
  for (const menu_item& item : m.items)
    if (item.id != 0) {
      commands.load_texts(item.id); // the prompt
      commands.set_text(item.id, zov::load_string(item.text));
    }
}

zov::gui::ActionContainer& build_menu(zov::gui::CommandManager& commands, const menu& m) {
  zov::gui::ActionContainer& container = commands.create_menu(m.id, zov::load_string(m.title));
  if (container.groups().empty())
    fill_menu(commands, container, m);
  set_texts(commands, container, m);
  return container;
}

void build_tool_bar(zov::gui::CommandManager& commands, zov::gui::MainFrame& frame, int tool_bar_id) {
  const std::string id = "halvane.toolbar." + std::to_string(tool_bar_id);
  zov::gui::ActionContainer& tools = commands.create_tool_bar(id, zov::load_string(ids::ToolBarTitle));
  if (tools.groups().empty()) {
    const QImage strip = halvane_pictures::load(tool_bar_id);
    tools.append_group(Group);
    int image = 0;
    for (unsigned command : tool_bar_buttons(tool_bar_id)) {
      if (!command) {
        tools.add_separator(Group);
        continue;
      }
      tools.add_command(command, Group);
      if (!strip.isNull())
        commands.action(command)->setIcon(QPixmap::fromImage(strip.copy(16 * image, 0, 16, 16)));
      ++image;
    }
  }
  for (unsigned command : tool_bar_buttons(tool_bar_id))
    if (command)
      commands.load_texts(command); // as the menus: the texts of the resources current now
  auto* bar = qobject_cast<QToolBar*>(tools.widget());
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(16, 16));
  // Qt's own button for the buttons that do not fit is named on the accessibility bus too.
  if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
    more->setAccessibleName(zov::gui::text(ids::ToolBarMoreButtons));
  frame.add_tool_bar(tools);
}

} // namespace

void install_menu_and_tool_bar(zov::gui::MainFrame& frame, int tool_bar_id) {
  zov::gui::CommandManager& commands = zov::gui::Application::instance()->commands();
  // Every command takes the texts of the resources current now, also those this frame's menus
  // and tool bar leave out: the frame carries every command a frame made before it knew.
  for (unsigned id : commands.command_ids())
    commands.load_texts(id);
  for (const menu& m : SubMenus)
    build_menu(commands, m);
  zov::gui::ActionContainer& bar = commands.create_menu_bar("halvane.menubar");
  const bool fresh = bar.groups().empty();
  if (fresh)
    bar.append_group(Group);
  for (const menu& m : MenuBar) {
    zov::gui::ActionContainer& built = build_menu(commands, m);
    if (fresh)
      bar.add_container(built, Group);
  }
  frame.set_menu_bar(bar);
  build_tool_bar(commands, frame, tool_bar_id);
}

} // namespace halvane
