#include "main/app/halvane_menus.h"

#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/app/halvane_pictures.h"
#include "platform/gui/action_container.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QToolBar>

namespace halvane {

namespace {

// One entry of a menu: a command with its text, a separator (no id, no text) or a sub-menu
// (no id, a text and the sub-menu's container id).
struct menu_item {
  unsigned id;
  const char* text;
  const char* sub_menu = nullptr;
};

constexpr menu_item Separator{0, nullptr};

constexpr menu_item SettingsMenu[] = {{33073, "Sprachen ..."}, {33055, "Passwort"}, {33056, "Verzeichnisse"}};
constexpr menu_item CommunicationMenu[] = {{33062, "ZOV_SerialServer..."}, {33063, "ZOV_Comm_Dispatcher..."}};
constexpr menu_item FileMenu[] = {
    {33018, "Verbinden"}, {33019, "Verbindung schließen"}, Separator,
    {33036, "Neue Offline Parameter"}, {33037, "Offline Parameter laden"}, {33038, "Offline Verbindung trennen"},
    Separator, {33020, "Drucken"}, {33021, "Drucker  Voreinstellungen"}, Separator,
    {0, "Einstellungen", "halvane.menu.settings"}, Separator,
    {0, "Kommunikation", "halvane.menu.communication"}, Separator, {57665, "Beenden"}};
constexpr menu_item ParameterMenu[] = {{33040, "Kopieren"}, Separator, {33045, "Abzweigbild laden"}};
constexpr menu_item WindowMenu[] = {{33023, "Waagerecht anordnen"},    {33024, "Senkrecht anordnen"},
                                    {33025, "Kaskade"},                {33026, "Nächste Fenster"},
                                    {33027, "Alle Fenster schliessen"}, {33028, "Position speichern"}};
constexpr menu_item HelpMenu[] = {{33057, "Info"}};

struct menu {
  const char* id;
  const char* title;
  std::span<const menu_item> items;
};

constexpr menu SubMenus[] = {{"halvane.menu.settings", "Einstellungen", SettingsMenu},
                             {"halvane.menu.communication", "Kommunikation", CommunicationMenu}};
constexpr menu MenuBar[] = {{"halvane.menu.file", "&Datei", FileMenu},
                            {"halvane.menu.parameter", "&Parameter", ParameterMenu},
                            {"halvane.menu.window", "&Fenster", WindowMenu},
                            {"halvane.menu.help", "?", HelpMenu}};

constexpr char Group[] = "main";

zov::gui::ActionContainer& build_menu(zov::gui::CommandManager& commands, const menu& m) {
  zov::gui::ActionContainer& container = commands.create_menu(m.id, m.title);
  if (!container.groups().empty())
    return container; // made for an earlier frame; it still holds its items
  container.append_group(Group);
  for (const menu_item& item : m.items) {
    if (item.sub_menu) {
      if (zov::gui::ActionContainer* sub = commands.container(item.sub_menu))
        container.add_container(*sub, Group);
    } else if (item.id == 0) {
      container.add_separator(Group);
    } else {
      container.add_command(item.id, Group);
      commands.set_text(item.id, item.text);
    }
  }
  return container;
}

void build_tool_bar(zov::gui::CommandManager& commands, CMainFrame& frame, int tool_bar_id) {
  const std::string id = "halvane.toolbar." + std::to_string(tool_bar_id);
  zov::gui::ActionContainer& tools = commands.create_tool_bar(id, "Standard");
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
  auto* bar = qobject_cast<QToolBar*>(tools.widget());
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(16, 16));
  frame.add_tool_bar(tools);
}

} // namespace

std::span<const unsigned> tool_bar_buttons(int id) {
  if (id == res::ToolBar)
    return ToolBar127;
  return ToolBar128;
}

void install_menu_and_tool_bar(CMainFrame& frame, int tool_bar_id) {
  zov::gui::CommandManager& commands = zov::gui::Application::instance()->commands();
  for (const menu& m : SubMenus)
    build_menu(commands, m);
  zov::gui::ActionContainer& bar = commands.create_menu_bar("halvane.menubar");
  if (bar.groups().empty()) {
    bar.append_group(Group);
    for (const menu& m : MenuBar)
      bar.add_container(build_menu(commands, m), Group);
  }
  frame.set_menu_bar(bar);
  build_tool_bar(commands, frame, tool_bar_id);
}

} // namespace halvane
