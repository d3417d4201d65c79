// The program object over a generated record: start-up with the command line, loading, the
// display toggles after a load, Ctrl+O, the tree's removal of a row, printing to PDF and the
// window's placement.
#include "platform/core/resource_scope_port.h"
#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/tests/chart_gestures.h"
#include "viewer/app/tests/kelvara_dialog_walk.h"

#include "common/controls/tests/number_fields.h"
#include "common/controls/tests/text_fields.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/screen_texts.h"
#include "platform/gui/tests/window_openers.h"
#include "platform/gui/tests/picture_walk.h"
#include "platform/gui/tests/recording_canvas.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/painter_canvas.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/gui/tests/pdf_text.h"
#include "platform/gui/qt_language.h"
#include "tools/recordgen/comtrade_generator.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/prefs_sheet.h"
#include "viewer/app/main_window.h"
#include "viewer/app/value_tip.h"
#include "viewer/app/viewer_dialogs.h"
#include "viewer/app/values_bar.h"
#include "viewer/app/viewer_list_ctrl.h"
#include "viewer/app/chart_view.h"
#include "viewer/app/chart_printout.h"
#include "viewer/app/frame_placement.h"
#include "viewer/app/kelvara_pictures.h"
#include "viewer/app/recent_files.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/chart/pref_fonts.h"
#include "viewer/core/channel_tree_model.h"
#include "platform/gui/control_ids.h"
#include "viewer/core/viewer_ids.h"

#include <QDialogButtonBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QPainter>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QPrinter>
#include <QPageSize>
#include <QScrollBar>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTest>

#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include <memory>

namespace viewer {
namespace {

// Every test starts with an empty settings store; prefs is the program's preferences record,
// read from it, which the applications of one test share.
class Kelvara : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    prefs = CPrefs();
    use_texts(text_language::english);
    ASSERT_TRUE(folder.isValid());
    record = folder.filePath("my records/feeder 1.dsb").toStdString();
    ASSERT_TRUE(QDir(folder.path()).mkpath("my records"));
    ASSERT_TRUE(recordgen::write_record_file(recordgen::example_record(6, 2000), record));
  }

  // The rows the chart shows: every analog channel in a row of its own.
  void show_analog_rows(CKelvaraApp& app) { gestures::show_analog_rows(app); }
  // The program with the record open, every analog channel in a row, its window active.
  void start_with_rows(CKelvaraApp& app) {
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.OpenDocumentFile(record));
    show_analog_rows(app);
    ASSERT_TRUE(zov::gui::testing::show_active(*app.window()));
  }

  // The application first: it installs its own port, which the scripted one then replaces.
  zov::gui::Application& application = zov::gui::testing::test_app();
  // Paints the chart off screen, which places the rows and the channels in them.
  static void draw_chart(CKelvaraApp& app) {
    QImage image(1200, 1600, QImage::Format_RGB32);
    QPainter painter(&image);
    zov::gui::PainterCanvas canvas(painter);
    app.chart().Draw(canvas);
  }

  static void zoom_by_rubber_band(CKelvaraApp& app, QPoint& to) { viewer::gestures::zoom_by_rubber_band(app, to); }

  // The record's first analog channel as an item of the tree.
  static CChannelItem first_analog_item(CKelvaraApp& app) {
    CChannelItem item;
    item.analog = app.recorder().AnalogChannels()[0].get();
    item.channel = item.analog;
    return item;
  }

  // The program's dialogs as the user opens them: the preferences, the channel's information,
  // colour and factor (on item), and the About box.
  std::vector<zov::gui::testing::WindowOpener> dialog_openers(CKelvaraApp& app, CChannelItem& item) {
    using zov::gui::testing::modal_opener;
    zov::gui::CommandManager& commands = application.commands();
    const auto on_item = [&app, &item](unsigned command) {
      return [&app, &item, command] { app.RunItemCommand(command, item); };
    };
    return {
        modal_opener("Preferences", preferences_dialog_id, [&commands] { commands.execute(ids::CmdPreferences); }),
        font_dialog_opener(commands),
        modal_opener("Info", info_dialog_id, on_item(ids::CmdInfo)),
        modal_opener("Channel colour", colour_dialog_id, on_item(ids::CmdColour)),
        modal_opener("Display factor", factor_dialog_id, on_item(ids::CmdDisplayFactor)),
        modal_opener("About", about_dialog_id, [&commands] { commands.execute(ids::CmdAbout); }),
    };
  }

  QTemporaryDir folder;
  std::string record;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  CPrefs prefs;
};

// A place stored on a larger screen, or with another size, opens whole on this one, moved
// back only as far as it must.
TEST_F(Kelvara, AStoredPlacePastTheScreensEdgesOpensWholeOnIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  frame_placement stored;
  stored.normal = {area.right() - 100, area.bottom() - 50, area.right() - 100 + area.width() * 3 / 4,
                   area.bottom() - 50 + area.height() * 3 / 4};
  ASSERT_TRUE(store_placement(stored));
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  zov::gui::testing::process_pending();
  const QRect placed = app.window()->frameGeometry();
  EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  EXPECT_EQ(placed.right(), area.right());
  EXPECT_EQ(placed.bottom(), area.bottom());
}

TEST_F(Kelvara, AnAbsolutePathWithABlankOpensOnTheFirstIdlePass) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({"\"" + record + "\""}));
  EXPECT_EQ(app.pending_path(), record);
  EXPECT_FALSE(app.recorder().HasChannels());
  app.OnIdle();
  EXPECT_TRUE(app.pending_path().empty());
  ASSERT_TRUE(app.recorder().HasChannels());
  EXPECT_EQ(app.recorder().AnalogChannels().size(), 6u);
  EXPECT_EQ(app.recorder().GetHeaderText(0), record);
  // The tree lists the channels in their folder; without rows there is no "Display" folder.
  ChannelTree& tree = app.window()->tree();
  ASSERT_GE(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Analog channels");
  EXPECT_EQ(tree.topLevelItem(0)->childCount(), 6);
  EXPECT_TRUE(tree.findItems("Display", Qt::MatchExactly).isEmpty());
  EXPECT_TRUE(port.box_texts().empty());
}

// "my records/feeder 1.dsb" run from the folder that holds "my records": the file of that
// folder opens, named by its whole path.
TEST_F(Kelvara, ARelativePathWithAFolderOpensFromTheWorkingFolder) {
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(folder.path().toStdString());
  CKelvaraApp app(prefs);
  const bool started = app.InitInstance({"\"my records/feeder 1.dsb\""});
  std::filesystem::current_path(started_in);
  ASSERT_TRUE(started);
  EXPECT_TRUE(port.box_texts().empty());
  app.OnIdle();
  ASSERT_TRUE(app.recorder().HasChannels());
  EXPECT_EQ(app.recorder().GetHeaderText(0), record) << "opened after the working folder changed";
}

TEST_F(Kelvara, ABareNameIsRefusedWithTheAbsolutePathMessage) {
  CKelvaraApp app(prefs);
  EXPECT_FALSE(app.InitInstance({"feeder.dsb"}));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Command line file names only in absolute path!");
  EXPECT_EQ(port.boxes()[0].caption, "Error");
}

TEST_F(Kelvara, ALoadResetsGridPointsTimestampsAndCursorsButKeepsDataAndMaxWidth) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  for (const auto toggle : {CKelvaraApp::Grid, CKelvaraApp::Points, CKelvaraApp::Timestamps, CKelvaraApp::Cursors,
                            CKelvaraApp::Data, CKelvaraApp::MaxWidth})
    app.SetToggle(toggle, 1);
  ASSERT_TRUE(app.OpenDocumentFile(record));
  for (const auto toggle : {CKelvaraApp::Grid, CKelvaraApp::Points, CKelvaraApp::Timestamps, CKelvaraApp::Cursors})
    EXPECT_EQ(app.GetToggle(toggle), 0) << toggle;
  EXPECT_EQ(app.GetToggle(CKelvaraApp::Data), 1);
  EXPECT_EQ(app.GetToggle(CKelvaraApp::MaxWidth), 1);
  for (const CChannel* channel : app.recorder().AllChannels())
    EXPECT_EQ(channel->GetGrid(), 0);
  EXPECT_FALSE(app.window()->action(ids::CmdGrid)->isChecked());
  EXPECT_TRUE(app.window()->action(ids::CmdData)->isChecked());
}

// Both kinds of file open through the core's loading road: a ".cfg" through the COMTRADE
// reader, anything else through the record's converter; a damaged record is told and leaves
// the chart empty.
TEST_F(Kelvara, OpensRecordsAndComtradeFilesAndTellsADamagedOne) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  recordgen::comtrade_spec spec;
  spec.analog = 4;
  spec.digital = 3;
  const std::string cfg = folder.filePath("my records/feeder 2.cfg").toStdString();
  const std::string dat = folder.filePath("my records/feeder 2.dat").toStdString();
  ASSERT_TRUE(recordgen::write_comtrade_files(spec, cfg, dat));
  ASSERT_TRUE(app.OpenDocumentFile(cfg));
  EXPECT_EQ(app.recorder().AnalogChannels().size(), 4u);
  EXPECT_EQ(app.recorder().DigitalChannels().size(), 3u);

  ASSERT_TRUE(app.OpenDocumentFile(record));
  EXPECT_EQ(app.recorder().AnalogChannels().size(), 6u);

  const std::string damaged = folder.filePath("damaged.dsb").toStdString();
  QFile file(QString::fromStdString(damaged));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a record at all");
  file.close();
  EXPECT_FALSE(app.OpenDocumentFile(damaged));
  EXPECT_TRUE(app.recorder().AnalogChannels().empty());
  ASSERT_FALSE(port.box_texts().empty());
  EXPECT_NE(port.box_texts().back().find("Load file failed!"), std::string::npos) << port.box_texts().back();
}

TEST_F(Kelvara, ExportsAreDisabledWithoutChannels) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_FALSE(app.window()->action(ids::CmdExportAscii)->isEnabled());
}

// The commands run through the platform's command manager with the main window as their
// context: its handlers decide, and they go with the window, so a command of a closed
// window neither runs nor shows enabled.
TEST_F(Kelvara, CommandsRunThroughTheCommandManagerAndGoWithTheWindow) {
  zov::gui::CommandManager& commands = application.commands();
  {
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.OpenDocumentFile(record));
    EXPECT_TRUE(app.window()->action(ids::CmdExportAscii)->isEnabled());
    ASSERT_TRUE(commands.execute(ids::CmdGrid));
    EXPECT_EQ(app.GetToggle(CKelvaraApp::Grid), 1);
    EXPECT_EQ(commands.query(ids::CmdGrid).check(), 1);

    // The cursors cannot be switched while the "Values" bar shows.
    show_analog_rows(app);
    ASSERT_TRUE(commands.execute(ids::CmdValuesBar));
    ASSERT_TRUE(app.window()->values_bar().isVisible());
    EXPECT_FALSE(commands.query(ids::CmdCursors).enabled());
    EXPECT_FALSE(commands.execute(ids::CmdCursors));
    ASSERT_TRUE(commands.execute(ids::CmdValuesBar));
    EXPECT_TRUE(commands.query(ids::CmdCursors).enabled());

    // The tool bar and the status bar are commands of the View menu too.
    ASSERT_TRUE(commands.execute(ids::CmdStatusBar));
    EXPECT_TRUE(app.window()->statusBar()->isHidden());
    EXPECT_EQ(commands.query(ids::CmdStatusBar).check(), 0);
  }
  commands.update_all();
  for (const unsigned id : {ids::CmdOpen, ids::CmdGrid, ids::CmdStatusBar}) {
    EXPECT_FALSE(commands.query(id).enabled()) << id;
    EXPECT_FALSE(commands.execute(id)) << id;
  }
}

// Print Setup chooses the printer (and its paper through the printer's properties) and prints
// nothing: the dialog offers the printers and answers by OK.
TEST_F(Kelvara, PrintSetupChoosesThePrinter) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  bool shown = false;
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::PrintSetup, [&](QDialog& dialog) {
    shown = true;
    const QList<QComboBox*> lists = dialog.findChildren<QComboBox*>();
    EXPECT_TRUE(std::any_of(lists.begin(), lists.end(), [](const QComboBox* list) {
      return list->isVisibleTo(list->window()) && list->count() > 0;
    })) << "a choice of printers";
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    EXPECT_TRUE(buttons && buttons->button(QDialogButtonBox::Ok) &&
                buttons->button(QDialogButtonBox::Ok)->text() == QStringLiteral("OK"));
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(application.commands().execute(ids::CmdPrintSetup));
  EXPECT_TRUE(shown);
}

TEST_F(Kelvara, CtrlOOpensTheChosenFile) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  QAction* open = app.window()->action(ids::CmdOpen);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  port.answer_path(record);
  QWidget* focused = &app.window()->tree();
  focused->setFocus();
  QCoreApplication::processEvents();
  QTest::keyClick(focused, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(port.calls().size(), 1u);
  EXPECT_EQ(port.calls()[0].kind, zov::ScriptedUiPort::Kind::OpenFile);
  EXPECT_TRUE(app.recorder().HasChannels());
}

TEST_F(Kelvara, DeleteOnADisplayRowRemovesItAndRebuildsTheTreeAfterTheKeyHandler) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  ChannelTree& tree = app.window()->tree();
  app.recorder().Rows().push_back({{app.recorder().AnalogChannels()[0].get()}, nullptr, nullptr});
  app.recorder().Rows().push_back({{app.recorder().AnalogChannels()[1].get()}, nullptr, nullptr});
  tree.rebuild_display();
  QTreeWidgetItem* display = tree.topLevelItem(3);
  ASSERT_EQ(display->childCount(), 2);
  tree.setCurrentItem(display->child(0));
  QTest::keyClick(&tree, Qt::Key_Delete);
  EXPECT_EQ(app.recorder().Rows().size(), 1u);
  // The item the key handler worked on still stands until the loop runs again.
  EXPECT_EQ(tree.topLevelItem(3)->childCount(), 2);
  QCoreApplication::processEvents();
  ASSERT_EQ(tree.topLevelItem(3)->childCount(), 1);
  std::string name;
  app.recorder().GetRowName(0, name);
  EXPECT_EQ(tree.topLevelItem(3)->child(0)->text(0).toStdString(), name);
}

// "Color" repaints the items of the channel in its new colour, in its folder and in "Display",
// and leaves the tree as the user left it: a folder he closed stays closed, the others open,
// the item he chose chosen.
TEST_F(Kelvara, ColorRepaintsTheChannelsItemsAndKeepsFoldersAndSelection) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  ChannelTree& tree = app.window()->tree();
  tree.rebuild_display();
  const auto folder = [&tree](unsigned text_id) {
    const auto found = tree.findItems(zov::gui::text(text_id), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
  };
  ASSERT_NE(folder(ids::FolderDigital), nullptr);
  folder(ids::FolderDigital)->setExpanded(false);
  CAnalogChannel* channel = app.recorder().AnalogChannels()[2].get();
  const QString name = QString::fromStdString(channel->ShownName());
  QTreeWidgetItem* chosen = tree.find_item(ids::FolderAnalog, name);
  ASSERT_NE(chosen, nullptr);
  tree.setCurrentItem(chosen);
  ASSERT_TRUE(zov::gui::testing::show_active(*app.window()));
  app.window()->action(ids::CmdValuesBar)->trigger();
  ASSERT_TRUE(app.window()->values_bar().isVisible());
  zov::gui::ModalScripts::expect(colour_dialog_id, [](QDialog& dialog) {
    auto& colour = static_cast<CColorDlg&>(dialog);
    colour.pick = [](uint32_t) { return std::optional<uint32_t>(0x00336699); };
    colour.picker()->click();
    dialog.accept();
    return int(QDialog::Accepted);
  });
  const std::unique_ptr<QMenu> menu(tree.item_menu(chosen));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(application.commands().execute(ids::CmdColour));
  EXPECT_EQ(channel->GetColour(), 0x336699u);
  EXPECT_EQ(app.recorder().GetWorkspaceChanged(), 1);

  EXPECT_FALSE(folder(ids::FolderDigital)->isExpanded()) << "the closed folder opened again";
  EXPECT_TRUE(folder(ids::FolderAnalog)->isExpanded());
  ASSERT_NE(tree.currentItem(), nullptr) << "the selection went";
  EXPECT_EQ(tree.currentItem()->text(0), name);
  EXPECT_EQ(tree.currentItem()->parent(), folder(ids::FolderAnalog));
  EXPECT_EQ(tree.selectedItems().size(), 1);
  const QColor drawn(0x99, 0x66, 0x33);
  EXPECT_EQ(tree.find_item(ids::FolderAnalog, name)->foreground(0).color(), drawn);
  ASSERT_NE(tree.find_item(ids::FolderDisplay, name), nullptr);
  EXPECT_EQ(tree.find_item(ids::FolderDisplay, name)->foreground(0).color(), drawn);

  // The "Values" bar writes the channel's name in the new colour too.
  ViewerListCtrl& values = app.window()->values_bar().list();
  const QImage bar = values.viewport()->grab().toImage();
  const QRect row = values.visualRect(values.model()->index(3 + 2, 0)) & bar.rect();
  ASSERT_FALSE(row.isEmpty());
  QColor darkest(Qt::white); // the core of the name's letters, where no edge blends in white
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x <= row.right(); ++x)
      if (qGray(bar.pixel(x, y)) < qGray(darkest.rgb()))
        darkest = QColor(bar.pixel(x, y));
  const auto near = [](int a, int b) { return std::abs(a - b) < 40; };
  EXPECT_TRUE(near(darkest.red(), drawn.red()) && near(darkest.green(), drawn.green()) && near(darkest.blue(), drawn.blue()))
      << "the bar's row of " << name.toStdString() << " is drawn in " << darkest.name().toStdString();
}

// A folder is drawn as the open folder while it is selected, a channel's item as itself.
TEST_F(Kelvara, ASelectedFolderOfTheTreeShowsTheOpenFolder) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  ChannelTree& tree = app.window()->tree();
  const QSize size = tree.iconSize().isValid() ? tree.iconSize() : QSize(16, 16);
  const auto drawn = [size](const QIcon& icon, QIcon::Mode mode) { return icon.pixmap(size, mode).toImage(); };
  QTreeWidgetItem* folder = tree.topLevelItem(0);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(drawn(folder->icon(0), QIcon::Selected), drawn(pictures::tree_image(ImageFolderOpen), QIcon::Normal));
  EXPECT_EQ(drawn(folder->icon(0), QIcon::Normal), drawn(pictures::tree_image(ImageFolder), QIcon::Normal));
  ASSERT_GT(folder->childCount(), 0);
  EXPECT_EQ(drawn(folder->child(0)->icon(0), QIcon::Selected), drawn(pictures::tree_image(ImageAnalog), QIcon::Normal));
}

TEST_F(Kelvara, AChannelDroppedFromTheTreeBecomesARowAndTheDisplayFolderFollows) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  draw_chart(app);
  ChannelTree& tree = app.window()->tree();
  CChannel* trip = app.recorder().DigitalChannels()[0].get();
  tree.on_drag(trip);
  const int below = app.chart().RowRects().back().bottom + 5;
  app.interaction().OnMouseMove(100, below);
  EXPECT_EQ(app.interaction().GetDropIndex(), 6);
  app.interaction().OnLButtonUp(100, below);
  tree.on_drag(nullptr);
  ASSERT_EQ(app.recorder().Rows().size(), 7u);
  EXPECT_EQ(app.recorder().Rows().back().digital, trip);
  EXPECT_EQ(app.recorder().GetWorkspaceChanged(), 1);
  QCoreApplication::processEvents();
  QTreeWidgetItem* shown = tree.find_item(ids::FolderDisplay, QString::fromStdString(trip->GetName()));
  ASSERT_NE(shown, nullptr);

  // Remove from its context menu takes the row away again. The menu offers the item commands
  // of the tree's context, which run through the command manager; a binary row has no
  // display factor, and a menu runs one command.
  zov::gui::CommandManager& commands = application.commands();
  const std::unique_ptr<QMenu> menu(tree.item_menu(shown));
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator())
      texts << action->text();
  EXPECT_EQ(texts, (QStringList{"Info", "Color", "Copy", "Remove"}));
  EXPECT_FALSE(commands.query(ids::CmdDisplayFactor).enabled());
  EXPECT_TRUE(commands.query(ids::CmdRemove).enabled());
  ASSERT_TRUE(commands.execute(ids::CmdRemove));
  EXPECT_EQ(app.recorder().Rows().size(), 6u);
  EXPECT_FALSE(commands.query(ids::CmdRemove).enabled());
  EXPECT_FALSE(commands.execute(ids::CmdRemove));
  QCoreApplication::processEvents();
  EXPECT_EQ(tree.find_item(ids::FolderDisplay, QString::fromStdString(trip->GetName())), nullptr);
  EXPECT_NE(tree.find_item(ids::FolderDigital, QString::fromStdString(trip->GetName())), nullptr);
}

TEST_F(Kelvara, AChangedWorkspaceIsSavedWhenLeftAndComesBackWithTheRecord) {
  {
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.OpenDocumentFile(record));
    CAnalogChannel* second = app.recorder().AnalogChannels()[1].get();
    app.recorder().Rows().push_back({{second}, nullptr, nullptr});
    second->SetColour(0x345678);
    app.recorder().SetWorkspaceChanged(1);
    app.prefs().SetSnapshotSave(CPrefs::SnapshotAutomatic);
    app.LeaveWorkspace();
    EXPECT_EQ(app.recorder().GetWorkspaceChanged(), 0);
  }
  EXPECT_TRUE(QFile::exists(folder.filePath("my records/feeder 1.snp")));
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  app.prefs().SetSnapshotLoad(CPrefs::SnapshotAutomatic);
  ASSERT_TRUE(app.OpenDocumentFile(record));
  ASSERT_EQ(app.recorder().Rows().size(), 1u);
  EXPECT_EQ(app.recorder().Rows()[0].group[0], app.recorder().AnalogChannels()[1].get());
  EXPECT_EQ(app.recorder().AnalogChannels()[1]->GetColour(), 0x345678u);
  // The tree shows the colour the snapshot gave, in the channel's folder and in "Display".
  const QString name = QString::fromStdString(app.recorder().AnalogChannels()[1]->GetName());
  for (const unsigned folder_id : {ids::FolderAnalog, ids::FolderDisplay}) {
    const QTreeWidgetItem* item = app.window()->tree().find_item(folder_id, name);
    ASSERT_NE(item, nullptr) << folder_id;
    EXPECT_EQ(item->foreground(0).color(), QColor(0x78, 0x56, 0x34)) << folder_id;
  }
  EXPECT_TRUE(port.box_texts().empty());
}

TEST_F(Kelvara, PrintingToPdfPaginatesWithTheHeaderAndPageLines) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  const QString pdf = folder.filePath("print out.pdf");
  ASSERT_TRUE(app.PrintToPdf(pdf.toStdString()));
  const int pages = static_cast<int>(app.chart().Pages().size());
  ASSERT_GE(pages, 2); // six rows of 50 mm do not fit on one A4 page
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = zov::gui::testing::pdf_text(file.readAll());
  for (int page = 1; page <= pages; ++page)
    EXPECT_NE(text.find("Page " + std::to_string(page) + " / " + std::to_string(pages)), std::string::npos) << text;
  for (int line = 2; line < 8; ++line) {
    const std::string& header = app.recorder().GetHeaderText(line);
    if (header.find_first_not_of(' ') != std::string::npos) {
      EXPECT_NE(text.find(header), std::string::npos) << header;
    }
  }
}

TEST_F(Kelvara, PrintPagesListsTheBreaksAndInsertsAndRemovesAManualOne) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  const std::string pdf = folder.filePath("pages.pdf").toStdString();
  ASSERT_TRUE(app.PrintToPdf(pdf));
  CPrintPagesDlg dialog;
  dialog.chart = &app.chart();
  dialog.repaginate = [&] { app.PrintToPdf(pdf); };
  dialog.Prepare();
  const auto rows_with = [&](unsigned id) {
    return dialog.list()->findItems(zov::gui::text(id), Qt::MatchExactly, 0).size();
  };
  const auto pages = [&] { return static_cast<long long>(app.chart().Pages().size()); };
  ASSERT_GE(pages(), 2);
  EXPECT_EQ(dialog.list()->columnCount(), 1);
  EXPECT_EQ(dialog.list()->headerItem()->text(0), zov::gui::text(ids::PrintPagesChannel)) << "one column, titled";
  EXPECT_FALSE(dialog.list()->isHeaderHidden());
  EXPECT_EQ(rows_with(ids::PrintPagesBreakManual), 0);
  EXPECT_EQ(rows_with(ids::PrintPagesBreakAutomatic), pages());
  EXPECT_EQ(dialog.count_text()->text().toStdString(), std::to_string(pages()) + " pages to print");
  EXPECT_FALSE(dialog.insert_button()->isEnabled());

  std::string second;
  app.recorder().GetRowName(1, second);
  const auto row_item = dialog.list()->findItems(QString::fromStdString(second), Qt::MatchExactly, 0);
  ASSERT_FALSE(row_item.isEmpty());
  row_item.back()->setSelected(true); // chart row 1
  EXPECT_TRUE(dialog.insert_button()->isEnabled());
  EXPECT_FALSE(dialog.remove_button()->isEnabled());
  const long long before = pages();
  dialog.InsertBreak();
  EXPECT_EQ(app.chart().PageBreaks(), std::vector<int>{1});
  EXPECT_EQ(pages(), before + 1);
  EXPECT_EQ(rows_with(ids::PrintPagesBreakManual), 1);
  EXPECT_EQ(rows_with(ids::PrintPagesBreakAutomatic), pages() - 1);
  EXPECT_EQ(dialog.count_text()->text().toStdString(), std::to_string(pages()) + " pages to print");

  dialog.list()->findItems(zov::gui::text(ids::PrintPagesBreakManual), Qt::MatchExactly, 0)[0]->setSelected(true);
  EXPECT_FALSE(dialog.insert_button()->isEnabled());
  EXPECT_TRUE(dialog.remove_button()->isEnabled());
  dialog.RemoveBreak();
  EXPECT_TRUE(app.chart().PageBreaks().empty());
  EXPECT_EQ(pages(), before);
}

TEST_F(Kelvara, PrintPagesCountsOnePageInTheSingular) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  app.prefs().SetPrintChannelHeight(20); // six rows of 20 mm fit on one A4 page
  const std::string pdf = folder.filePath("one page.pdf").toStdString();
  ASSERT_TRUE(app.PrintToPdf(pdf));
  ASSERT_EQ(app.chart().Pages().size(), 1u);
  CPrintPagesDlg dialog;
  dialog.chart = &app.chart();
  dialog.repaginate = [&] { app.PrintToPdf(pdf); };
  dialog.Prepare();
  EXPECT_EQ(dialog.count_text()->text().toStdString(), "1 page to print");
}

TEST_F(Kelvara, ARowTooTallForAPagePrintsNothing) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  app.prefs().SetPrintChannelHeight(300);
  const QString pdf = folder.filePath("too tall.pdf");
  EXPECT_FALSE(app.PrintToPdf(pdf.toStdString()));
  EXPECT_FALSE(QFile::exists(pdf));
  ASSERT_EQ(port.box_texts().size(), 1u);
  EXPECT_EQ(port.box_texts()[0], zov::load_string(ids::RowsTooTall));
}

TEST_F(Kelvara, TheWindowReopensWhereItWasClosed) {
  QRect closed_at;
  {
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    app.window()->setGeometry(40, 90, 700, 500); // whole on the screen, where it reopens unchanged
    closed_at = app.window()->normalGeometry();
    app.window()->close();
  }
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_EQ(app.window()->normalGeometry(), closed_at);
}

TEST_F(Kelvara, ExitStoresTheSwitchesTheCommandsChanged) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  app.window()->action(ids::CmdTimestamps)->trigger();
  app.window()->action(ids::CmdData)->trigger();
  app.ExitInstance();
  const CPrefs next_start;
  EXPECT_EQ(next_start.GetShowRuler(), 1);
  EXPECT_EQ(next_start.GetToolTips(), 1);
  EXPECT_EQ(next_start.GetMaxXAxis(), 0);
}

TEST(ValueTipPosition, StaysOnTheScreenForItsDefaultSize) {
  const QSize screen(1280, 900);
  const QPoint origin(100, 50);
  struct Case {
    QPoint chart, offset, expected;
  };
  for (const Case c : {Case{{40, 30}, {0, 0}, {140, 80}}, Case{{40, 30}, {60, 10}, {100, 70}},
                       Case{{1275, 30}, {0, 0}, {100 + 1260, 80}}, Case{{40, 895}, {0, 0}, {140, 50 + 890}}})
    EXPECT_EQ(tip_position(c.chart, c.offset, origin, ValueTip::default_size, screen), c.expected)
        << c.chart.x() << "," << c.chart.y();
}

TEST_F(Kelvara, TheValueTipShowsTheTimeAndTheRowsValuesAndHidesOnTheSecondMove) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  ChartView& view = app.window()->chart_view();
  draw_chart(app);
  ASSERT_FALSE(app.chart().RowRects().empty());
  const zov::gui::Rect row = app.chart().RowRects()[0];
  const QPoint point(row.left + row.width() / 2, row.top + 10);
  view.show_value_tip(point);
  ValueTip& tip = view.tip();
  ASSERT_TRUE(tip.isVisible());
  ASSERT_EQ(tip.lines().size(), 2); // the time and the channel of the row under the mouse
  std::string time;
  app.recorder().ReferenceChannel()->TimeTextAtX(point.x(), time);
  EXPECT_EQ(tip.lines()[0].toStdString(), time);
  EXPECT_TRUE(tip.lines()[1].startsWith(QString::fromStdString(app.recorder().AnalogChannels()[0]->GetName() + " : ")));
  // The moves go straight to the tip, one each: through the window system a move queued
  // meanwhile (the tip's own showing) could come with the first, and a move through the cursor
  // reaches whichever of the overlapping windows the offscreen platform finds first.
  const auto move_over_tip = [&tip](QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, tip.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&tip, &move);
  };
  move_over_tip(QPoint(3, 3));
  EXPECT_TRUE(tip.isVisible());
  move_over_tip(QPoint(5, 4));
  EXPECT_FALSE(tip.isVisible());
}

TEST_F(Kelvara, CopyingARowPutsItsPictureOnTheClipboard) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  ChartView& view = app.window()->chart_view();
  EXPECT_FALSE(view.CopyRow(0)); // no layout yet, so no row rectangles
  draw_chart(app);
  ASSERT_TRUE(view.CopyRow(1));
  EXPECT_FALSE(view.CopyRow(6));
  const QImage copied = QGuiApplication::clipboard()->image();
  const zov::gui::Rect row = app.chart().RowRects()[1];
  EXPECT_EQ(copied.size(), QSize(row.width(), row.height()));
  // The trace is drawn in the channel's colour somewhere in the picture.
  const uint32_t c = app.recorder().AnalogChannels()[1]->GetColour();
  const QRgb trace = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  bool found = false;
  for (int y = 0; y < copied.height() && !found; ++y)
    for (int x = 0; x < copied.width() && !found; ++x)
      found = copied.pixel(x, y) == trace;
  EXPECT_TRUE(found);
}

TEST(ValuesBarSample, OffsetsOfHalfAnIntervalOrMoreShowTheNeighbouringSample) {
  struct Case {
    int s;
    double offset;
    int shown;
  };
  for (const Case c : {Case{10, 0.6, 11}, Case{10, 0.5, 11}, Case{10, 0.4, 10}, Case{10, -0.5, 9}, Case{10, -0.4, 10},
                       Case{0, -0.6, 0}, Case{99, 0.6, 99}, Case{10, 0.0, 10}})
    EXPECT_EQ(values_bar_sample(c.s, 1.0, c.offset, 99), c.shown) << c.s << " " << c.offset;
}

TEST_F(Kelvara, ValuesBarStaysHiddenWithoutRowsAndShowsTheRowsChannelsOnce) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  QAction* values = app.window()->action(ids::CmdValuesBar);
  values->trigger();
  EXPECT_FALSE(app.window()->values_bar().isVisible());
  EXPECT_FALSE(values->isChecked());

  CAnalogChannel* first = app.recorder().AnalogChannels()[0].get();
  app.recorder().Rows().push_back({{first}, nullptr, nullptr});
  app.recorder().Rows().push_back({{first, app.recorder().AnalogChannels()[1].get()}, nullptr, nullptr});
  values->trigger();
  ASSERT_TRUE(app.window()->values_bar().isVisible());
  EXPECT_TRUE(values->isChecked());
  EXPECT_EQ(app.window()->values_bar().GetChannelCount(), 2);
  EXPECT_EQ(app.chart().GetValuesCursorShown(), 1);
  ViewerListCtrl& list = app.window()->values_bar().list();
  ASSERT_EQ(list.GetItemCount(), 5);
  EXPECT_EQ(list.GetItemText(0, 0), "Sample");
  EXPECT_EQ(list.GetItemText(1, 0), "Time");
  EXPECT_EQ(list.IsSeparator(2), 1);
  EXPECT_EQ(list.GetItemText(3, 0).toStdString(), first->GetName());
  EXPECT_EQ(list.GetItemText(0, 1), "0");
  std::string value;
  first->ValueText(0, value);
  EXPECT_EQ(list.GetItemText(3, 1).toStdString(), value);
  values->trigger();
  EXPECT_FALSE(app.window()->values_bar().isVisible());
  EXPECT_EQ(app.chart().GetValuesCursorShown(), 0);
}

// The bar's own close button (×) hides it without its command: the values cursor goes with it,
// as with the command, and the cursors can be switched on again.
TEST_F(Kelvara, ClosingTheValuesBarByItsOwnButtonTakesTheValuesCursorAway) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  zov::gui::CommandManager& commands = application.commands();
  ASSERT_TRUE(commands.execute(ids::CmdValuesBar));
  ValuesBar& bar = app.window()->values_bar();
  ASSERT_TRUE(bar.isVisible());
  app.window()->chart_view().viewport()->grab(); // lays the rows out
  int grip = -1; // an x where the values cursor can be taken
  for (int x = 0; x < 2000 && grip < 0; ++x)
    if (app.interaction().HitCursor(x))
      grip = x;
  ASSERT_GE(grip, 0);
  EXPECT_FALSE(commands.query(ids::CmdCursors).enabled());

  auto* close = bar.findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->isVisible());
  QTest::mouseClick(close, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_FALSE(bar.isVisible());
  EXPECT_EQ(app.chart().GetValuesCursorShown(), 0);
  EXPECT_EQ(app.interaction().HitCursor(grip), 0) << "nothing left to drag";
  EXPECT_FALSE(app.window()->action(ids::CmdValuesBar)->isChecked());
  EXPECT_TRUE(commands.query(ids::CmdCursors).enabled());
  ASSERT_TRUE(commands.execute(ids::CmdCursors));
  EXPECT_EQ(app.chart().GetCursorsShown(), 1);

  // The command shows the bar and its cursor again.
  ASSERT_TRUE(commands.execute(ids::CmdValuesBar));
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(app.chart().GetValuesCursorShown(), 1);
}

// Assistive tools find a name on every part of the main window, also on those Qt builds
// itself (splitter bars, scroll bars, the tool bar's extension button and separators, the
// dock's buttons) and on the menus' separators.
TEST_F(Kelvara, EveryPartOfTheMainWindowHasAnAccessibleName) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  MainWindow& window = *app.window();
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    QAccessibleInterface* part = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->text(QAccessible::Name).isEmpty())
        << widget->metaObject()->className() << " " << widget->objectName().toStdString() << " in "
        << widget->parent()->metaObject()->className() << " " << widget->parent()->objectName().toStdString();
  }
  // A separator's name is not shown: the menus measure it as one without text.
  QStyleOptionMenuItem named;
  named.menuItemType = QStyleOptionMenuItem::Separator;
  named.text = zov::gui::text(ids::PaneSeparator);
  QStyleOptionMenuItem plain = named;
  plain.text.clear();
  const std::unique_ptr<QMenu> item_menu(window.tree().item_menu(window.tree().topLevelItem(0)->child(0)));
  ASSERT_NE(item_menu, nullptr);
  std::vector<QMenu*> menus = {item_menu.get()};
  for (QAction* entry : window.menuBar()->actions()) {
    ASSERT_NE(entry->menu(), nullptr);
    EXPECT_FALSE(entry->menu()->accessibleName().isEmpty());
    menus.push_back(entry->menu());
  }
  for (QMenu* menu : menus) {
    for (QAction* action : menu->actions())
      EXPECT_FALSE(action->text().isEmpty()) << menu->accessibleName().toStdString();
    EXPECT_EQ(menu->style()->sizeFromContents(QStyle::CT_MenuItem, &named, {}, menu),
              menu->style()->sizeFromContents(QStyle::CT_MenuItem, &plain, {}, menu))
        << menu->accessibleName().toStdString();
  }
}

} // namespace
} // namespace viewer

namespace viewer {
namespace {

// The texts of a menu as the user reads them: without the mnemonic's '&' and the shortcut.
QString shown(const QString& menu_text) { return QString(menu_text).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0); }

QStringList entries_of(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator())
      texts << shown(action->text());
  return texts;
}

QMenu* menu_titled(MainWindow& window, const QString& title) {
  for (QAction* entry : window.menuBar()->actions())
    if (shown(entry->text()) == title)
      return entry->menu();
  return nullptr;
}

// File > Open is the loading road's Open command: its filter puts the kind of file opened last
// first, a ".cfg" opens as COMTRADE, the extension is stored at exit, and the next start
// offers the COMTRADE files first.
TEST_F(Kelvara, OpenOffersBothKindsAndTheKindOpenedLastComesFirstNextTime) {
  zov::gui::CommandManager& commands = application.commands();
  recordgen::comtrade_spec spec;
  spec.analog = 4;
  spec.digital = 3;
  const std::string cfg = folder.filePath("my records/feeder 2.cfg").toStdString();
  ASSERT_TRUE(recordgen::write_comtrade_files(spec, cfg, folder.filePath("my records/feeder 2.dat").toStdString()));
  const std::string records_first = zov::load_string(ids::OpenFilterRecordsFirst);
  const std::string comtrade_first = zov::load_string(ids::OpenFilterComtradeFirst);
  ASSERT_NE(records_first.find("*.cfg"), std::string::npos);
  {
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    port.answer_path(cfg);
    ASSERT_TRUE(commands.execute(ids::CmdOpen));
    ASSERT_EQ(port.calls().size(), 1u);
    EXPECT_EQ(port.calls()[0].kind, zov::ScriptedUiPort::Kind::OpenFile);
    EXPECT_EQ(port.calls()[0].filter, records_first);
    EXPECT_EQ(app.recorder().AnalogChannels().size(), 4u);
    EXPECT_EQ(app.recorder().DigitalChannels().size(), 3u);
    EXPECT_EQ(app.window()->windowTitle(), "feeder 2.cfg - Kelvara");
    EXPECT_EQ(app.window()->tree().topLevelItem(0)->childCount(), 4);

    port.answer_path(std::nullopt); // cancelled: the record stays
    ASSERT_TRUE(commands.execute(ids::CmdOpen));
    ASSERT_EQ(port.calls().size(), 2u);
    EXPECT_EQ(port.calls()[1].filter, comtrade_first);
    EXPECT_EQ(app.recorder().AnalogChannels().size(), 4u);
    app.ExitInstance();
  }
  prefs = CPrefs();
  prefs.Load();
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(commands.execute(ids::CmdOpen));
  ASSERT_EQ(port.calls().size(), 3u);
  EXPECT_EQ(port.calls()[2].filter, comtrade_first);
  port.answer_path(record);
  ASSERT_TRUE(commands.execute(ids::CmdOpen));
  EXPECT_EQ(app.recorder().AnalogChannels().size(), 6u);
  ASSERT_TRUE(commands.execute(ids::CmdOpen));
  ASSERT_EQ(port.calls().size(), 5u);
  EXPECT_EQ(port.calls()[4].filter, records_first);
  EXPECT_TRUE(port.box_texts().empty());
}

// The File menu of the program whole, and "Last document" opens the file loaded last, also
// after a new start; the list keeps the four most recent files.
TEST_F(Kelvara, TheFileMenuIsWholeAndLastDocumentOpensTheFileLoadedLast) {
  zov::gui::CommandManager& commands = application.commands();
  recordgen::comtrade_spec spec;
  spec.analog = 2;
  const std::string cfg = folder.filePath("my records/feeder 3.cfg").toStdString();
  ASSERT_TRUE(recordgen::write_comtrade_files(spec, cfg, folder.filePath("my records/feeder 3.dat").toStdString()));
  {
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(commands.query(ids::CmdLastDocument).enabled());
    QMenu* file = menu_titled(*app.window(), "File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(entries_of(*file),
              (QStringList{"Open...", "Files", "Print...", "Print Preview", "Print Setup...", "Exit"}));
    const QAction* files = file->actions()[2];
    ASSERT_NE(files->menu(), nullptr);
    EXPECT_EQ(entries_of(*files->menu()), QStringList{"Last document"});
    QMenu* help = menu_titled(*app.window(), "Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(entries_of(*help), (QStringList{"Help", "About Kelvara..."}));
    for (const unsigned id : {ids::CmdPrintPreview, ids::CmdPrintSetup, ids::CmdHelp})
      EXPECT_TRUE(commands.query(id).enabled()) << id;

    ASSERT_TRUE(app.OpenDocumentFile(record));
    ASSERT_TRUE(app.OpenDocumentFile(cfg));
  }
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_EQ(app.window()->recent_files(), (std::vector<std::string>{cfg, record}));
  ASSERT_TRUE(commands.query(ids::CmdLastDocument).enabled());
  ASSERT_TRUE(commands.execute(ids::CmdLastDocument));
  EXPECT_EQ(app.recorder().AnalogChannels().size(), 2u);
  EXPECT_EQ(app.recorder().GetRecordPath(), cfg);

  std::vector<std::string> opened;
  for (int i = 0; i < 5; ++i) {
    const std::string copy = folder.filePath(QStringLiteral("copy %1.dsb").arg(i)).toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(record), QString::fromStdString(copy)));
    ASSERT_TRUE(app.OpenDocumentFile(copy));
    opened.insert(opened.begin(), copy);
  }
  opened.resize(4);
  EXPECT_EQ(app.window()->recent_files(), opened);
  EXPECT_EQ(read_recent_files(), opened);
  EXPECT_TRUE(port.box_texts().empty());
}

// Printing asks for the printer first, then for the pages on its page; cancelling the pages
// prints nothing, and each print starts without the page breaks of the one before.
TEST_F(Kelvara, PrintingAsksForThePrinterBeforeThePages) {
  zov::gui::CommandManager& commands = application.commands();
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  app.chart().PageBreaks() = {3};
  const QString pdf = folder.filePath("printed.pdf");
  std::vector<std::string> order;
  size_t pages_listed = 0;
  std::vector<int> breaks_seen{-1};
  const auto printer_to_pdf = [&](QDialog& d) {
    order.push_back("printer");
    auto& dialog = static_cast<QPrintDialog&>(d);
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(pdf);
    dialog.done(QDialog::Accepted);
    return int(QDialog::Accepted);
  };
  const auto pages = [&](int answer) {
    return [&, answer](QDialog& d) {
      order.push_back("pages");
      pages_listed = static_cast<size_t>(static_cast<CPrintPagesDlg&>(d).list()->topLevelItemCount());
      breaks_seen = app.chart().PageBreaks();
      return answer;
    };
  };
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::refuse_unscripted(true);
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, printer_to_pdf);
  zov::gui::ModalScripts::expect(print_pages_dialog_id, pages(QDialog::Rejected));
  ASSERT_TRUE(commands.execute(ids::CmdPrint));
  EXPECT_EQ(order, (std::vector<std::string>{"printer", "pages"}));
  EXPECT_TRUE(breaks_seen.empty());
  EXPECT_GT(pages_listed, app.recorder().Rows().size()); // the rows and their page starts
  EXPECT_FALSE(QFile::exists(pdf));

  order.clear();
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, printer_to_pdf);
  zov::gui::ModalScripts::expect(print_pages_dialog_id, pages(QDialog::Accepted));
  ASSERT_TRUE(commands.execute(ids::CmdPrint));
  EXPECT_EQ(order, (std::vector<std::string>{"printer", "pages"}));
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
  zov::gui::ModalScripts::reset();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string printed = zov::gui::testing::pdf_text(file.readAll());
  const int count = static_cast<int>(app.chart().Pages().size());
  EXPECT_NE(printed.find("Page " + std::to_string(count) + " / " + std::to_string(count)), std::string::npos);
}

// Printing in German and in English: the print dialog (its options opened) and the Print pages
// dialog show every text whole, "Seitenumbruch einfügen" and "Anzahl Exemplare:" among them.
TEST_F(Kelvara, ThePrintDialogsShowTheirTextsWholeInBothLanguages) {
  zov::gui::CommandManager& commands = application.commands();
  for (const text_language language : {text_language::german, text_language::english}) {
    SCOPED_TRACE(language == text_language::german ? "German" : "English");
    use_texts(language);
    ASSERT_TRUE(zov::gui::use_qt_language(language == text_language::german ? "de" : "en"));
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.OpenDocumentFile(record));
    show_analog_rows(app);
    std::vector<std::string> printer_cut{"not shown"}, pages_cut{"not shown"};
    QString insert_text;
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
    zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [&](QDialog& d) {
      printer_cut = zov::gui::testing::print_dialog_cut_texts(d);
      auto& dialog = static_cast<QPrintDialog&>(d);
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(folder.filePath("whole.pdf"));
      dialog.done(QDialog::Accepted);
      return int(QDialog::Accepted);
    });
    zov::gui::ModalScripts::expect(print_pages_dialog_id, [&](QDialog& d) {
      zov::gui::testing::process_pending();
      pages_cut = zov::gui::testing::cut_texts(d);
      insert_text = static_cast<CPrintPagesDlg&>(d).insert_button()->text();
      return int(QDialog::Rejected);
    });
    ASSERT_TRUE(commands.execute(ids::CmdPrint));
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
    zov::gui::ModalScripts::reset();
    EXPECT_EQ(printer_cut, std::vector<std::string>{});
    EXPECT_EQ(pages_cut, std::vector<std::string>{});
    EXPECT_EQ(insert_text, zov::gui::text(ids::PrintPagesInsert));
  }
  zov::gui::use_qt_language("en");
}

// Return and the keypad's Enter in the Print pages dialog neither close it nor print: only
// its "Print" button does.
TEST_F(Kelvara, EnterInThePrintPagesDialogNeitherClosesItNorPrints) {
  zov::gui::CommandManager& commands = application.commands();
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  const QString pdf = folder.filePath("entered.pdf");
  struct key_case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  for (const key_case& pressed : {key_case{Qt::Key_Return, Qt::NoModifier}, key_case{Qt::Key_Enter, Qt::KeypadModifier}}) {
    SCOPED_TRACE(pressed.key);
    bool open_after_enter = false;
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
    zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [&](QDialog& d) {
      auto& dialog = static_cast<QPrintDialog&>(d);
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(pdf);
      dialog.done(QDialog::Accepted);
      return int(QDialog::Accepted);
    });
    zov::gui::ModalScripts::expect(print_pages_dialog_id, [&](QDialog& d) {
      auto& pages = static_cast<CPrintPagesDlg&>(d);
      pages.list()->setFocus();
      QTest::keyClick(pages.list(), pressed.key, pressed.modifiers);
      QTest::keyClick(&pages, pressed.key, pressed.modifiers);
      open_after_enter = pages.isVisible() && pages.result() == 0;
      return int(QDialog::Rejected);
    });
    ASSERT_TRUE(commands.execute(ids::CmdPrint));
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
    zov::gui::ModalScripts::reset();
    EXPECT_TRUE(open_after_enter);
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

// The print preview asks for the pages first (it has no printer dialog) and shows them.
TEST_F(Kelvara, PrintPreviewShowsThePagesChosenFirst) {
  zov::gui::CommandManager& commands = application.commands();
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  std::vector<std::string> order;
  int previewed = 0;
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::refuse_unscripted(true);
  zov::gui::ModalScripts::expect(print_pages_dialog_id, [&](QDialog& d) {
    order.push_back("pages");
    static_cast<CPrintPagesDlg&>(d).list()->topLevelItem(2)->setSelected(true); // row 1 starts a page
    static_cast<CPrintPagesDlg&>(d).InsertBreak();
    return int(QDialog::Accepted);
  });
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::PrintPreview, [&](QDialog& d) {
    order.push_back("preview");
    auto* pages = d.findChild<QPrintPreviewWidget*>();
    if (pages) {
      pages->updatePreview();
      previewed = pages->pageCount();
    }
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(commands.execute(ids::CmdPrintPreview));
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
  zov::gui::ModalScripts::reset();
  EXPECT_EQ(order, (std::vector<std::string>{"pages", "preview"}));
  EXPECT_EQ(app.chart().PageBreaks(), std::vector<int>{1});
  EXPECT_EQ(previewed, static_cast<int>(app.chart().Pages().size()));
  EXPECT_GE(previewed, 3);
}

// After a rubber-band zoom the status pane shows the sample under the resting mouse at the new
// scale at once, not the one from before the zoom.
TEST_F(Kelvara, AfterARubberBandZoomTheStatusShowsTheSampleUnderTheMouse) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  ChartView& view = app.window()->chart_view();
  QPoint to;
  ASSERT_NO_FATAL_FAILURE(zoom_by_rubber_band(app, to));
  const CChannel* reference = app.recorder().ReferenceChannel();
  ASSERT_NE(reference, nullptr);
  int sample = -1;
  ASSERT_TRUE(reference->XToSample(to.x() + view.horizontalScrollBar()->value(), sample));
  const QString status = app.window()->pane_text(MainWindow::StatusPane);
  EXPECT_TRUE(status.startsWith(QStringLiteral("Sample %1 (").arg(sample))) << status.toStdString();
}

// Every item of the tree shows the one decoded icon of its kind.
TEST_F(Kelvara, TheTreeDecodesOneIconPerKind) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  QTreeWidgetItem* analog = app.window()->tree().topLevelItem(0);
  ASSERT_GE(analog->childCount(), 2);
  const qint64 first = analog->child(0)->icon(0).cacheKey();
  for (int i = 1; i < analog->childCount(); ++i)
    EXPECT_EQ(analog->child(i)->icon(0).cacheKey(), first) << i;
  app.window()->tree().rebuild();
  EXPECT_EQ(app.window()->tree().topLevelItem(0)->child(0)->icon(0).cacheKey(), first);
}

} // namespace
} // namespace viewer

namespace viewer {
namespace {

// The lines of a text as a person reads them: split at line ends and tabs, without the
// mnemonics' '&' and the blanks around them.
QStringList read_parts(const QString& text) {
  QStringList parts;
  for (const QString& part : QString(text).remove(QLatin1Char('&')).split(QRegularExpression(QStringLiteral("[\\n\\t]"))))
    if (!part.trimmed().isEmpty())
      parts << part.trimmed();
  return parts;
}

// Every part of an English text of the viewer that no German text has: what a German run must
// never show.
QSet<QString> english_only_parts() {
  std::map<unsigned, QString> english, german;
  for (const auto& [language, table] : {std::pair{text_language::english, &english}, {text_language::german, &german}}) {
    use_texts(language);
    for (unsigned id = 32768; id < 65535; ++id)
      if (const std::string found = zov::load_string(id); !found.empty())
        (*table)[id] = QString::fromStdString(found);
  }
  // A text that stays the same in German is a name or a word both languages share.
  const QSet<QString> same_in_both{"Kelvara", "Kelvara Version", "CURSOR_POS_XXXXXXXXXXXXXXXXX",
                                   "STATUS_XXXXXXXXXXXXXXXXX", "Name", "Export", "ASCII", "Tavik",
                                   "CMTRD-ASCII", "OK", "Info", "...", "Cursor", "Zoom", "Version: %d", "Name:\t\t %s"};
  const QRegularExpression placeholder(QStringLiteral("%[sd]")), letter(QStringLiteral("[A-Za-z]"));
  for (const auto& [id, text] : english) {
    const QStringList parts = text.split(QLatin1Char('\n')), german_parts = german[id].split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size() && i < german_parts.size(); ++i)
      EXPECT_TRUE(german_parts[i] != parts[i] || same_in_both.contains(parts[i]) ||
                  !QString(parts[i]).remove(placeholder).contains(letter))
          << id << " is English in the German column: " << parts[i].toStdString();
  }
  QSet<QString> german_parts, only;
  for (const auto& [id, text] : german)
    for (const QString& part : read_parts(text))
      german_parts.insert(part);
  for (const auto& [id, text] : english)
    for (const QString& part : read_parts(text))
      if (!german_parts.contains(part))
        only.insert(part);
  return only;
}

// The texts a person reads on widget and everything inside it.
QStringList shown_texts(QWidget& widget) {
  QStringList texts{widget.windowTitle()};
  for (const QLabel* label : widget.findChildren<QLabel*>())
    texts << label->text();
  for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>())
    texts << button->text();
  for (const QGroupBox* group : widget.findChildren<QGroupBox*>())
    texts << group->title();
  for (const QListWidget* list : widget.findChildren<QListWidget*>())
    for (int i = 0; i < list->count(); ++i)
      texts << list->item(i)->text();
  for (const QTabWidget* tabs : widget.findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i)
      texts << tabs->tabText(i);
  return texts;
}

void add_menu_texts(const QMenu& menu, QStringList& texts) {
  texts << menu.title();
  for (const QAction* action : menu.actions()) {
    texts << action->text();
    if (action->menu())
      add_menu_texts(*action->menu(), texts);
  }
}

// A German run shows German in the tree, its item menu, the main menus, the tool bar, the
// dialogs and the message boxes.
TEST_F(Kelvara, AGermanRunShowsNoEnglishText) {
  const QSet<QString> english_only = english_only_parts();
  ASSERT_TRUE(english_only.contains(QStringLiteral("Analog channels")));
  use_texts(text_language::german);
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  draw_chart(app);
  MainWindow& window = *app.window();
  ChannelTree& tree = window.tree();
  tree.rebuild_display();
  QStringList texts;
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    texts << tree.topLevelItem(i)->text(0);
  ASSERT_EQ(tree.topLevelItemCount(), 4);
  const std::unique_ptr<QMenu> item_menu(tree.item_menu(tree.topLevelItem(3)->child(0)));
  ASSERT_NE(item_menu, nullptr);
  add_menu_texts(*item_menu, texts);
  for (QAction* entry : window.menuBar()->actions())
    add_menu_texts(*entry->menu(), texts);
  for (QAction* action : window.findChild<QToolBar*>()->actions())
    texts << action->iconText();

  CPrintPagesDlg pages(&window);
  pages.chart = &app.chart();
  ASSERT_TRUE(app.PrintToPdf(folder.filePath("pages.pdf").toStdString()));
  pages.Prepare();
  CInfoDlg info(&window);
  info.channel = app.recorder().AnalogChannels()[0].get();
  info.Prepare();
  CColorDlg colour(&window);
  colour.Prepare();
  CDisplayFactorDlg factor(&window);
  CExportDlg export_choice(&window);
  export_choice.channel_names = {"U L1"};
  export_choice.Prepare();
  PrefsSheet sheet(prefs, &window);
  for (QWidget* dialog : std::initializer_list<QWidget*>{&pages, &info, &colour, &factor, &export_choice, &sheet})
    texts << shown_texts(*dialog);

  const std::string damaged = folder.filePath("damaged.dsb").toStdString();
  QFile file(QString::fromStdString(damaged));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a record");
  file.close();
  EXPECT_FALSE(app.OpenDocumentFile(damaged));
  ASSERT_FALSE(port.boxes().empty());
  for (const auto& box : port.boxes())
    texts << QString::fromStdString(box.text) << QString::fromStdString(box.caption);
  EXPECT_EQ(port.boxes().back().text, zov::load_string(ids::LoadFailed));

  texts.removeDuplicates();
  ASSERT_GT(texts.size(), 60);
  for (const QString& shown : texts)
    for (const QString& part : read_parts(shown))
      EXPECT_FALSE(english_only.contains(part)) << part.toStdString();
}

// A German run shows one language and no text cut: the main window with a record, its menus
// (their key texts clear of their texts) and every dialog of the program as the user opens it.
TEST_F(Kelvara, AGermanRunShowsOneLanguageAndNoTextCutInAnyWindow) {
  use_texts(text_language::german);
  ASSERT_TRUE(zov::gui::use_qt_language("de")); // Qt's own dialogs (the font dialog) in German
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  MainWindow& window = *app.window();
  ASSERT_TRUE(zov::gui::testing::show_active(window));
  // The viewer's own table: the record's channel names ("Mode") are data, whatever another
  // program's table holds.
  const zov::gui::testing::LanguageTexts kelvara = zov::gui::testing::LanguageTexts::of_tables({"Kelvara"});
  std::string faults =
      zov::gui::testing::describe_faults("main window", zov::gui::testing::screen_faults(window, true, kelvara));
  for (QMenu* menu : zov::gui::testing::menus_of(window))
    faults += zov::gui::testing::describe_faults("main window", zov::gui::testing::menu_faults(*menu));
  EXPECT_EQ(faults, "");
  CChannelItem item = first_analog_item(app);
  std::vector<zov::gui::testing::WindowOpener> openers = dialog_openers(app, item);
  openers.push_back(
      {"Export",
       [&](const std::function<void(QWidget&)>& look) {
         CExportDlg export_choice(&window);
         export_choice.channel_names = {"U L1", "I L1"};
         export_choice.Prepare();
         export_choice.show();
         zov::gui::testing::process_pending();
         look(export_choice);
       }});
  zov::gui::ModalScripts::reset();
  zov::gui::testing::check_screens(openers, true, kelvara);
  zov::gui::ModalScripts::reset();
  zov::gui::use_qt_language("en");
}

// At the window's default width every button of the tool bar shows, in either language.
// The tool bar shows pictures, not words, in its order with the gaps, each button with its tool
// tip from the table; the button without a command stands disabled between Unzoom and Zoom back.
TEST_F(Kelvara, TheToolBarShowsItsButtonsAsPicturesWithTheirToolTips) {
  const unsigned order[] = {ids::CmdOpen,      ids::CmdSnapshot, 0,           ids::CmdMaxWidth,     ids::CmdData,
                            ids::CmdTimestamps, ids::CmdDigital, 0,           ids::CmdPoints,       ids::CmdGrid,
                            0,                  ids::CmdValuesBar, 0,         ids::CmdUnzoom,       ids::CmdToolBarSpare,
                            ids::CmdZoomBack,   0,               ids::CmdCursors, ids::CmdZoom,     0,
                            ids::CmdPrint,      0,               ids::CmdAbout};
  for (const text_language language : {text_language::german, text_language::english}) {
    SCOPED_TRACE(language == text_language::german ? "German" : "English");
    use_texts(language);
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.window()->windowIcon().isNull());
    auto* bar = app.window()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(order)));
    std::set<qint64> pictures;
    for (qsizetype at = 0; at < actions.size(); ++at) {
      SCOPED_TRACE(at);
      QAction* action = actions[at];
      EXPECT_EQ(action->isSeparator(), order[at] == 0);
      if (!order[at])
        continue;
      const QStringList status = zov::gui::text(order[at]).split(QLatin1Char('\n')); // "prompt\ntool tip"
      ASSERT_EQ(status.size(), 2);
      const QString tip = status[1];
      EXPECT_FALSE(tip.isEmpty());
      EXPECT_EQ(action->toolTip(), tip);
      const QImage picture = action->icon().pixmap(QSize(16, 15)).toImage();
      ASSERT_FALSE(picture.isNull());
      EXPECT_EQ(picture.size(), QSize(16, 15));
      pictures.insert(static_cast<qint64>(qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes()))));
    }
    EXPECT_EQ(pictures.size(), 16u) << "every button has a picture of its own";
    QAction* spare = actions[14];
    EXPECT_FALSE(spare->isEnabled());
  }
}

// The channel tree, the Print pages list and the chart's pointers show the viewer's own
// pictures: each tree item and list row the picture of its kind, each pointer its drawing with
// its hot spot.
TEST_F(Kelvara, TreePrintPagesAndPointersShowTheViewersPictures) {
  const auto pixels = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);

  ChannelTree& tree = app.window()->tree();
  int analog_items = 0;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    SCOPED_TRACE((*it)->text(0).toStdString());
    const QImage shown = pixels((*it)->icon(0));
    ASSERT_FALSE(shown.isNull());
    const bool of_a_kind = shown == pixels(pictures::tree_image(ImageFolder)) ||
                           shown == pixels(pictures::tree_image(ImageFolderOpen)) ||
                           shown == pixels(pictures::tree_image(ImageAnalog)) ||
                           shown == pixels(pictures::tree_image(ImageDigital)) ||
                           shown == pixels(pictures::tree_image(ImageLogical));
    EXPECT_TRUE(of_a_kind);
    analog_items += shown == pixels(pictures::tree_image(ImageAnalog)) ? 1 : 0;
  }
  EXPECT_GT(analog_items, 0);

  const std::string pdf = folder.filePath("pictures.pdf").toStdString();
  ASSERT_TRUE(app.PrintToPdf(pdf));
  CPrintPagesDlg dialog;
  dialog.chart = &app.chart();
  dialog.Prepare();
  struct row_case {
    unsigned text; // 0: a chart row's title
    pictures::page_row kind;
  };
  for (const row_case& expected : {row_case{ids::PrintPagesBreakAutomatic, pictures::page_row::automatic_break},
                                   row_case{0, pictures::page_row::chart_row}}) {
    bool seen = false;
    for (int row = 0; row < dialog.list()->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = dialog.list()->topLevelItem(row);
      const bool is_break = item->text(0) == zov::gui::text(ids::PrintPagesBreakAutomatic) ||
                            item->text(0) == zov::gui::text(ids::PrintPagesBreakManual);
      const bool matches = expected.text ? item->text(0) == zov::gui::text(expected.text) : !is_break;
      if (!matches)
        continue;
      seen = true;
      EXPECT_EQ(pixels(item->icon(0)), pixels(pictures::print_pages_image(expected.kind))) << row;
    }
    EXPECT_TRUE(seen) << expected.text;
  }

  ChartView& chart = app.window()->chart_view();
  struct pointer_case {
    int shape;
    int picture;
    QPoint hot_spot;
  };
  for (const pointer_case& expected :
       {pointer_case{ShapeJoinGroup, pictures::PointerJoinGroup, {2, 1}}, {ShapeNewRow, pictures::PointerNewRow, {2, 1}},
        {ShapeRefused, pictures::PointerRefused, {16, 16}}, {ShapeZoom, pictures::PointerZoom, {2, 1}},
        {ShapeCursorLine, pictures::PointerCursorLine, {16, 16}}, {ShapePan, pictures::PointerPan, {16, 16}}}) {
    SCOPED_TRACE(expected.shape);
    chart.SetCursorShape(expected.shape);
    const QCursor shown = chart.viewport()->cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.pixmap().toImage(), pictures::pointer_picture(expected.picture).toImage());
    EXPECT_EQ(shown.hotSpot(), expected.hot_spot);
  }
  chart.SetCursorShape(ShapeArrow);
  EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(tree.viewport()->cursor().pixmap().toImage(), pictures::pointer_picture(pictures::PointerArrow).toImage());
}

TEST_F(Kelvara, TheToolBarFitsTheDefaultWidthInBothLanguages) {
  for (const text_language language : {text_language::german, text_language::english}) {
    use_texts(language);
    CKelvaraApp app(prefs);
    ASSERT_TRUE(app.InitInstance({}));
    auto* bar = app.window()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();
    int buttons = 0;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator())
        continue;
      ++buttons;
      const QWidget* button = bar->widgetForAction(action);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isVisible()) << action->iconText().toStdString();
    }
    EXPECT_EQ(buttons, 16);
    const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(more == nullptr || !more->isVisible());
  }
}

} // namespace
} // namespace viewer

namespace viewer {
namespace {

// A record's texts are Windows-1252: the tree, the printed page and the window show their
// letters (a Latin-1 channel name and a header with accents).
TEST_F(Kelvara, EightBitRecordTextsShowTheirLettersInTheTreeAndThePrintout) {
  recordgen::record_spec spec = recordgen::example_record(3, 2000);
  spec.name = "Esta\xE7\xE3o de Medi\xE7\xE3o Oscil\xF3grafo";
  spec.channels[0].name = "Str\xF6m IA";
  const std::string latin = folder.filePath("latin.dsb").toStdString();
  ASSERT_TRUE(recordgen::write_record_file(spec, latin));
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(latin));
  show_analog_rows(app);
  ChannelTree& tree = app.window()->tree();
  tree.rebuild_display();
  ASSERT_GT(tree.topLevelItemCount(), 0);
  ASSERT_GT(tree.topLevelItem(0)->childCount(), 0);
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Str\u00F6m IA"));
  const QString pdf = folder.filePath("latin.pdf");
  ASSERT_TRUE(app.PrintToPdf(pdf.toStdString()));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = zov::gui::testing::pdf_text(file.readAll());
  EXPECT_NE(text.find("Str\u00F6m IA"), std::string::npos) << text;
  EXPECT_NE(text.find("Esta\u00E7\u00E3o de Medi\u00E7\u00E3o Oscil\u00F3grafo"), std::string::npos) << text;
}

TEST_F(Kelvara, TheValuesBarTakesTheDisplayFontWhenMadeAndAfterThePreferencesAndCutsNoValue) {
  zov::gui::LogFont made = get_font(prefs, pref_font::display);
  made.height = -15;
  made.set_face("Liberation Serif");
  set_font(prefs, pref_font::display, made);
  prefs.Save();
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ViewerListCtrl& list = app.window()->values_bar().list();
  EXPECT_EQ(list.font().pixelSize(), 15);
  EXPECT_EQ(list.font().family(), QStringLiteral("Liberation Serif"));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  app.window()->action(ids::CmdValuesBar)->trigger();
  ASSERT_TRUE(app.window()->values_bar().isVisible());

  zov::gui::LogFont chosen = made;
  chosen.height = -26;
  chosen.set_face("Liberation Sans");
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::expect(preferences_dialog_id, [&](QDialog& dialog) {
    EXPECT_TRUE(static_cast<PrefsSheet&>(dialog).choose_font(1029, chosen));
    return int(QDialog::Accepted);
  });
  app.window()->action(ids::CmdPreferences)->trigger();
  zov::gui::ModalScripts::reset();
  EXPECT_EQ(list.font().pixelSize(), 26);
  EXPECT_EQ(list.font().family(), QStringLiteral("Liberation Sans"));

  const int samples = app.recorder().GetRecordSampleCount();
  for (const int sample : {0, samples / 4 + 3, samples / 2 + 1, samples - 1}) {
    app.window()->values_bar().ShowValues(sample);
    for (int row = 0; row < list.GetItemCount(); ++row)
      EXPECT_FALSE(list.IsCellTextCut(row, 1)) << sample << " " << list.GetItemText(row, 1).toStdString();
  }
  EXPECT_GT(list.GetColumnWidth(1), 93);
}

TEST_F(Kelvara, TheInfoDialogShowsTheChannelsNameInTheChannelsFont) {
  zov::gui::LogFont display = get_font(prefs, pref_font::display);
  display.height = -19;
  display.set_face("Liberation Serif");
  set_font(prefs, pref_font::display, display);
  prefs.Save();
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  CChannelItem item;
  item.channel = app.recorder().AnalogChannels()[0].get();
  QFont shown;
  QString name;
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::expect(info_dialog_id, [&](QDialog& dialog) {
    shown = static_cast<CInfoDlg&>(dialog).name_label()->font();
    name = static_cast<CInfoDlg&>(dialog).name_label()->text();
    return int(QDialog::Accepted);
  });
  app.RunItemCommand(ids::CmdInfo, item);
  zov::gui::ModalScripts::reset();
  EXPECT_EQ(name.toStdString(), item.channel->GetName());
  EXPECT_EQ(shown.pixelSize(), 19);
  EXPECT_EQ(shown.family(), QStringLiteral("Liberation Serif"));
}

// Every dialog of the program, opened as the user opens it, with the slip table typed into each
// of its number fields: the preferences with their font dialog, and the channel's information,
// colour and factor.
TEST_F(Kelvara, EveryNumberFieldTakesATypedNumberAsItIsShownWithItsSlipsRefused) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  CChannelItem item = first_analog_item(app);
  const std::vector<zov::gui::testing::WindowOpener> openers = dialog_openers(app, item);
  zov::gui::ModalScripts::reset();
  EXPECT_GT(zov::controls::testing::check_number_fields(openers), 0u) << "the walk found no number field";
  zov::gui::ModalScripts::reset();
}

// Every dialog of the program answered by Return at once where its focus starts: About, the
// channel's information and colour close with OK, as does the display factor from its field;
// the print pages stay open (only "Print" prints); the export, whose OK waits for a file name,
// starts in the name's field and stays open, as its greyed OK does nothing.
TEST_F(Kelvara, EveryDialogAnsweredByReturnAtOnceDoesWhatItShould) {
  CKelvaraApp app(prefs);
  ASSERT_NO_FATAL_FAILURE(start_with_rows(app));
  const zov::gui::testing::ExpectedAnswer answers[] = {
      {about_dialog_id, "QPushButton \"OK\": ok"},
      {preferences_dialog_id, "QTabBar \"\": ok"},
      {info_dialog_id, "QPushButton \"OK\": ok"},
      {colour_dialog_id, "QPushButton \"OK\": ok"},
      {factor_dialog_id, "CNumEdit \"Factor\": ok"},
      {print_pages_dialog_id, "open"},
      {export_dialog_id, "QLineEdit \"Filename\": open"},
  };
  const std::vector<zov::gui::testing::OpenedDialog> opened =
      open_every_dialog_of(app, folder, zov::controls::testing::press_return_naming_number_fields);
  std::vector<int> seen;
  EXPECT_EQ(zov::gui::testing::unexpected_answers(opened, answers, seen), "");
  for (const zov::gui::testing::ExpectedAnswer& expected : answers)
    EXPECT_NE(std::ranges::find(seen, expected.dialog_id), seen.end()) << "dialog " << expected.dialog_id << " was opened";
}

// Every text field of the dialogs states how its text is kept (the text-field walk): the
// export's file name is a path of the file system, kept as typed; no field keeps 8-bit bytes.
TEST_F(Kelvara, EveryTextFieldOfTheDialogsStatesHowItsTextIsKept) {
  CKelvaraApp app(prefs);
  ASSERT_NO_FATAL_FAILURE(start_with_rows(app));
  const std::vector<zov::gui::testing::OpenedDialog> opened =
      open_every_dialog_of(app, folder, zov::controls::testing::type_outside_8bit_into_text_fields);
  EXPECT_GE(opened.size(), 5u);
  for (const zov::gui::testing::OpenedDialog& dialog : opened)
    EXPECT_FALSE(dialog.answer.starts_with("[8-bit fields")) << dialog.title;
}

// The number fields the dialog walk finds, wherever they are (a new one is checked without a
// new line): the slip table typed into each kind of them, each dialog opened as the walk
// opened it.
TEST_F(Kelvara, EveryNumberFieldTheDialogWalkFindsTakesATypedNumberAsItIsShown) {
  CKelvaraApp app(prefs);
  ASSERT_NO_FATAL_FAILURE(start_with_rows(app));
  const std::vector<zov::gui::testing::OpenedDialog> opened =
      open_every_dialog_of(app, folder, zov::controls::testing::press_return_naming_number_fields);
  std::vector<std::string> typed_into;
  const std::vector<zov::gui::testing::WindowOpener> openers =
      zov::controls::testing::number_field_openers(opened, typed_into);
  EXPECT_GE(openers.size(), 2u) << "the preferences and the display factor";
  EXPECT_GT(zov::controls::testing::check_number_fields(openers), 0u) << "the walk found no number field";
  zov::gui::ModalScripts::reset();
  // The same dialogs' pictures are drawn artwork (none blank, a tile or the style's icon).
  EXPECT_EQ(zov::gui::testing::faulty_pictures_of(std::span<const zov::gui::testing::WindowOpener>(openers)), "");
  zov::gui::ModalScripts::reset();
}

// Every picture of the main window with a record loaded (its icon, the tool bar, the menus,
// the channel tree's images) and every mouse pointer of the program is drawn artwork: none
// blank, a plain or numbered tile, or an icon of the window style.
TEST_F(Kelvara, EveryPictureOfTheWindowAndEveryPointerIsDrawnArtwork) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  MainWindow& window = *app.window();
  window.tree().expandAll();
  int seen = 0;
  EXPECT_EQ(zov::gui::testing::faulty_pictures_of(window, &seen), "");
  EXPECT_GT(seen, 20) << "the tool bar's and the tree's pictures were looked at";
  // The pointers' table, by every picture number it knows.
  int pointers = 0;
  for (int number = 0; number < 1000; ++number) {
    const QPixmap picture = viewer::pictures::pointer_picture(number);
    if (picture.isNull())
      continue;
    SCOPED_TRACE(number);
    ++pointers;
    EXPECT_EQ(zov::gui::testing::picture_fault(picture.toImage()), "");
    EXPECT_EQ(zov::gui::testing::picture_fault(viewer::pictures::pointer(number).pixmap().toImage()), "");
  }
  EXPECT_GE(pointers, 7);
}

TEST_F(Kelvara, TheAboutBoxLinksToTheProjectsPage) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  QString link_text, accessible;
  bool opens = false;
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::expect(about_dialog_id, [&](QDialog& dialog) {
    if (auto* link = qobject_cast<QLabel*>(zov::gui::find_control(&dialog, about_link_id))) {
      link_text = link->text();
      accessible = link->accessibleName();
      opens = link->openExternalLinks();
    }
    return int(QDialog::Accepted);
  });
  app.window()->action(ids::CmdAbout)->trigger();
  zov::gui::ModalScripts::reset();
  const QString address = zov::gui::text(ids::AboutLink);
  EXPECT_TRUE(address.startsWith(QStringLiteral("https://")));
  EXPECT_TRUE(link_text.contains(QStringLiteral("href=\"%1\"").arg(address))) << link_text.toStdString();
  EXPECT_EQ(accessible, address);
  EXPECT_TRUE(opens);
}

TEST_F(Kelvara, F6AndShiftF6MoveBetweenThePanesAndCtrlNStartsANewDocument) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  MainWindow& window = *app.window();
  const std::pair<unsigned, QKeySequence> keys[] = {{ids::CmdFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
                                                    {ids::CmdNextPane, QKeySequence(Qt::Key_F6)},
                                                    {ids::CmdPrevPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)}};
  for (const auto& [id, key] : keys) {
    ASSERT_NE(window.action(id), nullptr) << id;
    EXPECT_EQ(window.action(id)->shortcut(), key) << id;
  }
  const auto in = [](QWidget& pane) { return pane.isAncestorOf(QApplication::focusWidget()); };
  // Keys go to the active window; on a busy machine the platform's word that it is active may
  // still be on the way when the load's progress window has gone.
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(&window);
  window.tree().setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(in(window.tree()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_TRUE(in(window.chart_view()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_TRUE(in(window.tree()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(in(window.chart_view()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(in(window.tree()));

  ASSERT_NE(window.windowTitle(), zov::gui::text(ids::AppTitle));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(window.windowTitle(), zov::gui::text(ids::AppTitle));
  EXPECT_TRUE(app.recorder().HasChannels()); // the record lives in the chart model, not the document
}

TEST_F(Kelvara, ZoomBackTakesAwayAValueTipOfThePictureBefore) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  show_analog_rows(app);
  ChartView& view = app.window()->chart_view();
  QPoint to;
  ASSERT_NO_FATAL_FAILURE(zoom_by_rubber_band(app, to));
  const zov::gui::Rect row = app.chart().RowRects()[0];
  view.show_value_tip(QPoint(row.left + row.width() / 2, row.top + 10));
  ASSERT_TRUE(view.tip().isVisible());
  app.window()->action(ids::CmdZoomBack)->trigger();
  EXPECT_FALSE(view.tip().isVisible());
}

} // namespace
} // namespace viewer

namespace viewer {
namespace {

// Where the chart's printed drawing (device units of the printer print_to_pdf uses, from the
// printable area's corner) lies on a page drawn at dpi.
struct paper_scale {
  QPointF corner; // the printable area's corner in the printer's units
  double units_per_pixel;
  QPoint operator()(int x, int y) const {
    return {static_cast<int>((x + corner.x()) / units_per_pixel), static_cast<int>((y + corner.y()) / units_per_pixel)};
  }
};

paper_scale pdf_scale(int dpi) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  return {printer.pageLayout().paintRectPixels(printer.resolution()).topLeft(),
          static_cast<double>(printer.resolution()) / dpi};
}

// The darkest grey within a pixel of the column x over the rows from top to bottom, each row.
std::vector<int> darkest_along(const QImage& image, int x, int top, int bottom) {
  std::vector<int> out;
  for (int y = top; y <= bottom; ++y) {
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx)
      if (image.valid(x + dx, y))
        darkest = std::min(darkest, qGray(image.pixel(x + dx, y)));
    out.push_back(darkest);
  }
  return out;
}

// A zoomed chart of analog rows and binary tracks printed into a PDF shows what the screen
// shows: the y axis of the first row of every page (the first page's too), and a binary track
// that is on over the whole window grey from the plot's left edge, its name above it.
TEST_F(Kelvara, APrintedZoomedChartShowsTheAxesAndBinaryBoxesOfTheScreen) {
  CKelvaraApp app(prefs);
  start_with_rows(app);
  for (const auto& track : app.recorder().DigitalChannels())
    app.recorder().Rows().push_back({{}, track.get(), nullptr});
  app.recorder().SetWindow(600, 1200); // "Trip -- General" is on from the trigger (sample 500)
  app.chart().SetLayoutPending();
  const CChannel& first_row = *app.recorder().AnalogChannels()[0];
  const CChannel& trip = *app.recorder().DigitalChannels()[0];
  ASSERT_EQ(trip.ShownName(), "Trip -- General");

  QImage screen(1200, 2400, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    QPainter painter(&screen);
    zov::gui::PainterCanvas canvas(painter);
    app.chart().Draw(canvas);
  }
  const auto axis_drawn = [](const std::vector<int>& greys) {
    return std::count_if(greys.begin(), greys.end(), [](int grey) { return grey < 160; }) * 10 >=
           static_cast<long>(greys.size()) * 9;
  };
  const auto grey_box = [](QRgb pixel) { return std::abs(qGray(pixel) - qGray(digital_box_colour)) < 24; };
  // The first row's y axis in axes and the track's box in boxes, where the channels were drawn
  // last; at maps the drawing's units to the image's pixels, px is a screen pixel in them.
  const auto check = [&](const QImage& axes, const QImage& boxes, const std::function<QPoint(int, int)>& at, int px,
                         const char* where) {
    SCOPED_TRACE(where);
    const QPoint axis_top = at(first_row.GetPlotLeft(), first_row.GetBaseline() - first_row.GetHalfHeight() + px);
    const QPoint axis_bottom = at(first_row.GetPlotLeft(), first_row.GetBaseline() + first_row.GetHalfHeight() - px);
    EXPECT_TRUE(axis_drawn(darkest_along(axes, axis_top.x(), axis_top.y(), axis_bottom.y())))
        << "the y axis of " << first_row.ShownName();
    for (const int right : {2, 5, 10}) {
      const QPoint box = at(trip.GetPlotLeft() + right * px, trip.GetBaseline() - 2 * px);
      EXPECT_TRUE(grey_box(boxes.pixel(box))) << right << " screen pixels right of the plot's left edge, grey "
                                              << qGray(boxes.pixel(box));
    }
  };
  check(screen, screen, [](int x, int y) { return QPoint(x, y); }, 1, "screen");

  const QString pdf = folder.filePath("zoomed.pdf");
  ASSERT_TRUE(app.PrintToPdf(pdf.toStdString()));
  ASSERT_GE(app.chart().Pages().size(), 2u);
  ASSERT_EQ(app.chart().Pages()[0].first_row, 0);
  int trip_page = 0;
  for (size_t i = 0; i < app.chart().Pages().size(); ++i)
    if (app.chart().Pages()[i].last_row >= 6 && trip_page == 0)
      trip_page = static_cast<int>(i) + 1;
  ASSERT_GT(trip_page, 1);
  constexpr int dpi = 150;
  const paper_scale scale = pdf_scale(dpi);
  const int printer_px = 1200 / 96; // a screen pixel on the 1200 dpi printer
  const QImage first_page = zov::gui::testing::pdf_page_image(pdf, 1, dpi);
  const QImage track_page = zov::gui::testing::pdf_page_image(pdf, trip_page, dpi);
  ASSERT_FALSE(first_page.isNull());
  ASSERT_FALSE(track_page.isNull());
  // The channels keep where they were printed last: the first row on page 1, the track on its page.
  check(first_page, track_page, scale, printer_px, "paper");
}

// A dialog that opens over the chart takes the value tip away, and the mouse resting on the
// chart meanwhile shows none over it.
TEST_F(Kelvara, ADialogTakesTheValueTipAwayAndNoneShowsOverIt) {
  CKelvaraApp app(prefs);
  start_with_rows(app);
  ChartView& view = app.window()->chart_view();
  draw_chart(app);
  const zov::gui::Rect row = app.chart().RowRects()[0];
  const QPoint point(row.left + row.width() / 2, row.top + 10);
  CChannelItem item = first_analog_item(app);
  for (const unsigned command : {ids::CmdInfo, ids::CmdColour}) {
    SCOPED_TRACE(command);
    view.show_value_tip(point);
    ASSERT_TRUE(view.tip().isVisible());
    bool tip_over_dialog = true, tip_asked_over_dialog = true;
    zov::gui::ModalScripts::answer_unscripted([&](QDialog& dialog) {
      tip_over_dialog = view.tip().isVisible();
      view.show_value_tip(point);
      tip_asked_over_dialog = view.tip().isVisible();
      dialog.reject();
      return int(QDialog::Rejected);
    });
    app.RunItemCommand(command, item);
    zov::gui::ModalScripts::reset();
    EXPECT_FALSE(tip_over_dialog);
    EXPECT_FALSE(tip_asked_over_dialog);
  }
}

// Each row of the chart reads on the accessibility bus as the names the chart draws in it: a
// scaled channel's with its factor, a group's side by side, a binary track's and an event
// track's name.
TEST_F(Kelvara, EveryChartRowIsNamedByTheNamesDrawnInIt) {
  CKelvaraApp app(prefs);
  start_with_rows(app);
  auto& analog = app.recorder().AnalogChannels();
  analog[0]->SetFactor(2.0);
  analog[4]->SetFactor(0.5);
  auto& rows = app.recorder().Rows();
  rows.push_back({{analog[1].get(), analog[4].get()}, nullptr, nullptr});
  for (const auto& track : app.recorder().DigitalChannels())
    rows.push_back({{}, track.get(), nullptr});
  for (const auto& track : app.recorder().LogicalChannels())
    rows.push_back({{}, nullptr, track.get()});
  app.chart().SetLayoutPending();
  zov::gui::RecordingCanvas canvas;
  app.chart().Draw(canvas);
  const auto& rects = app.chart().RowRects();
  ASSERT_EQ(rects.size(), rows.size());
  const std::vector<zov::gui::AccessiblePart> parts = app.window()->chart_view().accessible_parts();
  ASSERT_EQ(parts.size(), rows.size());
  EXPECT_EQ(parts[0].name, QStringLiteral("2 * I L1"));
  for (size_t i = 0; i < rows.size(); ++i) {
    // The names: at the row's top in their channels' colours, or a track's at the row's left.
    std::vector<zov::gui::RecordingCanvas::Op> names;
    for (const auto& text : canvas.texts()) {
      const bool in_row = text.rect.left >= rects[i].left && text.rect.left < rects[i].right;
      const bool group_name = std::any_of(rows[i].group.begin(), rows[i].group.end(), [&](const CAnalogChannel* c) {
        return text.rect.top == rects[i].top && text.color == c->GetColour();
      });
      const bool track_name = rows[i].group.empty() && text.rect.left == rects[i].left &&
                              text.rect.top >= rects[i].top - rects[i].height() && text.rect.top < rects[i].bottom;
      if (in_row && (group_name || track_name))
        names.push_back(text);
    }
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
    QStringList drawn;
    for (const auto& name : names)
      drawn << QString::fromStdString(name.text);
    EXPECT_EQ(parts[i].name, drawn.join(QStringLiteral(", "))) << "row " << i;
  }
}

// The time (a sample with its fraction) the reference channel's last layout puts at chart x.
double sample_at(const CChannel& reference, double x) {
  return reference.GetWindowStart() + (x - reference.GetPlotLeft()) / reference.GetPixelsPerSample();
}

// A rubber band dragged with the mouse, from the left or from the right, over the whole record
// or a zoomed one, with the width fitted to the window or not: the zoomed view shows from its
// left to its right edge the times the band held, within a pixel of the zoomed view.
TEST_F(Kelvara, ARubberBandZoomShowsFromEdgeToEdgeWhatTheBandHeld) {
  struct Band {
    int fit_width;
    QPoint from, to; // viewport coordinates
    bool again;      // a second band within the view the first one zoomed to
  } const bands[] = {
      {1, {150, 150}, {400, 300}, false}, {1, {600, 200}, {380, 320}, false}, {0, {300, 150}, {520, 330}, false},
      {1, {200, 150}, {500, 300}, true},  {0, {700, 180}, {450, 260}, true},
  };
  for (const Band& band : bands) {
    SCOPED_TRACE(testing::Message() << "fit " << band.fit_width << " from " << band.from.x() << " to " << band.to.x()
                                    << (band.again ? " twice" : ""));
    prefs.SetChannelWidth(1500); // wider than the window, which then shows a part of it
    CKelvaraApp app(prefs);
    start_with_rows(app);
    app.window()->resize(1000, 700);
    app.SetToggle(CKelvaraApp::MaxWidth, band.fit_width);
    ChartView& view = app.window()->chart_view();
    QWidget* port = view.viewport();
    port->grab();
    if (band.again) {
      gestures::drag_band(app, {100, 150}, {700, 400});
      port->grab();
    }
    const CChannel& reference = *app.recorder().ReferenceChannel();
    const int scroll_x = view.horizontalScrollBar()->value();
    gestures::drag_band(app, band.from, band.to);
    const zov::gui::Rect held = app.interaction().GetZoomRect();
    ASSERT_GT(held.width(), 0);
    const double first = sample_at(reference, held.left), last = sample_at(reference, held.right);
    EXPECT_EQ(std::min(band.from.x(), band.to.x()) + scroll_x, held.left) << "the band keeps its anchor";
    port->grab(); // the zoom takes effect with the next layout
    const int left = view.horizontalScrollBar()->value();
    const double pixel = 1.0 / reference.GetPixelsPerSample();
    EXPECT_NEAR(sample_at(reference, left), first, pixel);
    EXPECT_NEAR(sample_at(reference, left + port->width()), last, 2 * pixel);
  }
}

} // namespace
} // namespace viewer
