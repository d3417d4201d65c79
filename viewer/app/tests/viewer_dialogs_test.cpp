// The viewer's dialogs: the Info list of a channel's samples, the export dialog's file name and
// choices, the colour and display factor dialogs, and the print pages list over a paginated
// chart.
#include "viewer/app/viewer_dialogs.h"

#include "common/controls/tests/typed_numbers.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_ui_port.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/file_dialog_keys.h"
#include "platform/gui/tests/gui_test_app.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace viewer {
namespace {

class Dialogs : public ::testing::Test {
protected:
  void SetUp() override { use_texts(text_language::english); }
  zov::gui::Application& application = zov::gui::testing::test_app();
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  CRecorder recorder;
};

TEST_F(Dialogs, InfoListsEverySampleOfTheChannel) {
  recorder.AddAnalogChannel("IA", "A", "", 0, 0x0000FF, 250'000, 1'000'000, 3, 1);
  recorder.SetAnalogSample(0, 2, 7.5);
  recorder.AddAnalogChannel("Empty", "V", "", 0, -1, 0, 1'000'000, 0, 0);
  CInfoDlg info;
  info.channel = recorder.AnalogChannels()[0].get();
  info.Prepare();
  const QAbstractItemModel* list = info.list()->model();
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), "Sample");
  EXPECT_EQ(list->data(list->index(2, 0)).toString(), "2");
  EXPECT_EQ(list->data(list->index(2, 2)).toString(), "7.5 A");
  EXPECT_TRUE(list->data(list->index(0, 1)).toString().endsWith("[ms]"));
  EXPECT_EQ(info.name_label()->text(), "IA");
  EXPECT_EQ(info.info_text()->text(), "Name:\t\t IA\nUnit: \t\t A\nSample offset:\t 0.250000 [ms]");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(info.info_text())->text(QAccessible::Name), info.info_text()->text())
      << "named as it reads";

  CInfoDlg empty;
  empty.channel = recorder.AnalogChannels()[1].get();
  empty.Prepare();
  EXPECT_EQ(empty.list()->model()->rowCount(), 0);
  EXPECT_EQ(empty.list()->model()->columnCount(), 3);
  CInfoDlg none;
  none.Prepare();
  EXPECT_TRUE(none.info_text()->text().isEmpty());
}

TEST_F(Dialogs, ExportNeedsAFileNameAndGivesOneChoicePerChannel) {
  CExportDlg dialog;
  dialog.channel_names = {"IA", "IB", "IC"};
  dialog.caption = "Export values to ASCII file";
  dialog.default_extension = "txt";
  dialog.Prepare();
  EXPECT_EQ(dialog.windowTitle(), "Export values to ASCII file");
  EXPECT_FALSE(dialog.ok_button()->isEnabled());
  QTest::keyClicks(dialog.edit(), "/tmp/out");
  EXPECT_TRUE(dialog.ok_button()->isEnabled());
  dialog.edit()->clear();
  EXPECT_FALSE(dialog.ok_button()->isEnabled());
  dialog.accept();
  EXPECT_EQ(port.box_texts(), std::vector<std::string>{"Please enter a filename"});
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  QTest::keyClicks(dialog.edit(), "/tmp/out");
  dialog.list()->item(1)->setCheckState(Qt::Unchecked);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.channel_choices, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(dialog.file_name, "/tmp/out.txt");
}

// Return where the focus starts does what OK does: nothing while OK waits for a file name (the
// dialog stays open with the channels as chosen), the export once a name is typed.
TEST_F(Dialogs, ExportTakesReturnAsItsOk) {
  CExportDlg dialog;
  dialog.channel_names = {"IA", "IB"};
  dialog.default_extension = "txt";
  dialog.Prepare();
  dialog.show();
  dialog.list()->item(0)->setCheckState(Qt::Unchecked);
  QWidget* focus = zov::gui::testing::starting_focus(dialog);
  EXPECT_EQ(focus, dialog.edit());
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible()) << "Return with OK greyed ended the dialog";
  EXPECT_TRUE(port.box_texts().empty());
  EXPECT_EQ(dialog.list()->item(0)->checkState(), Qt::Unchecked);
  QTest::keyClicks(dialog.edit(), "/tmp/out");
  QTest::keyClick(dialog.edit(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.channel_choices, (std::vector<int>{0, 1}));
}

TEST_F(Dialogs, ExportBrowseStartsAtTheTypedNameAndTakesTheChosenPath) {
  CExportDlg dialog;
  dialog.filter = "Tavik files (*.qez)|*.qez|All files (*.*)|*.*||";
  dialog.default_extension = "qez";
  dialog.file_name = "/data/records/first.qez";
  dialog.Prepare();
  port.answer_path("/data/out/second.qez");
  dialog.Browse();
  ASSERT_EQ(port.calls().size(), 1u);
  EXPECT_EQ(port.calls()[0].kind, zov::ScriptedUiPort::Kind::SaveFile);
  EXPECT_EQ(port.calls()[0].file_name, "first");
  EXPECT_EQ(dialog.edit()->text(), "/data/out/second.qez");
  EXPECT_TRUE(dialog.ok_button()->isEnabled());
}

// A name with a pattern names no file: Enter on it in the export dialog opens the file
// dialog with the pattern, where Enter filters the list again and chooses nothing.
TEST_F(Dialogs, ExportOfANameWithAPatternShowsTheFileDialogFilteredAndWritesNothing) {
  QTemporaryDir dir;
  const struct {
    const char* typed;
    const char* filter;
    const char* extension;
  } cases[] = {{"*.txt", "Text files (*.txt)|*.txt||", "txt"},
               {"rec?.qez", "Tavik files (*.qez)|*.qez||", "qez"},
               {"*.cfg", "COMTRADE files (*.cfg)|*.cfg||", "cfg"}};
  zov::gui::ModalScripts::refuse_unscripted(true);
  zov::gui::QtUiPort files;
  const zov::ScopedUiPort real{files};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CExportDlg dialog;
    dialog.channel_names = {"IA"};
    dialog.filter = c.filter;
    dialog.default_extension = c.extension;
    dialog.Prepare();
    ASSERT_TRUE(zov::gui::testing::show_active(dialog));
    const QString typed = dir.path() + QLatin1Char('/') + QLatin1String(c.typed);
    dialog.edit()->setFocus(); // as a click into the field gives it
    QTest::keyClicks(dialog.edit(), typed);
    zov::gui::testing::PatternTry seen;
    zov::gui::testing::try_pattern_then_escape(zov::gui::dialog_ids::SaveFile, {}, seen);
    QTest::keyClick(dialog.edit(), Qt::Key_Return);
    EXPECT_TRUE(seen.asked);
    EXPECT_TRUE(seen.stayed_open);
    EXPECT_EQ(seen.folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seen.filters, QStringList{QLatin1String(c.typed)});
    EXPECT_TRUE(dialog.isVisible()) << "the export dialog waits for a name";
    EXPECT_EQ(dialog.edit()->text(), typed);
    dialog.reject();
  }
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
  zov::gui::ModalScripts::reset(); // a dialog that never came leaves no script behind
  EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing written";
}

TEST(DefaultExtension, OnlyANameWithoutExtensionGetsIt) {
  EXPECT_EQ(with_default_extension("/a/out", "qez"), "/a/out.qez");
  EXPECT_EQ(with_default_extension("/a/out.txt", "qez"), "/a/out.txt");
  EXPECT_EQ(with_default_extension("/a.b/out", "cfg"), "/a.b/out.cfg");
}

TEST_F(Dialogs, ColourDialogGivesThePickedColourOnlyAfterOk) {
  CColorDlg dialog;
  dialog.channel_name = "IA";
  dialog.colour = 0x0000FF;
  dialog.pick = [](uint32_t) { return std::optional<uint32_t>(0x00FF00); };
  dialog.Prepare();
  EXPECT_EQ(dialog.picker()->text(), "IA");
  dialog.picker()->click();
  EXPECT_EQ(dialog.picked(), 0x00FF00u);
  dialog.reject();
  EXPECT_EQ(dialog.colour, 0x0000FFu);
  dialog.Prepare();
  dialog.picker()->click();
  dialog.accept();
  EXPECT_EQ(dialog.colour, 0x00FF00u);
}

TEST_F(Dialogs, DisplayFactorRefusesValuesOutsideItsRange) {
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"0", false}, {"1", true}, {"250", true}, {"1000000", true}, {"1000001", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CDisplayFactorDlg dialog;
    dialog.factor = 2.0;
    dialog.Prepare();
    EXPECT_EQ(dialog.edit()->text(), "2");
    dialog.edit()->setText(c.typed);
    port.clear();
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(dialog.factor, c.accepted ? std::stod(c.typed) : 2.0);
    EXPECT_EQ(port.box_texts().size(), c.accepted ? 0u : 1u);
  }
}

// A factor typed by keys, in German and English, in one burst and at a pace: taken as the keys
// before a slip give it (the slip and every key after it refused), never a number made of the
// keys after the slip; a number outside the range is refused on OK with the range message.
TEST_F(Dialogs, DisplayFactorTakesATypedNumberAsTheKeysGiveItWithItsSlipRefused) {
  using namespace zov::controls::testing;
  for (const number_language language : number_languages) {
    const number_locale locale(language);
    use_texts(language == number_language::german ? text_language::german : text_language::english);
    for (const typing way : typings) {
      for (const typed_number& c : typed_numbers) {
        SCOPED_TRACE(testing::Message() << (language == number_language::german ? "German, " : "English, ")
                                        << (way == typing::burst ? "burst: " : "pace: ") << c.keys);
        CDisplayFactorDlg dialog;
        dialog.factor = 2.0;
        dialog.Prepare();
        ASSERT_TRUE(zov::gui::testing::show_active(dialog));
        // The field takes digits only: the decimal sign is refused as any other slip.
        const typed_outcome outcome = outcome_in(c, 0u);
        EXPECT_EQ(type_over(*dialog.edit(), c.keys, way), refusals_of(c.keys, outcome.refused_from, outcome.key_alone, way));
        EXPECT_EQ(dialog.edit()->text().toStdString(), outcome.shown);
        port.clear();
        EXPECT_TRUE(press_return_after_typing(*dialog.edit()));
        const double meant = outcome.meant;
        const bool in_range = meant >= CDisplayFactorDlg::minimum && meant <= CDisplayFactorDlg::maximum;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, in_range);
        EXPECT_DOUBLE_EQ(dialog.factor, in_range ? meant : 2.0);
        EXPECT_EQ(port.box_texts().size(), in_range ? 0u : 1u);
      }
    }
  }
  use_texts(text_language::english);
}

} // namespace
} // namespace viewer
