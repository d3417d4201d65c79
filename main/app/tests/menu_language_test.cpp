// Menu 126 speaks the language the user chose: its titles and item texts come from the
// language library, and a program started again in another language shows that one.

#include "main/app/halvane_ids.h"
#include "main/app/tests/halvane_test_support.h"
#include "platform/gui/action_container.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"

#include <QAction>
#include <QMenu>

namespace {

using halvane_test::HalvaneTest;

struct menu_texts {
  const char* language;
  const char* file_title;
  const char* connect;
  const char* printer_settings;
  const char* settings_title;
};

constexpr menu_texts Languages[] = {
    {"ENG", "&File", "Connect", "Printer settings", "Settings"},
    {"DEU", "&Datei", "Verbinden", "Drucker  Voreinstellungen", "Einstellungen"},
    {"ENG", "&File", "Connect", "Printer settings", "Settings"},
};

class MenuLanguage : public HalvaneTest {
protected:
  static zov::gui::CommandManager& commands() { return zov::gui::Application::instance()->commands(); }
  static std::string title(const char* menu_id) {
    zov::gui::ActionContainer* menu = commands().container(menu_id);
    return menu && menu->menu() ? menu->menu()->title().toStdString() : std::string("(no menu)");
  }
  static std::string item(unsigned command) { return commands().action(command)->text().toStdString(); }
};

// Started one after the other in one process, as a user restarting after a language change.
TEST_F(MenuLanguage, TextsFollowTheChosenLanguage) {
  for (const menu_texts& expected : Languages) {
    SCOPED_TRACE(expected.language);
    choose_language(expected.language);
    ASSERT_TRUE(start());
    EXPECT_EQ(title("halvane.menu.file"), expected.file_title);
    EXPECT_EQ(title("halvane.menu.settings"), expected.settings_title);
    EXPECT_EQ(item(halvane::cmd::Connect), expected.connect);
    EXPECT_EQ(item(halvane::cmd::PrinterSettings), expected.printer_settings);
    stop();
  }
}

} // namespace
