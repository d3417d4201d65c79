// The program's ports and hooks: a drawing saved through the document with the window ports
// opens again through the document, failed reads and writes are told with the files' texts,
// and the commands of the editor's other parts are enabled once their hooks are installed.

#include "editor/app/c_main_frame.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/kit_commands.h"
#include "editor/app/tests/scripted_window_ports.h"

#include "editor/draw/shapes.h"
#include "editor/file_dialogs/file_dialog_ids.h"
#include "editor/files/drawing_file.h"
#include "editor/files/write_lock_crc.h"
#include "editor/model/sl_export.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "editor/model/tests/view_fixtures.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/qt_ui_port.h"
#include "platform/gui/tests/file_dialog_keys.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace pentrix {
namespace {

using testing::ScriptedWindowPorts;

// Unlike a fake disk, these tests read and write real files, kept in a temporary folder that goes
// away with the fixture. Message boxes and path questions are answered by the scripted port unless
// a test installs another one.
class EditorWiring : public ::testing::Test {
protected:
  EditorWiring() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
    previous = zov::install_ui_port(&ui); // after the application, which installs its own
  }
  ~EditorWiring() override { zov::install_ui_port(previous); }
  std::string in_dir(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

  QTemporaryDir dir;
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  ScriptedWindowPorts ports;
  CZOV_PlonderDoc doc{ports};
};

// Finds the first line with exactly this width, or null. The kind is checked as well, so another
// shape of the same width does not count. The model keeps ownership of the result.
const draw::Shape* line_of_width(const CExtDataModel& model, std::int32_t width) {
  for (const auto& shape : model.shapes())
    if (shape->kind() == draw::ShapeKind::line && shape->props().line_width == width)
      return shape.get();
  return nullptr;
}

// The proposed "*.dra" and any typed name with a pattern filter the file dialog's list: Enter
// on them (keys on the real dialog) chooses nothing, so no save or export writes such a file.
TEST_F(EditorWiring, EnterOnANameWithAPatternInEverySaveAndExportWritesNothing) {
  ASSERT_TRUE(doc.OnNewDocument());
  doc.model().insert(testing::line({10, 60}, {70, 60}));
  const draw::ShapeId first = doc.model().shapes().front()->id();
  // Dialogs that no script expects are refused from here on and show up in unscripted_runs, which
  // must be empty at the end.
  zov::gui::ModalScripts::refuse_unscripted(true);
  zov::gui::QtUiPort files;
  // Puts the real Qt port in place of the scripted one until the test ends. It is declared after
  // files, so it is taken out before that port is destroyed.
  const zov::ScopedUiPort real{files};
  const struct {
    const char* command;
    const char* typed; // empty: Enter on the name proposed
    // The filters the list should show after Enter. A semicolon separates patterns, so
    // "*.png;*.bmp" gives two.
    QStringList filters;
    // The device export returns a result code instead of a bool. Everything except cancelled
    // counts as written, so an export that ran into an error would fail the test too.
    std::function<bool()> run; // true when something was written
  } cases[] = {
      {"Save", "", {"*.dra"}, [&] { return doc.OnFileSave(); }},
      {"Save As", "plan?.dra", {"plan?.dra"}, [&] { return doc.OnFileSaveAs(); }},
      {"Save selected", "*", {"*"}, [&] { return doc.OnSaveSelected({first}); }},
      {"Export to bitmap", "*.png;*.bmp", {"*.png", "*.bmp"}, [&] { return export_drawing_bitmap(doc.model(), 100); }},
      {"Export to device", "*.SL", {"*.SL"},
       [&] { return ExportToDeviceFormat(doc.model()) != SlExportResult::cancelled; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    zov::gui::testing::PatternTry seen;
    // The keys must be scripted before the command starts, because the dialog runs inside c.run().
    // What it showed is left in seen, which is new for each case.
    zov::gui::testing::try_pattern_then_escape(zov::gui::dialog_ids::SaveFile, QString::fromUtf8(c.typed), seen);
    EXPECT_FALSE(c.run());
    EXPECT_TRUE(seen.asked);
    EXPECT_TRUE(seen.stayed_open);
    EXPECT_EQ(seen.filters, c.filters);
    const QDir shown(seen.folder);
    // Inside the brackets * and ? are plain characters, so the pattern matches names that really
    // contain one of them, such as "*.dra".
    EXPECT_TRUE(shown.entryList({"*[*?]*"}, QDir::Files | QDir::Hidden).isEmpty()) << seen.folder.toStdString();
  }
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
  // The script state is shared by the whole process, so it must not leak into later tests. The
  // checks since refuse_unscripted are all EXPECTs, so a failed one does not skip this reset.
  zov::gui::ModalScripts::reset();
  EXPECT_TRUE(doc.path().empty());
}

TEST_F(EditorWiring, ADrawingSavedThroughTheDocumentOpensAgain) {
  ASSERT_TRUE(doc.OnNewDocument());
  auto wide = testing::line({10, 60}, {70, 60});
  // The width is the mark by which the line is recognised after the file has been read back.
  wide->props().line_width = 3;
  doc.model().insert(std::move(wide));
  doc.model().insert(testing::switchgear_symbol(30, 90, "SWG,#S1"));
  // The count covers the shapes a new drawing starts with as well as the two inserted here.
  const std::size_t shapes = doc.model().shapes().size();

  ui.answer_path(in_dir("panel")); // the extension is added
  ASSERT_TRUE(doc.OnFileSaveAs());
  const std::string path = in_dir("panel.dra");
  EXPECT_EQ(doc.path(), path);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(doc.model().is_modified());

  // Replaces the saved drawing in memory. The counts must differ at this point, or the equal count
  // after the open would not show that the shapes came from the file.
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_NE(doc.model().shapes().size(), shapes);
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.model().shapes().size(), shapes);
  EXPECT_NE(line_of_width(doc.model(), 3), nullptr);
  EXPECT_EQ(doc.model().device_type(), 2);
  EXPECT_EQ(doc.model().device_version(), "03.00.01");
  EXPECT_EQ(doc.window_title(), "panel.dra - ZOV PENTRIX - <KUV2-F5>");
  EXPECT_TRUE(doc.can_save()); // an unlocked drawing opens for editing
  EXPECT_FALSE(doc.model().is_modified());
  EXPECT_TRUE(ui.box_texts().empty());
}

// Save Selected (Ctrl+T) is enabled by a selection and writes the selected shapes alone as a
// drawing of their own; the document keeps its file and its changes.
TEST_F(EditorWiring, SaveSelectedWritesTheSelectedShapesAlone) {
  ASSERT_TRUE(doc.OnNewDocument());
  CMainFrame frame(doc, false, dir.path().toStdString());
  frame.document_changed();
  const draw::ShapeId line = doc.model().insert(testing::line({10, 60}, {70, 60}));
  const draw::ShapeId symbol = doc.model().insert(testing::switchgear_symbol(30, 90, "SWG,#S1"));
  // This line stays out of the selection, so finding two shapes in the saved part shows that
  // unselected ones are left behind.
  doc.model().insert(testing::line({10, 200}, {70, 200}));
  // Enabled states are brought up to date by this call, so it is repeated after the selection
  // changes.
  frame.update_commands();
  QAction* save_selected = frame.action(cmd::save_selected);
  ASSERT_NE(save_selected, nullptr);
  EXPECT_FALSE(save_selected->isEnabled());
  frame.view().select({line, symbol});
  frame.update_commands();
  EXPECT_TRUE(save_selected->isEnabled());
  EXPECT_TRUE(save_selected->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_T)));

  ui.answer_path(in_dir("part"));
  ASSERT_TRUE(frame.run_command(cmd::save_selected));
  // Writing a part is not a save of the document: it gets no path from it and still counts as
  // modified.
  EXPECT_TRUE(doc.path().empty());
  EXPECT_TRUE(doc.model().is_modified());
  // A second document opens the part, so the first one keeps its drawing. Its ports can be shared.
  CZOV_PlonderDoc part_doc{ports};
  ASSERT_TRUE(part_doc.OnOpenDocument(in_dir("part.dra")));
  const auto& shapes = part_doc.model().shapes();
  // Must be an ASSERT, since the lines below index both shapes.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->kind(), draw::ShapeKind::line);
  EXPECT_EQ(shapes[1]->props().name, "Breaker");
  EXPECT_EQ(part_doc.model().device_type(), 2);
}

TEST_F(EditorWiring, FailedReadsAndWritesAreToldWithTheFilesTexts) {
  ASSERT_TRUE(doc.OnNewDocument());
  {
    // The temporary stream is closed at the end of the statement, so the file exists before the
    // save tries to use it as a folder.
    std::ofstream(in_dir("plain.txt")) << "not a folder";
  }
  ui.answer_path(in_dir("plain.txt/inside.dra")); // below a file: cannot be written
  EXPECT_FALSE(doc.OnFileSaveAs());
  // The document does not take over a path it failed to write.
  EXPECT_TRUE(doc.path().empty());
  ASSERT_EQ(ui.box_texts().size(), 1u);
  EXPECT_NE(ui.box_texts()[0].find("cannot be written"), std::string::npos) << ui.box_texts()[0];

  // Drops the write message, so box 0 below is the one from the failed read.
  ui.clear();
  EXPECT_FALSE(doc.OnOpenDocument(in_dir("missing.dra")));
  ASSERT_EQ(ui.box_texts().size(), 1u);
  EXPECT_NE(ui.box_texts()[0].find("cannot be read"), std::string::npos) << ui.box_texts()[0];
  EXPECT_EQ(doc.window_title(), "Untitled - ZOV PENTRIX - <unidentified>");
}

// After a drawing opened read-only, an open cancelled at the password prompt leaves an empty
// untitled drawing that can be edited and saved, not one stuck read-only.
TEST_F(EditorWiring, AnOpenCancelledAtThePasswordLeavesAnEditableDrawing) {
  CMainFrame frame(doc, false, dir.path().toStdString());
  install_editor_hooks(frame);
  ASSERT_TRUE(doc.OnNewDocument());
  // The check value of a locked drawing is the CRC of its password, cast because the model takes
  // it as a signed number.
  doc.model().set_protection(1, static_cast<std::int32_t>(write_lock_crc("abc")));
  const std::string path = in_dir("locked.dra");
  // Writes the file directly, not through the document, so the question that a plain save asks
  // about dropping the protection does not arise. A result of 0 is success.
  ASSERT_EQ(SaveDrawing(doc.model(), path), 0);

  // Scripts are set before the open because the prompt runs inside it. This first answer opens the
  // drawing with design mode off, the state that must not survive the next open.
  zov::gui::ModalScripts::expect(file_dialogs::dialog::unlock, [](QDialog&) { return file_dialogs::control::read_only; });
  ASSERT_TRUE(doc.OnOpenDocument(path));
  frame.document_changed();
  ASSERT_FALSE(doc.model().design_mode());

  // A result of -1 is the cancelled prompt.
  zov::gui::ModalScripts::expect(file_dialogs::dialog::unlock, [](QDialog&) { return -1; });
  EXPECT_FALSE(doc.OnOpenDocument(path));
  // The script has been used, so the prompt really appeared and the open did not fail earlier for
  // some other reason.
  EXPECT_FALSE(zov::gui::ModalScripts::pending(file_dialogs::dialog::unlock));
  frame.document_changed();
  frame.update_commands();
  // Neither the read-only state of the previous drawing nor the lock flag of the file just refused
  // may remain in the empty one.
  EXPECT_TRUE(doc.model().design_mode());
  EXPECT_EQ(doc.model().protect_flag(), 0);
  for (unsigned id : {cmd::tool_text, cmd::tool_line, cmd::file_save, cmd::file_save_as}) {
    const QAction* action = frame.action(id);
    ASSERT_NE(action, nullptr) << id;
    EXPECT_TRUE(action->isEnabled()) << id;
  }
  EXPECT_TRUE(doc.can_save());
}

// In German, Qt's own parts speak German too: the buttons of a question box and of the
// toolbox dock.
TEST_F(EditorWiring, InGermanQtsOwnButtonsAreGerman) {
  use_pentrix_language(true);
  QString yes, no;
  // The texts are copied while the box is open, since its buttons exist only that long. Removing
  // the & that marks the shortcut letter turns a text like "&Ja" into "Ja".
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::MessageBox, [&](QDialog& d) {
    auto& box = static_cast<QMessageBox&>(d);
    yes = box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
    no = box.button(QMessageBox::No)->text().remove(QLatin1Char('&'));
    return zov::IdNo;
  });
  // The scripted port would answer without building a box, so the application's port is put back
  // for this one question.
  zov::install_ui_port(previous); // the program's own boxes
  zov::message_box(zov::load_string(text::protection_dropped), "", zov::mb::YesNo | zov::mb::IconWarning);
  zov::install_ui_port(&ui);
  // Builds a new frame on each call, so its dock is made under the language then in force. The
  // names are returned as copies because the frame is gone afterwards.
  auto dock_buttons = [this] {
    CMainFrame frame(doc, false, dir.path().toStdString());
    auto* dock = frame.findChild<QDockWidget*>(QStringLiteral("toolbox_bar"));
    QStringList names;
    // A dock that is not found gives an empty list, so the English check below fails instead of
    // the test crashing.
    for (const QAbstractButton* button : dock ? dock->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
      names << button->accessibleName();
    return names;
  };
  const QStringList german_dock = dock_buttons();
  // The language applies to the whole process, so it is set back to English, both for the
  // comparison list and for later tests.
  use_pentrix_language(false);
  const QStringList english_dock = dock_buttons();
  EXPECT_EQ(yes, QStringLiteral("Ja"));
  EXPECT_EQ(no, QStringLiteral("Nein"));
  // The English list is the control: if the names were not found there, their absence from the
  // German one would prove nothing.
  for (const char* english : {"Close", "Float"}) {
    EXPECT_TRUE(english_dock.contains(QLatin1String(english))) << english_dock.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(german_dock.contains(QLatin1String(english))) << german_dock.join(QLatin1Char('|')).toStdString();
  }
  EXPECT_EQ(zov::gui::qt_language(), "en");
}

TEST_F(EditorWiring, TheOtherPartsCommandsAreEnabledOnceTheirHooksAreInstalled) {
  CMainFrame frame(doc, false, dir.path().toStdString());
  ASSERT_TRUE(doc.OnNewDocument());
  frame.document_changed();
  const draw::ShapeId a = doc.model().insert(testing::line({10, 60}, {70, 60}));
  const draw::ShapeId b = doc.model().insert(testing::line({10, 70}, {70, 70}));
  const draw::ShapeId symbol = doc.model().insert(testing::switchgear_symbol(30, 90, "SWG,#S1"));
  frame.view().select({a});
  frame.update_commands();

  // An unknown id is reported as a failure here, so EXPECT_FALSE(enabled(id)) cannot pass quietly
  // on an action that does not exist.
  auto enabled = [&frame](unsigned id) {
    const QAction* action = frame.action(id);
    EXPECT_NE(action, nullptr) << id;
    return action && action->isEnabled();
  };
  // These commands are checked twice, disabled before the hooks are installed and enabled after,
  // so the change is due to the installation.
  const unsigned wired[] = {cmd::export_device, cmd::write_protect_options, cmd::view_file_info, cmd::app_about};
  for (unsigned id : wired)
    EXPECT_FALSE(enabled(id)) << id;
  EXPECT_FALSE(frame.hooks.port_properties); // the drawing's context menu reaches it once installed
  EXPECT_FALSE(frame.view().edit_line_width);
  EXPECT_FALSE(frame.view().edit_fill);

  // No update_commands follows, so the enabled states must already be current when this returns.
  install_editor_hooks(frame);
  for (unsigned id : wired)
    EXPECT_TRUE(enabled(id)) << id;
  EXPECT_TRUE(frame.hooks.port_properties);
  EXPECT_TRUE(frame.view().edit_line_width);
  EXPECT_TRUE(frame.view().edit_fill);
  for (unsigned id : {cmd::file_open, cmd::file_save, cmd::file_save_as, cmd::protected_save})
    EXPECT_TRUE(enabled(id)) << id;
  // The device library's commands stay without a hook.
  for (unsigned id : {cmd::view_interlocking, cmd::switchgear_status, cmd::panel_view})
    EXPECT_FALSE(enabled(id)) << id;

  // Two plain lines can be grouped, while a selection that includes a switchgear symbol cannot.
  frame.view().select({a, b});
  frame.update_commands();
  EXPECT_TRUE(enabled(cmd::group));
  frame.view().select({a, symbol});
  frame.update_commands();
  EXPECT_FALSE(enabled(cmd::group));
  // Running the command directly is refused as well, not just its action disabled, and the symbol
  // can still be found under its own id.
  EXPECT_FALSE(frame.run_command(cmd::group));
  EXPECT_NE(doc.model().find(symbol), nullptr);
}

} // namespace
} // namespace pentrix
