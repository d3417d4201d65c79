// The frame's commands of the page, the file and the panes: Page Setting and Grid
// Properties enabled in every state, Open Append as one undo step within the switchgear
// maximum, Export to Bitmap through the view's painter, the zoom band, the recent files kept
// in the store across a restart, F6 between the panes, and Del shown on the item it runs.

#include "common/controls/num_edit.h"
#include "common/controls/tests/number_fields.h"
#include "editor/app/c_main_frame.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/kit_commands.h"
#include "editor/app/recent_file_list.h"
#include "editor/app/symbol_toolbox.h"
#include "editor/app/tests/bounded_fields.h"
#include "editor/app/tests/scripted_window_ports.h"

#include "editor/dialogs/c_custom_properties_dialog.h"
#include "editor/dialogs/c_style_dialogs.h"
#include "editor/dialogs/page_dialogs.h"
#include "editor/dialogs/style_commands.h"
#include "editor/draw/shapes.h"
#include "editor/files/drawing_file.h"
#include "editor/model/tests/view_fixtures.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/window_openers.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pentrix {
namespace {

using testing::ScriptedWindowPorts;

class KitCommands : public ::testing::Test {
protected:
  KitCommands() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
    previous = zov::install_ui_port(&ui);
    zov::gui::ModalScripts::reset();
  }
  ~KitCommands() override { zov::install_ui_port(previous); }

  void make_frame() {
    frame = std::make_unique<CMainFrame>(doc, false, dir.path().toStdString());
    install_editor_hooks(*frame);
    ASSERT_TRUE(doc.OnNewDocument());
    frame->document_changed();
    frame->resize(900, 800);
  }
  bool enabled(unsigned id) const {
    const QAction* action = frame->action(id);
    EXPECT_NE(action, nullptr) << id;
    return action && action->isEnabled();
  }
  std::string in_dir(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  // A saved drawing of three shapes and one switchgear symbol.
  std::string saved_drawing(const std::string& name) {
    CZOV_PlonderDoc source{ports};
    EXPECT_TRUE(source.OnNewDocument());
    source.model().insert(testing::line({10, 60}, {70, 60}));
    source.model().insert(std::make_unique<draw::RectShape>(draw::Rect{10, 70, 40, 90}));
    source.model().insert(std::make_unique<draw::EllipseShape>(draw::Rect{50, 70, 70, 90}));
    source.model().insert(testing::switchgear_symbol(30, 110, "SWG,#S1"));
    const std::string path = in_dir(name);
    EXPECT_EQ(SaveDrawing(source.model(), path), 0);
    return path;
  }
  static void press_ok(QDialog& dialog) {
    QTest::mouseClick(static_cast<zov::gui::Dialog&>(dialog).item_as<QPushButton>(zov::IdOk), Qt::LeftButton);
  }

  zov::test_support::ScopedRegistryFolder store; // before the document, which reads its recent files
  QTemporaryDir dir;
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  ScriptedWindowPorts ports;
  CZOV_PlonderDoc doc{ports};
  std::unique_ptr<CMainFrame> frame;
};

// Every dialog of the drawing and its shapes that takes a number, opened as the program opens
// it: the page, the grid, a line's width, a port's size, a shape's custom properties, and a
// fill (which has none).
class KitNumberDialogs : public KitCommands {
protected:
  void SetUp() override {
    make_frame();
    CExtDataModel& model = doc.model();
    model.set_design_mode(true);
    const draw::ShapeId line = model.insert(testing::line({10, 60}, {70, 60}));
    const draw::ShapeId port = model.insert(std::make_unique<draw::PortShape>(draw::Point{20, 90}, 8, 8, 1));
    const draw::ShapeId box = model.insert(std::make_unique<draw::RectShape>(draw::Rect{10, 70, 40, 90}));
    QWidget* parent = frame.get();
    using zov::gui::testing::modal_opener;
    openers = {
        modal_opener("Page Setting", CPageSettingDialog::dialog_id, [this] { frame->run_command(cmd::page_setting); }),
        modal_opener("Grid", CGridDialog::dialog_id, [this] { frame->run_command(cmd::grid_properties); }),
        modal_opener("Line width", CLineWidthDialog::dialog_id, [&model, line, parent] { run_line_width_dialog(model, line, parent); }),
        modal_opener("Port", CPortDialog::dialog_id, [this, &model, port, parent] { run_port_dialog(model, {port}, defaults, parent); }),
        modal_opener("Custom properties", CCustomPropertiesDialog::dialog_id,
                     [&model, line, parent] { run_custom_properties_dialog(model, {line}, parent); }),
        modal_opener("Fill", CFillDialog::dialog_id, [&model, box, parent] { run_fill_dialog(model, box, parent); }),
    };
  }

  PortDefaults defaults;
  std::vector<zov::gui::testing::WindowOpener> openers;
};

// The slip table and every editing road in each of their number fields.
TEST_F(KitNumberDialogs, EveryNumberFieldTakesATypedNumberAsItIsShownWithItsSlipsRefused) {
  EXPECT_GT(zov::controls::testing::check_number_fields(openers), 0u) << "the walk found no number field";
}

// A number typed below or above a field's bounds keeps its dialog open with the validation
// message and stores nothing ("12" as a line's width: never 1, nor 10).
TEST_F(KitNumberDialogs, ANumberOutOfBoundsKeepsTheDialogOpenWithItsValidationMessage) {
  testing::check_bounded_fields(openers, ui);
}

// Page Setting is enabled in a read-only drawing too; a caption changed is one undo step of the
// model that marks the drawing modified; Grid Properties sets a grid of 10 that new shapes snap to.
TEST_F(KitCommands, PageSettingAndGridPropertiesAreAlwaysEnabled) {
  make_frame();
  CExtDataModel& model = doc.model();
  EXPECT_EQ(model.settings().grid_x, 5);
  EXPECT_TRUE(model.settings().snap_to_grid);
  model.set_design_mode(false);
  frame->update_commands();
  EXPECT_TRUE(enabled(cmd::page_setting));
  EXPECT_TRUE(enabled(cmd::grid_properties));
  model.set_design_mode(true);
  model.set_modified_flag(false);
  zov::gui::ModalScripts::expect(CPageSettingDialog::dialog_id, [](QDialog& d) {
    auto* caption = static_cast<zov::gui::Dialog&>(d).item_as<QLineEdit>(CPageSettingDialog::IdcCaption);
    caption->setText(QStringLiteral("Feeder 7"));
    press_ok(d);
    return zov::IdOk;
  });
  ASSERT_TRUE(frame->run_command(cmd::page_setting));
  EXPECT_EQ(model.settings().caption, "Feeder 7");
  EXPECT_TRUE(model.is_modified());
  EXPECT_TRUE(enabled(cmd::edit_undo));
  ASSERT_TRUE(frame->run_command(cmd::edit_undo));
  EXPECT_EQ(model.settings().caption, "");

  zov::gui::ModalScripts::expect(CGridDialog::dialog_id, [](QDialog& d) {
    auto& dialog = static_cast<zov::gui::Dialog&>(d);
    EXPECT_EQ(dialog.item_as<CNumEdit>(CGridDialog::IdcGridY)->TypedNumber(), 5);
    dialog.item_as<CNumEdit>(CGridDialog::IdcGridX)->SetNumber(10);
    dialog.item_as<CNumEdit>(CGridDialog::IdcGridY)->SetNumber(10);
    press_ok(d);
    return zov::IdOk;
  });
  ASSERT_TRUE(frame->run_command(cmd::grid_properties));
  EXPECT_EQ(model.settings().grid_x, 10);
  EXPECT_EQ(model.settings().grid_y, 10);
  EXPECT_EQ(model.snap({33, 47}), (draw::Point{30, 50}));
}

// The appended drawing's shapes (not its page's fixed ones) enter as one undo step and are
// selected; its symbol is renamed beside the drawing's own and counts against the maximum.
TEST_F(KitCommands, OpenAppendAddsTheShapesAsOneStep) {
  const std::string path = saved_drawing("source.dra");
  make_frame();
  EXPECT_TRUE(enabled(cmd::open_append));
  CExtDataModel& model = doc.model();
  model.insert(testing::switchgear_symbol(80, 110, "SWG,#S1"));
  model.clear_undo_history();
  const std::size_t before = model.shapes().size();
  ui.answer_path(path);
  ASSERT_TRUE(frame->run_command(cmd::open_append));
  ASSERT_EQ(model.shapes().size(), before + 4);
  EXPECT_EQ(frame->view().selection().size(), 4u);
  std::size_t symbols = 0;
  for (const auto& shape : model.shapes())
    symbols += shape->props().name.rfind("Breaker", 0) == 0 ? 1 : 0;
  EXPECT_EQ(symbols, 2u);
  EXPECT_EQ(model.shapes().back()->props().name, "Breaker1");
  EXPECT_TRUE(model.shapes().back()->is_protected(draw::protect::copy));
  EXPECT_TRUE(ui.box_texts().empty());
  ASSERT_TRUE(frame->run_command(cmd::edit_undo));
  EXPECT_EQ(model.shapes().size(), before);
  EXPECT_FALSE(model.can_undo());

  // At the maximum the whole drawing is refused: nothing enters, nothing to undo.
  model.set_max_switchgears(1);
  ui.answer_path(path);
  frame->run_command(cmd::open_append);
  EXPECT_EQ(model.shapes().size(), before);
  EXPECT_FALSE(model.can_undo());
  ASSERT_EQ(ui.box_texts().size(), 1u);

  // Cancelled, or in a read-only drawing: nothing.
  frame->run_command(cmd::open_append);
  EXPECT_EQ(model.shapes().size(), before);
  model.set_design_mode(false);
  frame->update_commands();
  EXPECT_FALSE(enabled(cmd::open_append));
}

// The picture is the view's painting of the drawing at the view's zoom, the page and what lies
// beyond it (a text longer than the page is wide) as the printout holds them; a path without
// extension becomes a PNG; a folder that does not exist is told and nothing is written.
TEST_F(KitCommands, ExportToBitmapWritesTheDrawingAsPngOrBmp) {
  make_frame();
  doc.model().insert(std::make_unique<draw::RectShape>(draw::Rect{20, 60, 60, 100}));
  auto long_text = std::make_unique<draw::TextShape>(draw::Rect{60, 150, 100, 170}, "Outgoing feeder bay number twelve");
  long_text->props().brush_type = 0;
  doc.model().insert(std::move(long_text));
  frame->view().set_zoom(200);
  EXPECT_TRUE(enabled(cmd::export_bitmap));
  ui.answer_path(in_dir("page"));
  ASSERT_TRUE(frame->run_command(cmd::export_bitmap));
  QImage png(QString::fromStdString(in_dir("page.png")), "PNG");
  ASSERT_FALSE(png.isNull());
  const QRectF extent = drawing_image_extent(doc.model());
  const auto pixel = [&](double x, double y) { return QPoint(int((x - extent.left()) * 2), int((y - extent.top()) * 2)); };
  EXPECT_EQ(png.size(), QSize(int(extent.width() * 2), int(extent.height() * 2)));
  EXPECT_EQ(png.pixelColor(pixel(5, 45)), QColor(Qt::white));
  EXPECT_EQ(png.pixelColor(pixel(20, 60)), QColor(Qt::black)); // the rectangle's top left corner
  // The text's last letters, beyond the page's right edge, are in the picture.
  bool beyond_page = false;
  for (int x = pixel(129, 0).x(); x < png.width(); ++x)
    for (int y = pixel(0, 150).y(); y < pixel(0, 170).y(); ++y)
      beyond_page = beyond_page || png.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_TRUE(beyond_page);
  EXPECT_EQ(png, drawing_image(doc.model(), 200).convertToFormat(png.format()));

  ui.answer_path(in_dir("page.BMP"));
  ASSERT_TRUE(frame->run_command(cmd::export_bitmap));
  std::ifstream bmp(in_dir("page.BMP"), std::ios::binary);
  char magic[2] = {};
  bmp.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");

  ui.answer_path(in_dir("missing/page.png"));
  frame->run_command(cmd::export_bitmap);
  EXPECT_FALSE(std::filesystem::exists(in_dir("missing")));
  ASSERT_EQ(ui.box_texts().size(), 1u);
  EXPECT_NE(ui.box_texts()[0].find("cannot be written"), std::string::npos) << ui.box_texts()[0];
}

// The zoom band, from the View bar, also in a read-only drawing: the rectangle fills the
// window within the zoom's bounds.
TEST_F(KitCommands, ZoomWithinRectangleZoomsToTheBand) {
  make_frame();
  ASSERT_TRUE(zov::gui::testing::show_active(*frame));
  doc.model().set_design_mode(false);
  frame->update_commands();
  EXPECT_TRUE(enabled(cmd::zoom_rect));
  CZOV_PlonderView& view = frame->view();
  view.set_zoom(100);
  ASSERT_TRUE(frame->run_command(cmd::zoom_rect));
  EXPECT_TRUE(frame->action(cmd::zoom_rect)->isChecked());
  QWidget* port = view.viewport();
  const QPoint from = view.mapFromScene(QPointF(20, 40)), to = view.mapFromScene(QPointF(84, 104));
  QTest::mousePress(port, Qt::LeftButton, {}, from);
  QTest::mouseMove(port, to);
  QTest::mouseRelease(port, Qt::LeftButton, {}, to);
  const QSize room = port->size();
  EXPECT_EQ(view.zoom(), view_rules::zoom_to_show({20, 40, 84, 104}, room.width(), room.height()));
  EXPECT_GT(view.zoom(), 100);
  EXPECT_LE(view.zoom(), 400);
  // The band stands whole in the window.
  EXPECT_TRUE(port->rect().contains(view.mapFromScene(QPointF(20, 40)))) << view.mapFromScene(QPointF(20, 40)).y();
  EXPECT_TRUE(port->rect().contains(view.mapFromScene(QPointF(84, 104)))) << view.mapFromScene(QPointF(84, 104)).y();
  zov::gui::testing::process_pending();
  EXPECT_FALSE(frame->action(cmd::zoom_rect)->isChecked());
}

// A command line that asks for printing a drawing opens it, as the program does at start: "/p"
// and "-p" before it, "/pt" (any case) before it with a printer (and its driver and port) after.
TEST_F(KitCommands, APrintRequestOnTheCommandLineOpensTheDrawing) {
  const std::string path = saved_drawing("printed.dra");
  const std::vector<std::string> lines[] = {
      {path}, {"/p", path}, {"-p", path}, {"/pt", path, "Office printer"}, {"/PT", path, "Office printer", "driver", "port"},
  };
  for (const std::vector<std::string>& args : lines) {
    SCOPED_TRACE(args.front());
    ScriptedWindowPorts opening_ports;
    CZOV_PlonderDoc opening{opening_ports};
    EXPECT_TRUE(open_named_drawing(args, opening));
    EXPECT_EQ(opening.path(), path);
    EXPECT_GE(opening.model().shapes().size(), 4u);
  }
  ScriptedWindowPorts none_ports;
  CZOV_PlonderDoc none{none_ports};
  EXPECT_FALSE(open_named_drawing({"/pt"}, none)) << "no drawing named";
  EXPECT_TRUE(ui.box_texts().empty()) << "no file was refused as unreadable";
}

// Four drawings opened or saved, newest first, in the File menu and in the store: a new
// program run lists them again; one that cannot be opened any more leaves the list.
TEST_F(KitCommands, RecentFilesAreKeptAcrossARestart) {
  make_frame();
  EXPECT_FALSE(enabled(cmd::file_mru));
  EXPECT_EQ(frame->action(cmd::file_mru)->text(), QStringLiteral("Recent File"));
  EXPECT_FALSE(frame->action(cmd::file_mru + 1)->isVisible());
  std::vector<std::string> paths;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    ui.answer_path(in_dir(name));
    ASSERT_TRUE(frame->run_command(cmd::file_save_as));
    paths.push_back(in_dir(std::string(name) + ".dra"));
  }
  ASSERT_TRUE(doc.OnOpenDocument(paths[1])); // opened again: to the top
  frame->update_commands();
  const std::vector<std::string> newest{paths[1], paths[4], paths[3], paths[2]};
  EXPECT_EQ(doc.recent_files.files(), newest);
  for (unsigned i = 0; i < 4; ++i) {
    const QAction* item = frame->action(cmd::file_mru + i);
    EXPECT_TRUE(item->isVisible() && item->isEnabled()) << i;
    EXPECT_EQ(item->text().toStdString(), "&" + std::to_string(i + 1) + " " + newest[i]);
  }
  frame.reset();

  ScriptedWindowPorts later_ports;
  CZOV_PlonderDoc later{later_ports};
  EXPECT_EQ(later.recent_files.files(), newest);
  CMainFrame again(later, false, dir.path().toStdString());
  ASSERT_TRUE(later.OnNewDocument());
  again.document_changed();
  EXPECT_EQ(again.action(cmd::file_mru + 3)->text().toStdString(), "&4 " + paths[2]);
  ASSERT_TRUE(again.run_command(cmd::file_mru + 2));
  EXPECT_EQ(later.path(), paths[3]);
  EXPECT_EQ(later.recent_files.files().front(), paths[3]);

  std::filesystem::remove(paths[2]);
  ASSERT_TRUE(again.run_command(cmd::file_mru + 3));
  EXPECT_EQ(later.recent_files.files().size(), 3u);
  EXPECT_FALSE(again.action(cmd::file_mru + 3)->isVisible());
  EXPECT_EQ(RecentFileList().files(), later.recent_files.files());
}

TEST(RecentFileValues, OnlyAbsolutePathsOnceAndAtMostFour) {
  const std::string long_path = "/" + std::string(RecentFileList::max_path_length, 'x');
  EXPECT_EQ(usable_recent_files({"", "relative.dra", "/a.dra", "/a.dra", long_path, std::string("/b\0c", 4), "/b.dra",
                                 "/c.dra", "/d.dra", "/e.dra"}),
            (std::vector<std::string>{"/a.dra", "/b.dra", "/c.dra", "/d.dra"}));
}

// F6 moves the focus from the drawing to the toolbox and on to the switchgear status window
// while it is shown; Shift+F6 goes back.
TEST_F(KitCommands, F6MovesTheFocusBetweenThePanes) {
  make_frame();
  QWidget status_window;
  status_window.setObjectName(QStringLiteral("status_window"));
  auto* field = new QLineEdit(&status_window);
  frame->hooks.status_window = [&status_window] { return &status_window; };
  ASSERT_TRUE(zov::gui::testing::show_active(*frame));
  frame->view().setFocus();
  zov::gui::testing::process_pending();
  ASSERT_EQ(QApplication::focusWidget(), &frame->view());
  EXPECT_TRUE(frame->action(cmd::next_pane)->shortcuts().contains(QKeySequence(Qt::Key_F6)));
  auto in_toolbox = [this] { return frame->toolbox_bar().isAncestorOf(QApplication::focusWidget()); };

  ASSERT_TRUE(frame->run_command(cmd::next_pane));
  zov::gui::testing::process_pending();
  EXPECT_TRUE(in_toolbox());
  ASSERT_TRUE(frame->run_command(cmd::next_pane)); // the status window is hidden: the drawing
  zov::gui::testing::process_pending();
  EXPECT_EQ(QApplication::focusWidget(), &frame->view());

  ASSERT_TRUE(zov::gui::testing::show_active(status_window));
  frame->activateWindow();
  frame->view().setFocus();
  zov::gui::testing::process_pending();
  ASSERT_TRUE(frame->run_command(cmd::prev_pane));
  zov::gui::testing::process_pending();
  EXPECT_EQ(QApplication::focusWidget(), field);
  ASSERT_TRUE(frame->run_command(cmd::prev_pane));
  zov::gui::testing::process_pending();
  EXPECT_TRUE(in_toolbox());
}

// Del runs Cut, as the accelerators say: the Cut item shows it, Clear does not claim it.
TEST_F(KitCommands, DelIsShownOnTheItemItRuns) {
  make_frame();
  const QAction* cut = frame->action(cmd::edit_cut);
  EXPECT_TRUE(cut->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
  EXPECT_TRUE(cut->text().endsWith(QStringLiteral("\tCtrl+X, Del"))) << cut->text().toStdString();
  EXPECT_EQ(frame->action(cmd::edit_clear)->text(), QStringLiteral("Clea&r"));
  EXPECT_TRUE(frame->action(cmd::edit_clear)->shortcuts().isEmpty());
  use_texts(text_language::german);
  CMainFrame german(doc, false, dir.path().toStdString());
  EXPECT_EQ(german.action(cmd::edit_cut)->text(), QStringLiteral("&Ausschneiden\tStrg+X, Entf"));
  EXPECT_EQ(german.action(cmd::edit_clear)->text(), QStringLiteral("&Löschen"));
  use_texts(text_language::english);
}

} // namespace
} // namespace pentrix
