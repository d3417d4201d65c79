// Halvane in English speaks no German: its main window, every dialog it opens and every box it
// shows, offline and online, connected and not. German is told by the German column of the
// program's language table (each text and each of its lines that differ from the English) and
// by a few German words and letters.

#include "common/list/visual_list_ctrl.h"
#include "common/password/c_password_store.h"
#include "common/registry/registry.h"
#include "common/statusbar/x_status_bar.h"
#include "language/c_dlg_language.h"
#include "main/app/c_dlg_parameter_mode.h"
#include "main/app/c_dlg_password.h"
#include "main/app/c_dlg_password_change.h"
#include "main/app/c_info_dlg.h"
#include "main/app/halvane_ids.h"
#include "main/app/password_prompts.h"
#include "main/app/tests/halvane_test_support.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_dlg_new_offline.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "common/prefs/prefs_names.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_language.h"
#include "platform/text/tests/test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QWidget>

#include <cctype>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using halvane_test::HalvaneTest;
namespace cmd = halvane::cmd;

// ---- Recognising German ---------------------------------------------------------------

std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty())
      lines.push_back(line);
  return lines;
}

class german_texts {
public:
  // The rows "id<TAB>German<TAB>English" of a language table source.
  explicit german_texts(const std::string& table_path) {
    std::ifstream in(table_path);
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#')
        continue;
      const auto first = line.find('\t');
      const auto second = line.find('\t', first + 1);
      if (first == std::string::npos || second == std::string::npos)
        continue;
      rows.emplace_back(unescaped(line.substr(first + 1, second - first - 1)), unescaped(line.substr(second + 1)));
    }
    std::set<std::string> english;
    for (const auto& [german, in_english] : rows)
      for (const std::string& part : with_lines(in_english))
        english.insert(part);
    for (const auto& [german, in_english] : rows)
      for (const std::string& part : with_lines(german))
        if (!english.count(part))
          m_german.insert(part);
  }

  std::size_t size() const { return m_german.size(); }

  // Whether a text a person sees is German: one of its lines is a German text of the table
  // (its placeholders filled in any way), a German word, or holds a German letter.
  bool recognises(const std::string& text) const {
    static const char* const words[] = {"Abbrechen", "Bereit",  "Verbindung", "Verbinden", "Schließen",
                                        "Passwort",  "Sprachen", "Fortschritt", "Gerät",     "Fenster",
                                        "Datei",     "Drucken", "Einstellungen", "Fehler",   "Neue"};
    for (const char* letters : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"})
      if (text.find(letters) != std::string::npos)
        return true;
    for (const char* word : words)
      if (has_word(text, word))
        return true;
    for (const std::string& line : with_lines(text))
      for (const std::string& german : m_german)
        if (fills(german, line))
          return true;
    return false;
  }

private:
  static std::vector<std::string> with_lines(const std::string& text) {
    std::vector<std::string> parts = lines_of(text);
    parts.push_back(text);
    return parts;
  }

  static bool has_word(const std::string& text, const std::string& word) {
    const auto is_letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const bool starts = at == 0 || !is_letter(text[at - 1]);
      const bool ends = at + word.size() == text.size() || !is_letter(text[at + word.size()]);
      if (starts && ends)
        return true;
    }
    return false;
  }

  // Whether `text` is `pattern` with its %s and %d filled in.
  static bool fills(const std::string& pattern, const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = pattern.find('%'); at != std::string::npos; at = pattern.find('%', at + 1))
      if (at + 1 < pattern.size() && (pattern[at + 1] == 's' || pattern[at + 1] == 'd')) {
        pieces.push_back(pattern.substr(from, at - from));
        from = at + 2;
      }
    pieces.push_back(pattern.substr(from));
    if (pieces.size() == 1)
      return pattern == text;
    if (pieces.front().size() + pieces.back().size() < 4)
      return false; // too little fixed text to tell
    std::size_t at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const std::size_t found = i + 1 == pieces.size() && text.size() >= pieces[i].size()
                                    ? text.size() - pieces[i].size()
                                    : text.find(pieces[i], at);
      if (found == std::string::npos || found < at || (i == 0 && found != 0) ||
          text.compare(found, pieces[i].size(), pieces[i]) != 0)
        return false;
      at = found + pieces[i].size();
    }
    return true;
  }

  std::set<std::string> m_german;
};

// ---- What a person sees -----------------------------------------------------------------

struct seen_text {
  std::string where;
  std::string text;
};

class visible_texts {
public:
  void add(const std::string& where, const QString& text) {
    if (!text.trimmed().isEmpty())
      m_texts.push_back({where, text.toStdString()});
  }
  void add(const std::string& where, const std::string& text) { add(where, QString::fromStdString(text)); }

  // A window and everything in it: titles, labels, buttons, lists, menus, tips and the names
  // that assistive tools read.
  void add_window(const std::string& where, QWidget& window) {
    add_widget(where, window);
    for (QWidget* child : window.findChildren<QWidget*>())
      add_widget(where + "/" + child->objectName().toStdString(), *child);
  }

  const std::vector<seen_text>& texts() const { return m_texts; }

private:
  void add_widget(const std::string& where, QWidget& w) {
    add(where + " title", w.windowTitle());
    add(where + " tip", w.toolTip());
    add(where + " status tip", w.statusTip());
    add(where + " what's this", w.whatsThis());
    add(where + " accessible name", w.accessibleName());
    add(where + " accessible description", w.accessibleDescription());
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
      add(where + " text", button->text());
    if (auto* label = qobject_cast<QLabel*>(&w))
      add(where + " text", label->text());
    if (auto* group = qobject_cast<QGroupBox*>(&w))
      add(where + " title", group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
      add(where + " text", edit->text());
      add(where + " placeholder", edit->placeholderText());
    }
    if (auto* combo = qobject_cast<QComboBox*>(&w))
      for (int i = 0; i < combo->count(); ++i)
        add(where + " item", combo->itemText(i));
    if (auto* tabs = qobject_cast<QTabBar*>(&w))
      for (int i = 0; i < tabs->count(); ++i) {
        add(where + " tab", tabs->tabText(i));
        add(where + " tab tip", tabs->tabToolTip(i));
      }
    if (auto* view = qobject_cast<QAbstractItemView*>(&w))
      add_model(where, *view->model(), QModelIndex());
    if (auto* status = dynamic_cast<XStatusBar*>(&w))
      for (int pane = 0; pane < status->pane_count(); ++pane) {
        add(where + " pane", status->pane_text(pane));
        add(where + " pane on", status->GetText(pane, true));
        add(where + " pane off", status->GetText(pane, false));
      }
    if (auto* bar = qobject_cast<QMenuBar*>(&w))
      add_actions(where + " menu", bar->actions());
    add_actions(where + " action", w.actions());
  }

  void add_actions(const std::string& where, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
      add(where, action->text());
      add(where + " tip", action->toolTip());
      add(where + " status tip", action->statusTip());
      if (QMenu* menu = action->menu()) {
        add(where + " title", menu->title());
        add_actions(where + "/" + menu->title().toStdString(), menu->actions());
      }
    }
  }

  void add_model(const std::string& where, const QAbstractItemModel& model, const QModelIndex& parent) {
    for (int column = 0; column < model.columnCount(parent); ++column)
      add(where + " heading", model.headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < model.rowCount(parent); ++row)
      for (int column = 0; column < model.columnCount(parent); ++column) {
        const QModelIndex index = model.index(row, column, parent);
        add(where + " cell", model.data(index).toString());
        add(where + " cell tip", model.data(index, Qt::ToolTipRole).toString());
        if (column == 0)
          add_model(where, model, index);
      }
  }

  std::vector<seen_text> m_texts;
};

// ---- The program in English ---------------------------------------------------------------

class EnglishProgram : public halvane_test::ConnectingHalvaneTest {
protected:
  EnglishProgram() : ConnectingHalvaneTest(prefs::language_english, "ENG") {}

  // The dialog's next run: its texts are taken as it opens, then `act` acts in it; a dialog
  // still open after that is cancelled.
  void expect_dialog(int dialog_id, const std::string& name, std::function<void(QDialog&)> act = {}) {
    zov::gui::ModalScripts::expect(dialog_id, [this, name, act](QDialog& dialog) {
      seen.add_window(name, dialog);
      ++dialogs_seen;
      if (act)
        act(dialog);
      return zov::IdCancel;
    });
  }

  // The connect dialog runs its steps to the end; its lines are seen as they stand then.
  void expect_connect_dialog() {
    expect_dialog(c_connect_dlg::DialogId, "connect dialog", [this](QDialog& d) {
      auto& dialog = static_cast<c_connect_dlg&>(d);
      while (dialog.timers().running(c_connect_steps::TimerId))
        dialog.timers().fire(c_connect_steps::TimerId);
      seen.add_window("connect dialog after its steps", dialog);
      press(dialog, zov::IdCancel);
    });
  }

  static void press(QDialog& dialog, int button) {
    if (dialog.isVisible())
      qobject_cast<QAbstractButton*>(zov::gui::find_control(&dialog, button))->click();
  }

  void see_main_window(const std::string& name) {
    seen.add_window(name, frame());
    for (QMenu* menu : frame().findChildren<QMenu*>())
      seen.add_window(name + " menu", *menu);
  }

  // The boxes shown since the last look: as many as expected.
  void see_boxes(std::size_t expected) {
    EXPECT_EQ(ui.boxes().size(), expected);
    for (const auto& box : ui.boxes()) {
      seen.add("box", box.text);
      seen.add("box caption", box.caption);
    }
    ui.clear();
  }

  visible_texts seen;
  int dialogs_seen = 0;
};

TEST_F(EnglishProgram, ShowsNoGermanTextInAnyWindowDialogOrBox) {
  const german_texts german(ZOV_LANGUAGE_DATA "/Halvane.tsv");
  ASSERT_GT(german.size(), 50u) << "the German table was read";
  ASSERT_TRUE(german.recognises("Abbrechen"));
  ASSERT_TRUE(german.recognises("Geräteabhängige DLL: KUVx_T_V002.DLL"));
  ASSERT_FALSE(german.recognises("Device-specific DLL: KUVx_T_V002.DLL"));

  // Not connected: the main window, its menus and the connection overview.
  ASSERT_TRUE(run(cmd::Overview));
  see_main_window("main window");

  // The dialogs of the commands and of the password prompts.
  expect_dialog(c_info_dlg::DialogId, "info");
  ASSERT_TRUE(run(cmd::Info));
  ASSERT_TRUE(run(cmd::ChangePassword)); // no password stored: box
  ASSERT_TRUE(password::write_stored(password::checksum_of_bytes("Relais-7")));
  expect_dialog(c_dlg_password_change::DialogId, "password change");
  ASSERT_TRUE(run(cmd::ChangePassword));
  expect_dialog(c_dlg_password::DialogId, "password", [](QDialog& dialog) {
    qobject_cast<QLineEdit*>(zov::gui::find_control(&dialog, c_dlg_password::IdcPassword))->setText("wrong");
    press(dialog, zov::IdOk); // box: wrong password
    press(dialog, zov::IdCancel);
  });
  EXPECT_FALSE(password_prompts::ask_password());
  int chosen_set = -1;
  expect_dialog(c_dlg_parameter_mode::DialogId, "parameter mode");
  EXPECT_FALSE(password_prompts::ask_parameter_mode_password(*app, chosen_set));
  expect_dialog(c_dlg_language::DialogId, "languages", [](QDialog& dialog) {
    auto* list = qobject_cast<QListWidget*>(zov::gui::find_control(&dialog, c_dlg_language::IdcLanguageList));
    ASSERT_GT(list->count(), 1);
    list->setCurrentRow(list->item(0)->text().startsWith("English") ? 1 : 0);
    press(dialog, zov::IdOk); // box: restart
  });
  ASSERT_TRUE(run(cmd::Languages));
  see_boxes(3); // no password, wrong password, restart
  // German is stored now; the rest of this run, the plug-in loaded from here on included, stays
  // English until the next start.

  // Offline: new offline parameters, the connect dialog, the connected window and what it
  // refuses while connected.
  expect_dialog(c_dlg_new_offline::DialogId, "new offline parameters", [](QDialog& dialog) {
    qobject_cast<QRadioButton*>(zov::gui::find_control(&dialog, c_dlg_new_offline::IdcTypes[3]))->setChecked(true);
    press(dialog, zov::IdOk);
  });
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::NewOffline));
  ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  see_main_window("main window offline");
  frame().close(); // box: still connected
  app->set_parameter_mode(1);
  app->Disconnect(); // box: still in parameter mode
  app->set_parameter_mode(0);
  ASSERT_TRUE(run(cmd::CloseOffline));
  see_boxes(2); // still connected, still in parameter mode
  EXPECT_EQ(zov::gui::qt_language(), "en") << "Qt's own texts: the buttons of boxes and file dialogs";

  // Online: a relay whose software is too new stops with its red line.
  zov::test::write_file(relays / "bus.txt", "relay 606 607 602 603\nsoftware 0 3 1 0 0 3 1 0\n");
  zov::test::ScopedEnv bus{"ZOV_RELAY_BUS", relays / "bus.txt"};
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::Connect));
  see_boxes(0); // the red line is all

  EXPECT_EQ(dialogs_seen, 8);
  EXPECT_GT(seen.texts().size(), 100u);
  std::string found;
  for (const seen_text& t : seen.texts())
    if (german.recognises(t.text))
      found += "\n  " + t.where + ": \"" + t.text + "\"";
  EXPECT_TRUE(found.empty()) << "German in the English program:" << found;
}

// German chosen while the program runs in English: an offline session opened then (the
// plug-in's windows and dialogs, the file dialogs) stays English; after a restart the program
// and the plug-in speak German.
TEST_F(EnglishProgram, ALanguageChosenWhileRunningTakesEffectOnlyAtTheNextStart) {
  const german_texts program_german(ZOV_LANGUAGE_DATA "/Halvane.tsv");
  const german_texts plugin_german(ZOV_LANGUAGE_DATA "/Halvane_DLL.tsv");
  expect_dialog(c_dlg_language::DialogId, "languages", [](QDialog& dialog) {
    auto* list = qobject_cast<QListWidget*>(zov::gui::find_control(&dialog, c_dlg_language::IdcLanguageList));
    const QList<QListWidgetItem*> german = list->findItems(QStringLiteral("German"), Qt::MatchStartsWith);
    ASSERT_EQ(german.size(), 1);
    list->setCurrentItem(german.front());
    press(dialog, zov::IdOk);
  });
  ASSERT_TRUE(run(cmd::Languages));
  see_boxes(1); // the restart
  const auto offline_session = [this](const std::string& name) {
    expect_dialog(c_dlg_new_offline::DialogId, name + " new offline", [](QDialog& dialog) {
      qobject_cast<QRadioButton*>(zov::gui::find_control(&dialog, c_dlg_new_offline::IdcTypes[3]))->setChecked(true);
      press(dialog, zov::IdOk);
    });
    expect_connect_dialog();
    ASSERT_TRUE(run(cmd::NewOffline));
    ASSERT_EQ(app->state(), CHalvaneApp::Offline);
    see_main_window(name);
    ASSERT_TRUE(run(cmd::SaveOfflineAs));
    for (const auto& call : ui.calls()) {
      seen.add(name + " file dialog", call.text);
      seen.add(name + " file dialog filter", call.filter);
    }
    ui.clear();
    ASSERT_TRUE(run(cmd::CloseOffline));
  };
  const auto german_seen = [&] {
    std::string found;
    for (const seen_text& t : seen.texts())
      if (program_german.recognises(t.text) || plugin_german.recognises(t.text))
        found += "\n  " + t.where + ": \"" + t.text + "\"";
    seen = {};
    return found;
  };

  offline_session("before the restart");
  EXPECT_EQ(zov::gui::qt_language(), "en");
  EXPECT_EQ(german_seen(), "") << "German before the restart";

  stop();
  ASSERT_TRUE(start_with_loaders());
  offline_session("after the restart");
  EXPECT_EQ(zov::gui::qt_language(), "de");
  const std::string german = german_seen();
  for (const char* where : {"after the restart action", "after the restart/program_tree", "after the restart file dialog"})
    EXPECT_NE(german.find(where), std::string::npos) << where << " speaks German after the restart:" << german;
}

// The message pane idles with the framework's own text in the chosen language.
TEST_F(HalvaneTest, StatusPaneZeroIdlesInTheChosenLanguage) {
  const std::pair<const char*, const char*> cases[] = {{"DEU", "Bereit"}, {"ENG", "Ready"}};
  for (const auto& [language, idle] : cases) {
    SCOPED_TRACE(language);
    halvane_test::choose_program_language(language);
    ASSERT_TRUE(start());
    EXPECT_EQ(frame().status()->pane_text(0), idle);
    frame().statusBar()->showMessage(QStringLiteral("prompt"));
    frame().statusBar()->clearMessage();
    EXPECT_EQ(frame().status()->pane_text(0), idle) << "and again after a prompt";
    stop();
  }
}

} // namespace
