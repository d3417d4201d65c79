// Every command Pentrix shows in a menu, a tool bar, the drawing's context menu or by a key is
// enabled in some state of an editing run, in normal and in master mode, with what the program
// installs at start; the table names those shown disabled on purpose.

#include "common/controls/tests/number_fields.h"
#include "common/controls/tests/text_fields.h"
#include "editor/app/tests/bounded_fields.h"
#include "editor/app/c_main_frame.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/device_library.h"
#include "editor/draw/shapes.h"
#include "editor/model/tests/view_fixtures.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/screen_texts.h"
#include "platform/loader/module_path.h"
#include "platform/gui/tests/picture_walk.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QApplication>
#include <QDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace pentrix_commands_test {

using zov::gui::testing::ExplainedCommand;

const std::vector<ExplainedCommand> Explained = {};

// The program's ports, with the file layer; the new drawing chosen without its dialog.
class NewDrawing final : public pentrix::WindowDocumentPorts {
public:
  std::optional<pentrix::NewDrawingChoice> ask_new_drawing() override { return pentrix::NewDrawingChoice{4, "03.00.00"}; }
};

class PentrixCommandHandlers : public ::testing::TestWithParam<bool> {
protected:
  PentrixCommandHandlers() {
    pentrix::use_texts(pentrix::text_language::english);
    previous = zov::install_ui_port(&ui);
  }
  ~PentrixCommandHandlers() override {
    pentrix::device_library().Exit_KUV2_DLL();
    zov::install_ui_port(previous);
  }

  // A right click at a page point: the watch looks while the menu it opens is shown.
  void look_at_context_menu(draw::Point at) {
    bool looked = false;
    QTimer::singleShot(0, frame.get(), [&] {
      auto* menu = frame->findChild<QMenu*>(QStringLiteral("drawing_context_menu"));
      if (!menu)
        return;
      watch.look(frame.get());
      looked = true;
      menu->close();
    });
    QGraphicsView& view = frame->view();
    const QPoint pos = view.mapFromScene(QPointF(at.x, at.y));
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &event);
    EXPECT_TRUE(looked) << at.x << ", " << at.y;
  }

  // The program's frame with a new drawing, shown and active; its toolbox from the folder given.
  void open_frame(const std::string& toolbox = {}) {
    frame = std::make_unique<pentrix::CMainFrame>(doc, GetParam(), toolbox.empty() ? dir.path().toStdString() : toolbox);
    pentrix::install_at_start(*frame);
    ASSERT_TRUE(doc.OnNewDocument());
    frame->resize(1000, 800);
    ASSERT_TRUE(zov::gui::testing::show_active(*frame));
    frame->document_changed();
  }

  zov::gui::Application& application = zov::gui::testing::test_app();
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  QTemporaryDir dir;
  NewDrawing ports;
  pentrix::CZOV_PlonderDoc doc{ports};
  std::unique_ptr<pentrix::CMainFrame> frame;
  zov::gui::testing::CommandWatch watch{&application.commands()};
};

TEST_P(PentrixCommandHandlers, EveryCommandShownIsEnabledInSomeStateOfAnEditingRun) {
  ASSERT_NO_FATAL_FAILURE(open_frame());
  frame->view().set_zoom(100);
  watch.look(frame.get()); // an empty drawing

  pentrix::CExtDataModel& model = doc.model();
  const draw::ShapeId line = model.insert(pentrix::testing::line({10, 60}, {70, 60}));
  const draw::ShapeId symbol = model.insert(pentrix::testing::switchgear_symbol(30, 90, "SWG,#S1"));
  const draw::ShapeId port = model.insert(std::make_unique<draw::PortShape>(draw::Point{100, 150}, 10, 10, 1));
  frame->document_changed();
  const draw::Rect r = model.find(symbol)->rect();
  for (const draw::Point at : {draw::Point{40, 60}, draw::Point{100, 150}, draw::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                               draw::Point{120, 20}})
    look_at_context_menu(at);

  frame->view().select({line, port});
  watch.look(frame.get()); // shapes that may be grouped
  frame->view().select_all();
  watch.look(frame.get()); // every shape selected
  ASSERT_TRUE(frame->run_command(pentrix::cmd::edit_copy));
  ASSERT_TRUE(frame->run_command(pentrix::cmd::edit_clear));
  watch.look(frame.get()); // an edit to undo, shapes to paste
  ASSERT_TRUE(frame->view().undo());
  for (const char* name : {"a.kuv", "b.kuv", "c.kuv", "d.kuv"})
    doc.recent_files.add(dir.filePath(QString::fromLatin1(name)).toStdString());
  watch.look(frame.get()); // an edit to redo, a full list of recent files
  EXPECT_EQ(watch.unexplained(Explained), "");
}

// Every dialog the commands open, with a drawing and a symbol chosen, answered by Return at
// once where its focus starts: each closes with OK, as a dialog whose first control is a field
// or its OK button does, or stays open where Return has no default to press. The dialogs are
// found by running the commands; the table holds what each one's Return does. The number
// fields they hold are checked on the way, and the slip table typed into each kind of them.
TEST_P(PentrixCommandHandlers, EveryDialogAnsweredByReturnAtOnceDoesWhatItShould) {
  ASSERT_NO_FATAL_FAILURE(open_frame());
  pentrix::CExtDataModel& model = doc.model();
  const draw::ShapeId symbol = model.insert(pentrix::testing::switchgear_symbol(30, 90, "SWG,#S1"));
  frame->document_changed();
  frame->view().select({symbol});

  const zov::gui::testing::ExpectedAnswer answers[] = {
      {100, "QPushButton \"\": ok"},                     // about: on OK
      {130, ": ok"},   {177, ": ok"},   {239, ": ok"},     // line, fill and font styles
      {209, "QLineEdit \"Password\": ok"},               // the write lock's password
      {211, "QPushButton \"\": ok"},                     // version information: on OK, not in its tree
      {203, "QLineEdit \"Stored password\": ok"},        // options: on the first setting, not in the tree
      {41030, "QComboBox \"Page:\": open"},              // shapes: OK inserts nothing from an empty page
      {41031, "QLineEdit \"Caption:\": ok"},             // custom properties
      {41032, "QLineEdit \"Caption:\": ok"},             // page setting
      {41058, "QCheckBox \"Snap to grid\": ok"},         // grid properties
      {62595, "QTabBar \"\": ok"},                       // the device library's interlocking status
  };
  const unsigned skipped[] = {pentrix::cmd::app_exit};
  const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_every_dialog(
      application.commands(), skipped, zov::controls::testing::press_return_naming_number_fields,
      [this] { frame->view().select_all(); });
  std::vector<int> seen;
  EXPECT_EQ(zov::gui::testing::unexpected_answers(opened, answers, seen), "");
  for (int id : {211, 203})
    EXPECT_NE(std::ranges::find(seen, id), seen.end()) << "dialog " << id << " was opened";
  // The number fields the walk found on the way (a new one is checked without a new line), in
  // a new drawing with a symbol chosen: the walk's commands changed the first (its design
  // mode, its lock, a cut).
  frame.reset();
  ASSERT_NO_FATAL_FAILURE(open_frame());
  const draw::ShapeId again = doc.model().insert(pentrix::testing::switchgear_symbol(30, 90, "SWG,#S1"));
  frame->document_changed();
  frame->view().select({again});
  std::vector<std::string> typed_into;
  zov::controls::testing::check_number_fields(zov::controls::testing::number_field_openers(opened, typed_into));
  // And each bounded one refuses a number out of its bounds with its dialog's message.
  std::vector<std::string> bounded_into;
  pentrix::testing::check_bounded_fields(zov::controls::testing::number_field_openers(opened, bounded_into), ui);
}

// Every text field of every dialog the commands open (the device library's too) keeps what
// the drawing or the store keeps: a caption, a creator's name or a password refuses a
// character Windows-1252 cannot hold as it is typed, with a tip, and what OK stored shows no
// "?" for it when the dialog opens again.
TEST_P(PentrixCommandHandlers, EveryTextFieldOfTheCommandsRefusesWhatItCannotKeep) {
  ASSERT_NO_FATAL_FAILURE(open_frame());
  const draw::ShapeId symbol = doc.model().insert(pentrix::testing::switchgear_symbol(30, 90, "SWG,#S1"));
  frame->document_changed();
  frame->view().select({symbol});
  const unsigned skipped[] = {pentrix::cmd::app_exit};
  const std::vector<zov::gui::testing::OpenedDialog> opened =
      zov::gui::testing::open_every_dialog(application.commands(), skipped,
                                           zov::controls::testing::type_outside_8bit_into_text_fields,
                                           [this, symbol] { frame->view().select({symbol}); });
  const auto page = std::ranges::find(opened, 41032, &zov::gui::testing::OpenedDialog::dialog_id);
  ASSERT_NE(page, opened.end());
  EXPECT_TRUE(page->answer.starts_with("[8-bit fields: 1] ")) << "the page's caption: " << page->answer;
  zov::controls::testing::expect_nothing_unfit_stored(opened);
}

// Pentrix in German shows no English: its main window with its toolbox pages and menus, and
// every dialog its commands open; no text there is cut, and every menu's key texts stand clear
// of their items' texts.
TEST_P(PentrixCommandHandlers, EveryWindowInGermanShowsOneLanguageAndNoTextCut) {
  pentrix::use_pentrix_language(true);
  ASSERT_NO_FATAL_FAILURE(open_frame(pentrix::toolbox_folder(zov::program_folder(), true)));
  pentrix::CExtDataModel& model = doc.model();
  const draw::ShapeId symbol = model.insert(pentrix::testing::switchgear_symbol(30, 90, "SWG,#S1"));
  frame->document_changed();
  frame->view().select({symbol});
  std::string faults = zov::gui::testing::describe_faults("main window", zov::gui::testing::screen_faults(*frame, true));
  for (QMenu* menu : zov::gui::testing::menus_of(*frame))
    faults += zov::gui::testing::describe_faults("main window", zov::gui::testing::menu_faults(*menu));
  const unsigned skipped[] = {pentrix::cmd::app_exit};
  const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_every_dialog(
      application.commands(), skipped,
      [&faults](QDialog& dialog, int) {
        faults += zov::gui::testing::describe_faults(dialog.windowTitle().toStdString(),
                                                     zov::gui::testing::screen_faults(dialog, true));
        return std::string();
      },
      [this, symbol] { frame->view().select({symbol}); });
  pentrix::use_pentrix_language(false);
  EXPECT_GE(opened.size(), 5u);
  EXPECT_EQ(faults, "");
}

// Every picture of the frame (its icon, the tool bars, the menus, the symbol tool box) and of
// every dialog the commands open is drawn artwork: none blank, a plain or numbered tile, or an
// icon of the window style.
TEST_P(PentrixCommandHandlers, EveryPictureOfTheFrameAndOfTheCommandsDialogsIsDrawnArtwork) {
  ASSERT_NO_FATAL_FAILURE(open_frame());
  pentrix::CExtDataModel& model = doc.model();
  const draw::ShapeId symbol = model.insert(pentrix::testing::switchgear_symbol(30, 90, "SWG,#S1"));
  frame->document_changed();
  frame->view().select({symbol});
  int seen = 0;
  std::string faults = zov::gui::testing::faulty_pictures_of(*frame, &seen);
  const unsigned skipped[] = {pentrix::cmd::app_exit};
  zov::gui::testing::open_every_dialog(
      application.commands(), skipped,
      [&](QDialog& dialog, int) {
        int pictures = 0;
        faults += zov::gui::testing::faulty_pictures_of(dialog, &pictures);
        seen += pictures;
        return std::string();
      },
      [this] { frame->view().select_all(); });
  EXPECT_EQ(faults, "");
  EXPECT_GT(seen, 30) << "the tool bars', the menus' and the dialogs' pictures were looked at";
}

INSTANTIATE_TEST_SUITE_P(NormalAndMaster, PentrixCommandHandlers, ::testing::Values(false, true));

} // namespace pentrix_commands_test
