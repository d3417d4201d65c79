// Menu 126 speaks the language the user chose: its titles and item texts come from the
// language library, and a program started again in another language shows that one. Qt's own
// texts (the buttons of a question) speak it too.

#include "main/app/halvane_ids.h"
#include "main/app/tests/halvane_test_support.h"
#include "platform/gui/action_container.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_ui_port.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

using halvane_test::HalvaneTest;

struct menu_texts {
  const char* language;
  const char* file_title;
  const char* connect;
  const char* printer_settings;
  const char* settings_title;
  const char* yes;
  const char* no;
};

constexpr menu_texts Languages[] = {
    {"ENG", "&File", "Connect", "Printer settings", "Settings", "Yes", "No"},
    {"DEU", "&Datei", "Verbinden", "Drucker  Voreinstellungen", "Einstellungen", "Ja", "Nein"},
    {"ENG", "&File", "Connect", "Printer settings", "Settings", "Yes", "No"},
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

// The question on leaving parameter mode as the program shows it, in a box of Qt's.
TEST_F(MenuLanguage, AQuestionBoxHasButtonsOfTheChosenLanguage) {
  for (const menu_texts& expected : Languages) {
    SCOPED_TRACE(expected.language);
    choose_language(expected.language);
    ASSERT_TRUE(start());
    QString yes, no;
    zov::gui::ModalScripts::expect(zov::gui::dialog_ids::MessageBox, [&](QDialog& d) {
      auto& box = static_cast<QMessageBox&>(d);
      yes = box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
      no = box.button(QMessageBox::No)->text().remove(QLatin1Char('&'));
      return int(zov::IdNo);
    });
    zov::gui::QtUiPort().message_box("?", "Halvane", zov::mb::YesNo | zov::mb::IconQuestion);
    EXPECT_EQ(yes.toStdString(), expected.yes);
    EXPECT_EQ(no.toStdString(), expected.no);
    stop();
  }
}

} // namespace
