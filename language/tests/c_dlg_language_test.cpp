// The language dialog: what it lists, what OK stores for the program and the plug-in, and
// when it warns that the change takes effect at the next start.

#include "language/c_dlg_language.h"

#include "language/c_language_dll.h"
#include "language/tests/language_test_support.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zov::test {
namespace {

using gui::ModalScripts;

class LanguageDialog : public LanguageTest {
protected:
  void SetUp() override {
    gui::testing::test_app(); // installs the Qt port: the scripted one goes in after it
    m_installed.emplace(m_port);
    LanguageTest::SetUp();
    ModalScripts::reset();
    ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override {
    ModalScripts::reset();
    LanguageTest::TearDown();
    m_installed.reset();
  }

  // Runs the dialog; action sees it open and ends it. Answers the dialog's result.
  int run(const std::function<void(c_dlg_language&)>& action) {
    c_dlg_language dialog;
    ModalScripts::expect(c_dlg_language::DialogId, [&](QDialog& shown) {
      action(static_cast<c_dlg_language&>(shown));
      return int(IdCancel);
    });
    return dialog.do_modal();
  }

  static QListWidget& list(c_dlg_language& dialog) {
    return *dialog.item_as<QListWidget>(c_dlg_language::IdcLanguageList);
  }
  static void choose_row(c_dlg_language& dialog, int row) {
    list(dialog).setCurrentRow(row);
    dialog.accept();
  }

  ScriptedUiPort m_port;
  std::optional<ScopedUiPort> m_installed;
};

// The dialog opens on the language the program runs in, selected and focused, so OK keeps it;
// with a language that has no library nothing is selected and OK waits for a selection.
TEST_F(LanguageDialog, OpensOnTheRunningLanguageAndEnablesOkOnASelection) {
  const struct {
    const char* stored;
    int selected_row;
  } cases[] = {{"DEU", 0}, {"ENG", 1}, {"FRA", -1}};
  for (const auto& c : cases) {
    store(ProgramSettings, c.stored);
    int selected_row = -2;
    bool focused = false;
    bool ok_at_opening = false;
    bool ok_after_selection = false;
    run([&](c_dlg_language& dialog) {
      const QList<QListWidgetItem*> selected = list(dialog).selectedItems();
      selected_row = selected.isEmpty() ? -1 : list(dialog).row(selected.front());
      focused = dialog.focusWidget() == &list(dialog) && list(dialog).currentRow() == selected_row;
      ok_at_opening = dialog.item(IdOk)->isEnabled();
      list(dialog).setCurrentRow(c.selected_row == 0 ? 1 : 0);
      ok_after_selection = dialog.item(IdOk)->isEnabled();
      dialog.reject();
    });
    EXPECT_EQ(selected_row, c.selected_row) << c.stored;
    EXPECT_EQ(focused, c.selected_row >= 0) << c.stored;
    EXPECT_EQ(ok_at_opening, c.selected_row >= 0) << c.stored;
    EXPECT_TRUE(ok_after_selection) << c.stored;
  }
}

// A choice made while the program runs waits for its next start: the dialog opens again on
// the language running, and choosing that one again needs no restart.
TEST_F(LanguageDialog, AChoiceWaitingForTheRestartLeavesTheRunningLanguageSelected) {
  store(ProgramSettings, "ENG");
  c_language_dll program("Halvane");
  ASSERT_TRUE(program.load_at_start());
  run([](c_dlg_language& dialog) { choose_row(dialog, 0); }); // German
  EXPECT_EQ(stored(ProgramSettings), "DEU");
  EXPECT_EQ(m_port.boxes().size(), 1u) << "the restart";
  int selected_row = -1;
  run([&](c_dlg_language& dialog) {
    selected_row = list(dialog).currentRow();
    choose_row(dialog, 1); // English, the running language
  });
  EXPECT_EQ(selected_row, 1);
  EXPECT_EQ(stored(ProgramSettings), "ENG");
  EXPECT_EQ(m_port.boxes().size(), 1u) << "no second restart message";
}

// Each language is named in the language the program shows, never in another.
TEST_F(LanguageDialog, NamesEachLanguageInTheProgramsLanguage) {
  const struct {
    const char* stored;
    QStringList rows;
  } cases[] = {
      {"DEU", {"Deutsch (Deutschland)", "Englisch (Vereinigtes Königreich)"}},
      {"ENG", {"German (Germany)", "English (United Kingdom)"}},
  };
  for (const auto& c : cases) {
    store(ProgramSettings, c.stored);
    c_language_dll program("Halvane");
    ASSERT_TRUE(program.load_current()) << c.stored;
    QStringList rows;
    run([&](c_dlg_language& dialog) {
      for (int row = 0; row < list(dialog).count(); ++row)
        rows << list(dialog).item(row)->text();
      dialog.reject();
    });
    EXPECT_EQ(rows, c.rows) << c.stored;
    gui::ResourceChain::set_current(nullptr);
  }
}

TEST_F(LanguageDialog, AnotherLanguageIsStoredForBothAndTakesEffectAtTheNextStart) {
  store(ProgramSettings, "DEU");
  EXPECT_EQ(run([](c_dlg_language& dialog) { choose_row(dialog, 1); }), IdOk);
  EXPECT_EQ(stored(ProgramSettings), "ENG");
  EXPECT_EQ(stored(PluginSettings), "ENG");
  const auto boxes = m_port.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, RestartGerman);
  EXPECT_EQ(boxes[0].caption, "Halvane Soft");
  EXPECT_EQ(gui::ResourceChain::current(), nullptr); // nothing is reloaded
}

TEST_F(LanguageDialog, TheLanguageCurrentAtOpeningIsStoredWithoutAMessage) {
  store(ProgramSettings, "DEU");
  EXPECT_EQ(run([](c_dlg_language& dialog) { choose_row(dialog, 0); }), IdOk);
  EXPECT_EQ(stored(ProgramSettings), "DEU");
  EXPECT_EQ(stored(PluginSettings), "DEU");
  EXPECT_TRUE(m_port.boxes().empty());
}

TEST_F(LanguageDialog, OkWithoutASelectionAndCancelChangeNothing) {
  store(ProgramSettings, "FRA"); // no library: nothing is selected at opening
  EXPECT_EQ(run([](c_dlg_language& dialog) { dialog.accept(); }), IdOk);
  EXPECT_EQ(run([](c_dlg_language& dialog) {
              list(dialog).setCurrentRow(1);
              dialog.reject();
            }),
            IdCancel);
  EXPECT_EQ(stored(ProgramSettings), "FRA");
  EXPECT_FALSE(stored(PluginSettings));
  EXPECT_TRUE(m_port.boxes().empty());
}

TEST_F(LanguageDialog, ThePluginGetsTheSameLanguageNotTheSamePosition) {
  // Fixtures: the program has German and French libraries, the plug-in only French.
  ScopedEnv folder("ZOV_PROGRAM_DIR", FixtureFolder);
  store(ProgramSettings, "DEU");
  run([](c_dlg_language& dialog) { choose_row(dialog, 1); }); // French, past the plug-in's one row
  EXPECT_EQ(stored(ProgramSettings), "FRA");
  EXPECT_EQ(stored(PluginSettings), "FRA");

  run([](c_dlg_language& dialog) { choose_row(dialog, 0); }); // German: the plug-in has none
  EXPECT_EQ(stored(ProgramSettings), "DEU");
  EXPECT_EQ(stored(PluginSettings), "FRA");
}

} // namespace
} // namespace zov::test
