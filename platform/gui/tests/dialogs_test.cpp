// Dialogs and controls by id, scripted modal runs, and the Qt user-interaction port.

#include "platform/gui/control_ids.h"
#include "platform/gui/dialog.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/qt_ui_port.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/file_dialog_keys.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/qt_settings_file.h"
#include "platform/gui/window_title.h"
#include "platform/registry/reg_file_store.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace zov;
using namespace zov::gui;
using zov::gui::testing::test_app;

namespace {

constexpr int DlgValueRange = 651;
constexpr int IdcValue = 1001;
constexpr int IdcUnit = 1002;
constexpr int IdcCheck = 1003;

class ValueDialog : public Dialog {
public:
  ValueDialog() : Dialog(DlgValueRange) {
    add_control(IdcValue, new QLineEdit);
    add_control(IdcUnit, new QLabel);
    add_control(IdcCheck, new QCheckBox);
  }
  int inits = 0;

protected:
  void on_init_dialog() override {
    ++inits;
    set_item_text(IdcUnit, "ms");
    set_item_text(IdcValue, "40");
  }
  void on_ok() override {
    if (item_text(IdcValue) == "bad")
      return; // stays open, as a range check does
    Dialog::on_ok();
  }
};

struct Dialogs : ::testing::Test {
  void SetUp() override {
    test_app();
    ModalScripts::reset();
  }
  void TearDown() override { ModalScripts::reset(); }
};

TEST_F(Dialogs, ControlsAreFoundAndDrivenByTheirIds) {
  ValueDialog dialog;
  EXPECT_EQ(control_id(dialog.item(IdcUnit)), IdcUnit);
  EXPECT_EQ(dialog.item(IdcUnit)->objectName(), "ctl_1002");
  EXPECT_EQ(dialog.item(4711), nullptr);
  dialog.set_item_text(IdcValue, "12,5");
  dialog.check_item(IdcCheck, true);
  dialog.enable_item(IdcValue, false);
  EXPECT_EQ(dialog.item_text(IdcValue), "12,5");
  EXPECT_TRUE(dialog.is_item_checked(IdcCheck));
  EXPECT_FALSE(dialog.item(IdcValue)->isEnabled());
  EXPECT_EQ(find_control(&dialog, IdcCheck), dialog.item(IdcCheck));
}

TEST_F(Dialogs, AScriptRunsInsideTheModalLoopOfItsDialog) {
  ValueDialog dialog;
  bool was_visible = false;
  std::string unit_seen;
  ModalScripts::expect(DlgValueRange, [&](QDialog& shown) {
    auto& d = static_cast<ValueDialog&>(shown);
    was_visible = d.isVisible();
    unit_seen = d.item_text(IdcUnit);
    d.set_item_text(IdcValue, "55");
    d.accept();
    return IdCancel; // ignored: the dialog ended itself
  });
  EXPECT_EQ(dialog.do_modal(), IdOk);
  EXPECT_TRUE(was_visible);
  EXPECT_EQ(unit_seen, "ms");
  EXPECT_EQ(dialog.item_text(IdcValue), "55");
  EXPECT_EQ(dialog.inits, 1);
  EXPECT_FALSE(ModalScripts::pending(DlgValueRange));
}

TEST_F(Dialogs, AScriptThatLeavesTheDialogOpenEndsItWithItsResult) {
  ValueDialog dialog;
  ModalScripts::expect(DlgValueRange, [](QDialog& d) {
    static_cast<ValueDialog&>(d).set_item_text(IdcValue, "bad");
    d.accept(); // refused by on_ok: the dialog stays open
    return IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), IdCancel);
}

// Notes the owner a dialog's window has once the frames have seen it shown, and takes away an
// owner that is one of the dialog's own windows: such a circle would hang Qt's search for the
// windows a modal one blocks, where the test is to fail.
class OwnerOnShow final : public QObject {
public:
  explicit OwnerOnShow(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) { dialog.installEventFilter(this); }
  const QWindow* owner = nullptr;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    QWindow* window = m_dialog.windowHandle();
    if (event->type() != QEvent::Show || !window)
      return false;
    owner = window->transientParent();
    for (const QWindow* up = owner; up; up = up->transientParent())
      if (up == window) {
        window->setTransientParent(nullptr);
        break;
      }
    return false;
  }

private:
  QDialog& m_dialog;
};

// A modal dialog and its box, minimised together and restored: the dialog shows again while
// the box it owns is open. The box stays the dialog's, and the dialog never becomes the box's.
TEST_F(Dialogs, ADialogShownAgainUnderItsOpenBoxIsNeverMadeTheBoxsOwn) {
  QDialog dialog;
  QDialog box;
  for (QDialog* modal : {&dialog, &box})
    modal->setWindowModality(Qt::ApplicationModal);
  dialog.show();
  zov::gui::testing::process_pending();
  ASSERT_EQ(dialog.windowHandle()->transientParent(), nullptr) << "a window of another test is still active";
  box.show();
  zov::gui::testing::process_pending();
  ASSERT_EQ(box.windowHandle()->transientParent(), dialog.windowHandle());

  const OwnerOnShow* shown_again = new OwnerOnShow(dialog);
  dialog.hide();
  dialog.show();
  zov::gui::testing::process_pending();
  EXPECT_NE(shown_again->owner, box.windowHandle());
  EXPECT_EQ(box.windowHandle()->transientParent(), dialog.windowHandle());
}

// A small dialog or message box with a long title is shown wide enough for the whole title,
// so that titles alike at their start ("Umschaltung ...", "Umschaltverhalten ...") read apart.
TEST_F(Dialogs, EveryModalRunIsWideEnoughForItsWholeTitle) {
  const QString title = QStringLiteral("Umschaltverhalten der Parametersätze und ihre Quittierung");
  ValueDialog dialog;
  dialog.setWindowTitle(title);
  dialog.setFixedWidth(120);
  int dialog_width = 0, needed = 0;
  ModalScripts::expect(DlgValueRange, [&](QDialog& shown) {
    dialog_width = shown.width();
    needed = title_bar_width(shown);
    return IdCancel;
  });
  dialog.do_modal();
  EXPECT_GT(needed, 120);
  EXPECT_GE(dialog_width, needed);

  QtUiPort port;
  const ScopedUiPort installed(port);
  int box_width = 0, box_needed = 0;
  ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& box) {
    box_width = box.width();
    box_needed = title_bar_width(box);
    return IdOk;
  });
  port.message_box("OK?", title.toStdString(), mb::Ok);
  EXPECT_GT(box_needed, 0);
  EXPECT_GE(box_width, box_needed) << "the box's own sizing keeps the room";
}

TEST_F(Dialogs, AModelessDialogShowsWithoutALoopAndIsInitialisedOnce) {
  ValueDialog dialog;
  dialog.show_modeless();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.item_text(IdcValue), "40");
  dialog.destroy_window();
  EXPECT_FALSE(dialog.isVisible());
  dialog.show_modeless();
  EXPECT_EQ(dialog.inits, 1);
}

TEST_F(Dialogs, UnscriptedRunsAreRefusedAndRecordedWhenAskedTo) {
  ModalScripts::refuse_unscripted(true);
  ValueDialog dialog;
  EXPECT_EQ(dialog.do_modal(), IdCancel);
  EXPECT_EQ(ModalScripts::unscripted_runs(), std::vector<int>{DlgValueRange});
}

// A dialog that counts its OK and Cancel actions and stays open, with an edit field, a
// multi-line edit and, when asked, an OK button and a Cancel button.
class KeyDialog : public Dialog {
public:
  static constexpr int IdcField = 1001;
  static constexpr int IdcNotes = 1002;
  enum class ok_button { none, enabled, disabled, hidden };

  explicit KeyDialog(ok_button ok) : Dialog(DlgValueRange) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(add_control(IdcField, new QLineEdit));
    layout->addWidget(add_control(IdcNotes, new QPlainTextEdit));
    // Listed first, so that Qt alone would make Cancel the default button.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    layout->addWidget(add_control(IdCancel, cancel));
    connect(cancel, &QPushButton::clicked, this, [this] { on_cancel(); });
    if (ok == ok_button::none)
      return;
    auto* ok_control = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(add_control(IdOk, ok_control));
    ok_control->setEnabled(ok != ok_button::disabled);
    ok_control->setVisible(ok != ok_button::hidden);
    connect(ok_control, &QPushButton::clicked, this, [this] { ++ok_clicks; });
  }
  int oks = 0;
  int ok_clicks = 0;
  int cancels = 0;

protected:
  void on_ok() override { ++oks; }
  void on_cancel() override { ++cancels; }
};

TEST_F(Dialogs, EnterAndEscapeReachTheDialogsOwnActions) {
  using ok = KeyDialog::ok_button;
  struct row {
    ok button;
    int focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int oks, ok_clicks, cancels;
  };
  const row rows[] = {
      {ok::none, KeyDialog::IdcField, Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
      {ok::none, KeyDialog::IdcField, Qt::Key_Enter, Qt::KeypadModifier, 1, 0, 0},
      {ok::none, KeyDialog::IdcField, Qt::Key_Return, Qt::ShiftModifier, 0, 0, 0},
      {ok::hidden, KeyDialog::IdcField, Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
      {ok::enabled, KeyDialog::IdcField, Qt::Key_Return, Qt::NoModifier, 0, 1, 0},
      {ok::disabled, KeyDialog::IdcField, Qt::Key_Return, Qt::NoModifier, 0, 0, 0},
      // A multi-line edit keeps Enter for its new line.
      {ok::none, KeyDialog::IdcNotes, Qt::Key_Return, Qt::NoModifier, 0, 0, 0},
      {ok::enabled, KeyDialog::IdcNotes, Qt::Key_Return, Qt::NoModifier, 0, 0, 0},
      {ok::none, KeyDialog::IdcField, Qt::Key_Escape, Qt::NoModifier, 0, 0, 1},
      {ok::enabled, KeyDialog::IdcNotes, Qt::Key_Escape, Qt::NoModifier, 0, 0, 1},
  };
  for (const row& r : rows) {
    KeyDialog dialog(r.button);
    dialog.show_modeless();
    dialog.item(r.focus)->setFocus();
    QTest::keyClick(dialog.item(r.focus), r.key, r.modifiers);
    const std::string where = "row " + std::to_string(&r - rows);
    EXPECT_EQ(dialog.oks, r.oks) << where;
    EXPECT_EQ(dialog.ok_clicks, r.ok_clicks) << where;
    EXPECT_EQ(dialog.cancels, r.cancels) << where;
    EXPECT_TRUE(dialog.isVisible()) << where;
  }
}

// The dialog walk's answer to Return at once where the focus starts: a dialog whose OK shows
// greyed is held to staying open, whatever the program's table says of it. Qt's own answer,
// the focused Cancel pressed, is named; Return in the name's field does nothing and passes.
TEST_F(Dialogs, TheWalkHoldsReturnWithOkGreyedToDoingNothing) {
  const auto answer_of = [](bool focus_on_cancel, bool ok_enabled) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* name = new QLineEdit(&dialog);
    name->setAccessibleName(QStringLiteral("Name"));
    layout->addWidget(name);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    box->button(QDialogButtonBox::Ok)->setEnabled(ok_enabled);
    box->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    dialog.show();
    (focus_on_cancel ? static_cast<QWidget*>(box->button(QDialogButtonBox::Cancel)) : name)->setFocus();
    return zov::gui::testing::press_return_at_once(dialog);
  };
  const auto report = [](const std::string& answer, const char* expected) {
    const std::vector<zov::gui::testing::OpenedDialog> opened{{0, 7, "Export", answer, "", {}}};
    const zov::gui::testing::ExpectedAnswer table[] = {{7, expected}};
    std::vector<int> seen;
    return zov::gui::testing::unexpected_answers(opened, table, seen);
  };
  const std::string on_cancel = answer_of(true, false);
  EXPECT_EQ(on_cancel, "[OK greyed] QPushButton \"Cancel\": closed 0");
  EXPECT_NE(report(on_cancel, "closed 0").find("(Return with OK greyed must do nothing)"), std::string::npos);
  const std::string in_name = answer_of(false, false);
  EXPECT_EQ(in_name, "[OK greyed] QLineEdit \"Name\": open");
  EXPECT_EQ(report(in_name, "open"), "");
  EXPECT_EQ(answer_of(true, true), "QPushButton \"Cancel\": closed 0") << "OK enabled: Cancel as Qt presses it";
  EXPECT_EQ(report(answer_of(true, true), "closed 0"), "");
}

struct BoxCase {
  unsigned flags;
  std::vector<QMessageBox::StandardButton> buttons;
  QMessageBox::StandardButton default_button;
  QMessageBox::Icon icon;
};

TEST_F(Dialogs, MessageBoxFlagsGiveButtonsIconAndDefaultButton) {
  using B = QMessageBox;
  const BoxCase cases[] = {
      {mb::Ok, {B::Ok}, B::Ok, B::NoIcon},
      {mb::OkCancel | mb::IconWarning, {B::Ok, B::Cancel}, B::Ok, B::Warning},
      {mb::YesNo | mb::IconQuestion | mb::DefButton2, {B::Yes, B::No}, B::No, B::Question},
      {mb::YesNoCancel | mb::DefButton3, {B::Yes, B::No, B::Cancel}, B::Cancel, B::NoIcon},
      {mb::AbortRetryIgnore | mb::IconError | mb::DefButton2, {B::Abort, B::Retry, B::Ignore}, B::Retry, B::Critical},
      {mb::RetryCancel | mb::IconInformation, {B::Retry, B::Cancel}, B::Retry, B::Information},
      {mb::YesNo | mb::DefButton3, {B::Yes, B::No}, B::Yes, B::NoIcon}, // no third button: the first
  };
  for (const BoxCase& c : cases) {
    QMessageBox box;
    QtUiPort::configure_box(box, c.flags);
    SCOPED_TRACE(c.flags);
    ASSERT_EQ(box.buttons().size(), qsizetype(c.buttons.size()));
    for (auto b : c.buttons)
      EXPECT_NE(box.button(b), nullptr);
    EXPECT_EQ(box.defaultButton(), box.button(c.default_button));
    EXPECT_EQ(box.icon(), c.icon);
  }
}

TEST_F(Dialogs, AScriptedMessageBoxAnswersWithTheButtonItClicked) {
  std::string text, caption;
  ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& d) {
    auto& box = static_cast<QMessageBox&>(d);
    text = box.text().toStdString();
    caption = box.windowTitle().toStdString();
    box.button(QMessageBox::No)->click();
    return IdOk;
  });
  ModalScripts::expect(dialog_ids::MessageBox, [](QDialog&) { return IdRetry; });
  EXPECT_EQ(message_box("Sie sind noch verbunden.", "Halvane", mb::YesNo | mb::IconQuestion), IdNo);
  EXPECT_EQ(text, "Sie sind noch verbunden.");
  EXPECT_EQ(caption, "Halvane");
  EXPECT_EQ(message_box("retry?", "", mb::RetryCancel), IdRetry); // a result without a click
}

// A question of several buttons and no Cancel is answered only by a pressed button: Escape
// and the window's close leave it open. A box with Cancel, or with one button, ends by them.
TEST_F(Dialogs, OnlyABoxWithCancelOrOneButtonEndsByEscapeOrTheClose) {
  struct Case {
    unsigned flags;
    bool ends;      // Escape and the close end it
    int escaped;    // the result Escape gives when it ends it
    QMessageBox::StandardButton pressed; // ends it where they do not
  };
  const Case cases[] = {
      {mb::YesNo | mb::IconQuestion, false, 0, QMessageBox::No},
      {mb::YesNo | mb::DefButton2, false, 0, QMessageBox::Yes},
      {mb::AbortRetryIgnore, false, 0, QMessageBox::Ignore},
      {mb::YesNoCancel, true, IdCancel, QMessageBox::NoButton},
      {mb::OkCancel, true, IdCancel, QMessageBox::NoButton},
      {mb::RetryCancel, true, IdCancel, QMessageBox::NoButton},
      {mb::Ok, true, IdOk, QMessageBox::NoButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    for (const bool by_close : {false, true}) {
      bool open_after = false;
      ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& d) {
        auto& box = static_cast<QMessageBox&>(d);
        if (by_close)
          box.close();
        else
          QTest::keyClick(&box, Qt::Key_Escape);
        open_after = box.isVisible();
        if (open_after)
          box.button(c.pressed)->click();
        return -1; // a result no button gives: a box still open after the script ends with it
      });
      const int answer = message_box("Sollen diese Änderungen nun gespeichert werden?", "Halvane", c.flags);
      EXPECT_EQ(open_after, !c.ends) << (by_close ? "close" : "Escape");
      const int expected = c.ends ? c.escaped : c.pressed == QMessageBox::Yes ? IdYes : c.pressed == QMessageBox::No ? IdNo : IdIgnore;
      EXPECT_EQ(answer, expected) << (by_close ? "close" : "Escape");
    }
  }
}

// A box posted by code that may hold a lock or serve a call is shown only from the event
// loop, after that code has returned.
TEST_F(Dialogs, APostedMessageBoxIsShownFromTheEventLoopLater) {
  std::string shown;
  ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& d) {
    shown = static_cast<QMessageBox&>(d).text().toStdString();
    return IdOk;
  });
  post_message_box("The registry file is damaged.", "Registry", mb::Ok | mb::IconWarning);
  EXPECT_EQ(shown, "") << "no box inside the call";
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, "The registry file is damaged.");
}

// The settings store's box for a file found damaged as a program reads its settings at its start,
// before it chose its language, speaks the language the program has chosen by the time the
// event loop shows the box: its title, its sentences and the damaged line's reason.
TEST_F(Dialogs, TheStoresBoxSpeaksTheLanguageChosenBeforeItShows) {
  const struct {
    const char* code;
    StoreLanguage language;
  } cases[] = {{"de", StoreLanguage::german}, {"en", StoreLanguage::english}};
  const std::string file = reg_root_file(RegRoot::LocalMachine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(use_qt_language("en"));
    std::ofstream(file) << RegFileHeader << "\n[HKEY_LOCAL_MACHINE\\Software]\n\"" << c.code << "\"=\"open\n";
    QString title, text;
    ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& d) {
      title = d.windowTitle();
      text = static_cast<QMessageBox&>(d).text();
      return IdOk;
    });
    HKEY key = nullptr;
    ASSERT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_SUCCESS);
    reg_close_key(key);
    EXPECT_EQ(text, QString()) << "no box inside the read";
    ASSERT_TRUE(use_qt_language(c.code));
    QCoreApplication::processEvents();
    EXPECT_EQ(title.toStdString(), store_table_text(c.language, StoreTextId::Title));
    EXPECT_TRUE(text.contains(QString::fromStdString(file))) << text.toStdString();
    for (const StoreTextId part : {StoreTextId::ClosingQuoteMissing, StoreTextId::DamagedAtLine}) {
      QString longest; // the longest piece of the table text between its placeholders
      for (const QString& piece : QString::fromUtf8(store_table_text(c.language, part)).split(QStringLiteral("%s")))
        longest = piece.size() > longest.size() ? piece : longest;
      EXPECT_TRUE(text.contains(longest)) << "\"" << longest.toStdString() << "\" is not in " << text.toStdString();
    }
  }
  use_qt_language("en");
}

TEST_F(Dialogs, FiltersInTheSystemsFormBecomeQtFilters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Parameter (*.kuv)|*.kuv||", "Parameter (*.kuv)"},
      {"Parameter (*.kuv)|*.kuv|Alle Dateien (*.*)|*.*||", "Parameter (*.kuv);;Alle Dateien (*)"},
      {"COMTRADE|*.cfg;*.dat|", "COMTRADE (*.cfg *.dat)"},
      {"", ""},
      {"Broken|", ""},
  };
  for (const auto& [system, qt] : cases)
    EXPECT_EQ(QtUiPort::qt_filter(system).toStdString(), qt) << system;
}

TEST_F(Dialogs, AScriptedSaveChoiceAddsTheDefaultExtension) {
  QTemporaryDir dir;
  const QString chosen = dir.filePath(QStringLiteral("param"));
  ModalScripts::expect(dialog_ids::SaveFile, [&](QDialog& d) {
    auto& files = static_cast<QFileDialog&>(d);
    files.selectFile(chosen);
    static_cast<QDialog&>(files).accept();
    return IdOk;
  });
  FileChoice choice;
  choice.title = "Offline Parameter speichern";
  choice.folder = dir.path().toStdString();
  choice.default_ext = "kuv";
  choice.filter = "Parameter (*.kuv)|*.kuv||";
  const std::optional<std::string> path = ui_port().choose_save_file(choice);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, (chosen + QStringLiteral(".kuv")).toStdString());
  ModalScripts::refuse_unscripted(true);
  EXPECT_FALSE(ui_port().choose_open_file(choice).has_value()); // cancelled
}

// Qt's dialogs keep their state (the folders last visited, the custom colours) in no file: every
// file choice of the port, chosen in and cancelled, and Qt's colour dialog given a custom colour,
// leave no Qt settings file in the user's configuration folder.
TEST_F(Dialogs, QtsDialogsWriteNoSettingsFile) {
  ModalScripts::refuse_unscripted(true);
  zov::gui::testing::remove_qt_settings_file();
  QTemporaryDir dir;
  QFile(dir.filePath(QStringLiteral("set.kuv"))).open(QIODevice::WriteOnly);
  FileChoice choice;
  choice.folder = dir.path().toStdString();
  choice.file_name = "set.kuv";
  const auto choose_in = [&](int dialog_id, bool accept) {
    ModalScripts::expect(dialog_id, [accept, &dir](QDialog& d) {
      auto& files = static_cast<QFileDialog&>(d);
      files.setDirectory(dir.path());
      if (!accept)
        return IdCancel;
      static_cast<QDialog&>(files).accept();
      return IdOk;
    });
  };
  for (const bool accept : {true, false}) {
    choose_in(dialog_ids::OpenFile, accept);
    EXPECT_EQ(ui_port().choose_open_file(choice).has_value(), accept);
    choose_in(dialog_ids::SaveFile, accept);
    FileChoice new_file = choice;
    new_file.file_name = "new.kuv"; // no question whether to replace it
    EXPECT_EQ(ui_port().choose_save_file(new_file).has_value(), accept);
    choose_in(dialog_ids::Folder, accept);
    EXPECT_EQ(ui_port().choose_folder("Ordner", choice.folder).has_value(), accept);
  }
  {
    QColorDialog colours;
    QColorDialog::setCustomColor(0, QColor(0x12, 0x34, 0x56));
  }
  EXPECT_EQ(zov::gui::testing::qt_settings_file_fault(), "");
}

// A name with a pattern is a filter for the list, as in the system's dialogs, never a file: Enter
// on it keeps the dialog open with the list filtered; the name typed after it is chosen.
TEST_F(Dialogs, ANameWithAPatternFiltersTheListAndIsNeverChosen) {
  QTemporaryDir dir;
  const QDir folder(dir.path());
  ASSERT_TRUE(folder.mkdir(QStringLiteral("sub")));
  for (const char* name : {"plan.dra", "old.dra", "notes.txt", "set1.kuv", "set2.kuv", "sub/inner.kuv", "sub/x.txt"}) {
    QFile file(folder.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QStringList everything = {"notes.txt", "old.dra", "plan.dra", "set1.kuv", "set2.kuv", "sub"};
  const QStringList drawings = {"old.dra", "plan.dra", "sub"};
  const struct {
    bool save;
    const char* proposed; // what the caller proposes ("*.dra" as the editor's Save As)
    const char* typed;    // typed over it before Enter; empty: Enter on the proposal
    const char* kept;     // the name field after Enter: the pattern without its folder
    QStringList listed;   // what the list shows after Enter (folders are never filtered)
    const char* then;     // the name typed next
    const char* chosen;   // the path that name gives, below the folder
  } cases[] = {
      {true, "*.dra", "", "*.dra", {"old.dra", "plan.dra", "sub"}, "new", "new.dra"},
      {true, "", "set?.kuv", "set?.kuv", {"set1.kuv", "set2.kuv", "sub"}, "set3", "set3.dra"},
      {true, "plan.dra", "*.dra;*.txt", "*.dra;*.txt", {"notes.txt", "old.dra", "plan.dra", "sub"}, "n.txt", "n.txt"},
      {true, "", "sub/*.kuv", "*.kuv", {"inner.kuv"}, "new", "sub/new.dra"},
      {true, "", "*", "*", everything, "all", "all.dra"},
      {false, "", "*.kuv", "*.kuv", {"set1.kuv", "set2.kuv", "sub"}, "set2.kuv", "set2.kuv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.proposed) + " / " + c.typed);
    QStringList listed, listed_first;
    QString name_after_enter;
    bool open_after_enter = false;
    ModalScripts::expect(c.save ? dialog_ids::SaveFile : dialog_ids::OpenFile, [&](QDialog& d) {
      auto& files = static_cast<QFileDialog&>(d);
      zov::gui::testing::lists(files, drawings);
      listed_first = zov::gui::testing::listed_names(files);
      zov::gui::testing::type_name_and_enter(files, QString::fromUtf8(c.typed));
      open_after_enter = files.isVisible() && files.result() != QDialog::Accepted;
      name_after_enter = zov::gui::testing::file_name_field(files)->text();
      zov::gui::testing::lists(files, c.listed);
      listed = zov::gui::testing::listed_names(files);
      zov::gui::testing::type_name_and_enter(files, QString::fromUtf8(c.then));
      return IdCancel; // taken only when the name was not chosen
    });
    FileChoice choice;
    choice.folder = dir.path().toStdString();
    choice.file_name = c.proposed;
    choice.default_ext = "dra";
    choice.filter = "Drawing (*.dra)|*.dra|All files (*.*)|*.*||";
    const std::optional<std::string> path = c.save ? ui_port().choose_save_file(choice) : ui_port().choose_open_file(choice);
    EXPECT_EQ(listed_first, drawings) << "the filter box's choice first";
    EXPECT_TRUE(open_after_enter);
    EXPECT_EQ(name_after_enter.toStdString(), c.kept);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(path, std::optional<std::string>(folder.filePath(QLatin1String(c.chosen)).toStdString()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 5) << "nothing written";
  }
}

// What a person reads on Qt's own parts of a box or a dialog: its buttons, without mnemonics.
QStringList button_texts(const QDialog& dialog) {
  QStringList texts;
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (!button->text().isEmpty())
      texts << button->text().remove(QLatin1Char('&'));
  return texts;
}

TEST_F(Dialogs, QtsOwnTextsSpeakTheChosenLanguage) {
  const struct {
    const char* language;
    QString yes, no, save_title, cancel;
    QStringList foreign; // words of the other language that must not show
  } cases[] = {
      {"de", "Ja", "Nein", "Speichern unter", "Abbrechen", {"Yes", "No", "Save", "Cancel", "Open"}},
      {"en", "Yes", "No", "Save As", "Cancel", {"Ja", "Nein", "Speichern", "Abbrechen", "Öffnen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(use_qt_language(c.language));
    EXPECT_EQ(qt_language(), c.language);
    QString yes, no;
    ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& d) {
      auto& box = static_cast<QMessageBox&>(d);
      yes = box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
      no = box.button(QMessageBox::No)->text().remove(QLatin1Char('&'));
      return IdNo;
    });
    message_box("Parametriermodus verlassen?", "Halvane", mb::YesNo | mb::IconQuestion);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);

    QString title;
    QStringList buttons;
    ModalScripts::expect(dialog_ids::SaveFile, [&](QDialog& d) {
      title = d.windowTitle();
      buttons = button_texts(d);
      return IdCancel;
    });
    EXPECT_FALSE(ui_port().choose_save_file(FileChoice{}).has_value());
    EXPECT_EQ(title, c.save_title) << "the dialog's own title when the caller gives none";
    EXPECT_TRUE(buttons.contains(c.cancel)) << buttons.join(QLatin1Char('|')).toStdString();
    for (const QString& word : c.foreign)
      EXPECT_FALSE(buttons.contains(word)) << word.toStdString();
  }
  EXPECT_FALSE(use_qt_language("xx")) << "a language Qt has no translation of";
  EXPECT_EQ(qt_language(), "en");
}

TEST_F(Dialogs, AFileDialogOnAMissingFolderStartsInItsParentWithTheProposedNameOnly) {
  QTemporaryDir dir;
  const struct {
    std::string file_name;
    QString shown_name;
  } cases[] = {{"", ""}, {"parameter.kuv", "parameter.kuv"}};
  for (const auto& c : cases) {
    QString folder, name;
    ModalScripts::expect(dialog_ids::SaveFile, [&](QDialog& d) {
      auto& files = static_cast<QFileDialog&>(d);
      folder = files.directory().absolutePath();
      const auto* name_field = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name = name_field ? name_field->text() : QStringLiteral("(no name field)");
      return IdCancel;
    });
    FileChoice choice;
    choice.folder = (dir.path() + QStringLiteral("/Data_Halvane/Sub")).toStdString();
    choice.file_name = c.file_name;
    ui_port().choose_save_file(choice);
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(name, c.shown_name) << "the missing folder's name is no file name";
  }
}

TEST_F(Dialogs, ABoxAskedForOnAnotherThreadShowsOnTheUiThreadWithoutWaiting) {
  bool shown_on_ui_thread = false;
  std::string text;
  ModalScripts::expect(dialog_ids::MessageBox, [&](QDialog& d) {
    shown_on_ui_thread = QThread::currentThread() == QCoreApplication::instance()->thread();
    text = static_cast<QMessageBox&>(d).text().toStdString();
    return IdOk;
  });
  int answer = 0;
  std::thread asking([&] { answer = message_box("bus.txt line 2: unknown key", "RPC_KUV_002", mb::YesNo | mb::DefButton2); });
  asking.join(); // returns although the box has not been shown yet
  EXPECT_EQ(answer, IdNo) << "the default button's result";
  EXPECT_TRUE(ModalScripts::pending(dialog_ids::MessageBox));
  zov::gui::testing::process_pending();
  EXPECT_FALSE(ModalScripts::pending(dialog_ids::MessageBox));
  EXPECT_TRUE(shown_on_ui_thread);
  EXPECT_EQ(text, "bus.txt line 2: unknown key");
}

} // namespace
