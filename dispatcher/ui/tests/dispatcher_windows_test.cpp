// The dispatcher's windows on a core with fake connections: the counts that follow the core,
// leaving with and without the question, Hide and Show, the help page, the mapping dialog's
// list, tree and drops, and the About text.

#include "common/registry/registry.h"
#include "dispatcher/ui/c_about_dlg.h"
#include "dispatcher/ui/c_dispatcher_dlg.h"
#include "dispatcher/ui/c_mapping_dlg.h"
#include "dispatcher/ui/dispatcher_images.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers_bus/c_posted_user_messages.h"
#include "dispatcher/ui/tests/dispatcher_ui_test_support.h"
#include "standins/backend_servers/fake_server_directory.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "common/controls/tests/number_fields.h"
#include "common/controls/tests/text_fields.h"
#include "platform/gui/dialog_frames.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/screen_texts.h"
#include "platform/gui/tests/picture_walk.h"
#include "platform/text/tests/test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include <fstream>
#include <cmath>
#include <functional>

namespace dispatcher::ui {
namespace {

using zov::gui::ModalScripts;
using zov::gui::testing::process_pending;

constexpr unsigned LeaveQuestionFlags = zov::mb::YesNo | zov::mb::IconError | zov::mb::DefButton2;

class DispatcherWindows : public testing::CoreWithConnections {
protected:
  void SetUp() override {
    CoreWithConnections::SetUp();
    ModalScripts::reset();
    ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override { ModalScripts::reset(); }

  // The main dialog as the program shows it, on a desktop without a tray.
  std::unique_ptr<CDispatcherDlg> shown_dialog(DispatcherWindowOptions options = {}) {
    if (!options.tray_available)
      options.tray_available = [] { return false; };
    auto dialog = std::make_unique<CDispatcherDlg>(core, std::move(options));
    dialog->show_modeless();
    process_pending();
    return dialog;
  }
  static QString count(const CDispatcherDlg& dialog, int id) { return dialog.item_as<QLabel>(id)->text(); }

  // The main dialog, the mapping dialog and the About box, each shown and handed to look.
  void for_every_window(const std::function<void(QWidget*)>& look) {
    auto dialog = shown_dialog();
    CMappingDlg mapping(core, plain_server_row);
    mapping.show_modeless();
    CAboutDlg about;
    about.show_modeless();
    process_pending();
    for (QWidget* window : std::initializer_list<QWidget*>{dialog.get(), &mapping, &about})
      look(window);
  }

  zov::ScriptedUiPort ui;
  zov::ScopedUiPort port{ui};
};

TEST_F(DispatcherWindows, TheCountsFollowTheCore) {
  auto dialog = shown_dialog();
  EXPECT_EQ(dialog->windowTitle(), "ZOV_Comm_Dispatcher");
  EXPECT_EQ(count(*dialog, CDispatcherDlg::IdcClients), "0");
  EXPECT_EQ(count(*dialog, CDispatcherDlg::IdcMonitors), "0");

  ASSERT_TRUE(core.NewClient(1, "a"));
  ASSERT_TRUE(core.NewClient(2, "b"));
  ASSERT_TRUE(core.NewMonitor(1, "m"));
  process_pending();
  EXPECT_EQ(count(*dialog, CDispatcherDlg::IdcClients), "2");
  for (const int id : {CDispatcherDlg::IdcClients, CDispatcherDlg::IdcMonitors}) {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(dialog->item(id));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(QAccessible::Name), count(*dialog, id)) << "named as it reads";
    QStringList labels;
    for (const auto& relation : shown->relations(QAccessible::Label))
      labels << relation.first->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains(id == CDispatcherDlg::IdcClients ? "Clients logged in:" : "Monitors:"))
        << "the label before the count labels it: " << labels.join('|').toStdString();
  }
  EXPECT_EQ(count(*dialog, CDispatcherDlg::IdcMonitors), "1");
  EXPECT_FALSE(dialog->tray_exit_action()->isEnabled()) << "the tray's Exit waits while clients are registered";

  ASSERT_TRUE(core.RemoveClient(1));
  ASSERT_TRUE(core.RemoveClient(2));
  process_pending();
  EXPECT_EQ(count(*dialog, CDispatcherDlg::IdcClients), "0");
  EXPECT_TRUE(dialog->tray_exit_action()->isEnabled());
}

TEST_F(DispatcherWindows, LeavingAsksWhileSomethingIsRegisteredWithNoAsTheDefault) {
  enum class Way { exit_button, escape, tray_exit };
  const struct Case {
    const char* what;
    bool client;
    bool monitor;
    Way way;
    int answer;
    bool asks;
    bool closes;
  } cases[] = {
      {"nothing registered", false, false, Way::exit_button, 0, false, true},
      {"a client, No", true, false, Way::exit_button, zov::IdNo, true, false},
      {"a client, Yes", true, false, Way::exit_button, zov::IdYes, true, true},
      {"a client, Escape, No", true, false, Way::escape, zov::IdNo, true, false},
      {"a monitor, No", false, true, Way::exit_button, zov::IdNo, true, false},
      {"a monitor, tray", false, true, Way::tray_exit, 0, false, true},
      {"a client, tray, No", true, false, Way::tray_exit, zov::IdNo, true, false},
  };
  for (const Case& c : cases) {
    fakes::fresh_registry();
    CCommDispatcher fresh(factory, events);
    ASSERT_TRUE(fresh.CreateConnections(false));
    if (c.client) {
      ASSERT_TRUE(fresh.NewClient(1, "client"));
    }
    if (c.monitor) {
      ASSERT_TRUE(fresh.NewMonitor(1, "monitor"));
    }
    CDispatcherDlg dialog(fresh, {.tray_available = [] { return false; }});
    dialog.show_modeless();
    process_pending();
    ui.clear();
    if (c.answer)
      ui.answer_box(c.answer);
    switch (c.way) {
    case Way::exit_button: dialog.item_as<QAbstractButton>(zov::IdCancel)->click(); break;
    case Way::escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    case Way::tray_exit: dialog.tray_exit(); break;
    }
    const auto boxes = ui.boxes();
    if (c.asks) {
      ASSERT_EQ(boxes.size(), 1u) << c.what;
      EXPECT_EQ(boxes[0].text, "There are still clients connected!\n\n\nLeave anyway?\n\n\n\nTHIS MAY CAUSE AN UNSTABLE SYSTEM!");
      EXPECT_EQ(boxes[0].flags, LeaveQuestionFlags) << c.what;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.what;
    }
    EXPECT_EQ(dialog.closed(), c.closes) << c.what;
    EXPECT_EQ(dialog.isVisible(), !c.closes) << c.what;
  }
}

TEST_F(DispatcherWindows, EnterDoesNothing) {
  auto dialog = shown_dialog();
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  process_pending();
  EXPECT_FALSE(dialog->closed());
  EXPECT_TRUE(dialog->isVisible());
}

// Every dialog of the program answered by Return at once where its focus starts: the main
// window on its first button and the mapping dialog on its tree, where Enter does nothing, and
// About on its OK. The dialogs are opened by every entry of the window's menus (but the tray's
// Exit) and its button "Client info"; their number and text fields are checked on the way
// (there are none: a new one is checked without a new line).
TEST_F(DispatcherWindows, EveryDialogAnsweredByReturnAtOnceDoesWhatItShould) {
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  auto dialog = shown_dialog({.open_url = [](const QUrl&) { return true; }});
  const zov::gui::testing::ExpectedAnswer answers[] = {
      {CDispatcherDlg::DialogId, "QPushButton \"Client info\": open"},
      {CAboutDlg::DialogId, "QPushButton \"\": ok"},
      {CMappingDlg::DialogId, "CMappingTreeCtrl \"Clients and their mappings\": open"},
  };
  const zov::gui::testing::DialogAnswer answer =
      zov::controls::testing::checking_text_fields_first(zov::controls::testing::press_return_naming_number_fields);
  zov::gui::testing::OpenedDialog opened_main;
  opened_main.dialog_id = CDispatcherDlg::DialogId;
  opened_main.title = dialog->windowTitle().toStdString();
  opened_main.answer = answer(*dialog, opened_main.dialog_id);
  std::vector<zov::gui::testing::OpenedDialog> opened = testing::open_every_dialog_of(*dialog, answer);
  opened.insert(opened.begin(), opened_main);
  std::vector<int> seen;
  EXPECT_EQ(zov::gui::testing::unexpected_answers(opened, answers, seen), "");
  EXPECT_EQ(seen, (std::vector<int>{CDispatcherDlg::DialogId, CAboutDlg::DialogId, CMappingDlg::DialogId}));
  EXPECT_FALSE(dialog->closed());
  std::vector<std::string> typed_into;
  zov::controls::testing::check_number_fields(zov::controls::testing::number_field_openers(opened, typed_into));
}

TEST_F(DispatcherWindows, HideWithoutATrayMinimisesAndShowBringsTheWindowBack) {
  auto dialog = shown_dialog();
  dialog->item_as<QAbstractButton>(CDispatcherDlg::IdcHide)->click();
  process_pending();
  EXPECT_TRUE(dialog->isVisible()) << "nothing would bring a hidden window back";
  EXPECT_TRUE(dialog->isMinimized());

  ASSERT_TRUE(core.NewClient(4, "meanwhile"));
  dialog->tray_menu()->actions().front()->trigger(); // "Show"
  process_pending();
  EXPECT_FALSE(dialog->isMinimized());
  EXPECT_EQ(count(*dialog, CDispatcherDlg::IdcClients), "1");
}

// A server's exception in AddMapping, raised on the calling thread inside the mapping
// operation, is posted, never shown there; the event loop puts its text into the window's
// list and brings the window out of hiding.
TEST_F(DispatcherWindows, AServerExceptionShowsItsTextInTheWindowAndBringsItOut) {
  struct NoStalls final : servers::IStallClock {
    void Sleep(std::chrono::milliseconds) override {}
  } clock;
  CLocalEvents events;
  standins::backend::CFakeServerDirectory directory;
  auto server = std::make_shared<standins::backend::CFakeBackendServer>(1, events);
  directory.install(servers::connection_traits(1).progId, server, {.running = true});
  servers::bus::CPostedUserMessages messages(texts::format);
  servers::CServerConnectionFactory factory(directory, clock, messages, events, "ZOV_COMMUNICATION_DISPATCHER");
  struct NoFrames final : IncomingSink {
    bool PutIncomingFrame(const IncomingEntry&) override { return true; }
  } sink;
  const std::unique_ptr<IServerConnection> can = factory.make(1, sink);

  auto dialog = shown_dialog();
  dialog->item_as<QAbstractButton>(CDispatcherDlg::IdcHide)->click();
  process_pending();
  ASSERT_TRUE(dialog->isMinimized());
  EXPECT_FALSE(dialog->server_messages()->isVisible());
  messages.set_display([&](const std::string& text) { dialog->show_server_message(QString::fromStdString(text)); });

  server->set_knobs({.raiseIn = "AddMapping"});
  can->AddMapping("dest", "type", 0x100, 0x101);
  dynamic_cast<servers::CFrameQueueThread&>(*can).WaitForDeferredCalls();
  EXPECT_EQ(dialog->server_messages()->count(), 0) << "shown inside the server call";
  process_pending();
  ASSERT_EQ(dialog->server_messages()->count(), 1);
  EXPECT_EQ(dialog->server_messages()->item(0)->text(), "FakeServer - AddMapping failed");
  EXPECT_TRUE(dialog->server_messages()->isVisible());
  EXPECT_FALSE(dialog->isMinimized());
  EXPECT_GE(dialog->height(), dialog->sizeHint().height()) << "the window did not grow for the list";
  can->Stop();
}

// Each message of list that does not show whole: its row wider than the list's viewport, or
// lower than its lines wrapped at the viewport's width, as the list's style wraps them (at a word
// boundary, else anywhere). One line each.
std::vector<std::string> messages_not_whole(QListWidget& list) {
  std::vector<std::string> faults;
  const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  const int line_width = list.viewport()->width() - 2 * margin;
  for (int row = 0; row < list.count(); ++row) {
    QString text = list.item(row)->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, list.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(line_width);
      height += line.height();
    }
    layout.endLayout();
    const QRect place = list.visualItemRect(list.item(row));
    const std::string name = "message " + std::to_string(row) + " at width " + std::to_string(list.viewport()->width());
    if (place.left() < 0 || place.right() >= list.viewport()->width())
      faults.push_back(name + ": row from " + std::to_string(place.left()) + " to " + std::to_string(place.right()));
    if (place.height() < std::ceil(height))
      faults.push_back(name + ": row " + std::to_string(place.height()) + " px high, its lines " +
                       std::to_string(int(std::ceil(height))));
  }
  return faults;
}

// Messages longer than the list is wide wrap at its right edge and show every line, also after
// the window is made narrower or wider.
TEST_F(DispatcherWindows, WrappedMessagesShowWholeAtEveryWidthOfTheWindow) {
  auto dialog = shown_dialog();
  const QString messages[] = {
      QStringLiteral("FakeServer - AddMapping failed: the server did not answer the call in time, so the mapping "
                     "stays with the connection and is told to the server when it comes back"),
      QStringLiteral("The activation file /home/user/.local/share/dbus-1/services/"
                     "ZOV_Comm_Dispatcher.Application.service cannot be written.\nSomething that is not a regular "
                     "file stands at its place."),
      QStringLiteral("Kurz"),
      QStringLiteral("Lost the connection of event ZOV_COMMUNICATION_DISPATCHER_6F9619FF8B86D011B42D00C04FC964FF"
                     "_FRAME_WAITING"),
  };
  for (const QString& message : messages)
    dialog->show_server_message(message);
  process_pending();
  QListWidget& list = *dialog->server_messages();
  for (const int width : {dialog->width(), 260, 420, 900, 300}) {
    zov::gui::resize_dialog(*dialog, QSize(width, dialog->height()));
    process_pending();
    const auto faults = messages_not_whole(list);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  }
}

// A default dropped while the store cannot list its names: the store's message reaches the
// window's list through the event loop, after the drop and its lock, and no box is shown.
TEST_F(DispatcherWindows, TheStoresMessageOnANewDefaultGoesToTheWindowNotIntoABox) {
  {
    CRegistry writer;
    ASSERT_TRUE(writer.OpenOrCreate(HKEY_LOCAL_MACHINE, ClientMappingKey));
    ASSERT_TRUE(writer.Write(std::string(200, 'n').c_str(), 1));
  }
  auto dialog = shown_dialog();
  CMappingDlg mapping(core, plain_server_row);
  mapping.show_modeless();
  mapping.fill();
  EXPECT_TRUE(mapping.drop({DragItem::Kind::default_mapping, 0}, 5));
  EXPECT_EQ(dialog->server_messages()->count(), 0) << "shown inside the drop";
  process_pending();
  ASSERT_EQ(dialog->server_messages()->count(), 1);
  EXPECT_TRUE(dialog->server_messages()->item(0)->text().contains("234 RegEnumValue"));
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(core.DefaultServer(), 5);
}

// Whether the desktop has a notification area is asked once, when the window has painted
// itself; a start by the bus that sends the window into the tray asks at once.
TEST_F(DispatcherWindows, TheTrayIconComesOnceTheWindowHasPainted) {
  int asked = 0;
  const auto count_asks = [&asked] {
    ++asked;
    return true;
  };
  {
    CDispatcherDlg dialog(core, {.tray_available = count_asks});
    dialog.show_modeless();
    EXPECT_EQ(asked, 0) << "asked before the window painted";
    EXPECT_EQ(dialog.tray(), nullptr);
    dialog.repaint();
    process_pending();
    EXPECT_EQ(asked, 1);
    ASSERT_NE(dialog.tray(), nullptr);
    EXPECT_TRUE(dialog.tray()->isVisible());
    dialog.repaint();
    process_pending();
    EXPECT_EQ(asked, 1) << "asked once";
  }
  asked = 0;
  core.SetDefaultServer(4);
  CDispatcherDlg by_bus(core, {.started_by_bus = true, .tray_available = count_asks});
  by_bus.show_modeless();
  EXPECT_EQ(asked, 1);
  process_pending();
  EXPECT_TRUE(by_bus.isHidden()) << "into the tray, not minimised";
  EXPECT_FALSE(by_bus.isMinimized());
}

// The tray icon brings the hidden window back on a double click; a single left click (or a
// middle one) does nothing.
TEST_F(DispatcherWindows, TheTrayIconShowsTheWindowOnADoubleClickOnly) {
  CDispatcherDlg dialog(core, {.tray_available = [] { return true; }});
  dialog.show_modeless();
  dialog.repaint();
  process_pending();
  ASSERT_NE(dialog.tray(), nullptr);
  dialog.hide_window();
  process_pending();
  ASSERT_TRUE(dialog.isHidden());
  for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick}) {
    emit dialog.tray()->activated(reason);
    process_pending();
    EXPECT_TRUE(dialog.isHidden()) << "shown on a single click " << int(reason);
  }
  emit dialog.tray()->activated(QSystemTrayIcon::DoubleClick);
  process_pending();
  EXPECT_FALSE(dialog.isHidden());
}

TEST_F(DispatcherWindows, StartedByTheBusTheWindowGoesAwayUnlessTheDefaultIsNoServer) {
  for (const int32_t default_server : {0, 4}) {
    core.SetDefaultServer(default_server);
    auto dialog = shown_dialog({.started_by_bus = true});
    EXPECT_EQ(dialog->isMinimized(), default_server != 0) << default_server;
  }
  auto by_user = shown_dialog({.started_by_bus = false});
  EXPECT_FALSE(by_user->isMinimized());
}

TEST_F(DispatcherWindows, HelpOpensThePageInTheProgramFolderWhenThereIsOne) {
  QTemporaryDir folder;
  zov::test::ScopedEnv program_dir("ZOV_PROGRAM_DIR", folder.path().toStdString());
  std::vector<QUrl> opened;
  auto dialog = shown_dialog({.open_url = [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  }});
  dialog->open_help();
  EXPECT_TRUE(opened.empty()) << "no page, no help";
  std::ofstream((folder.path() + "/Dispatcher.html").toStdString()) << "<html></html>";
  dialog->open_help();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder.path() + "/Dispatcher.html"));
}

// "Clients" and each "Mapping n" are drawn with the selected mapping image while selected; a
// client keeps its server's image either way.
TEST_F(DispatcherWindows, TheMappingTreeDrawsClientsAndMappingsWithTheirSelectedImage) {
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  ASSERT_TRUE(core.AddMapping(1, 5, 6, "d", "c"));
  auto dialog = shown_dialog();
  bool ran = false;
  ModalScripts::expect(CMappingDlg::DialogId, [&](QDialog& shown) {
    ran = true;
    CMappingTreeCtrl& tree = *static_cast<CMappingDlg&>(shown).tree();
    const QSize size(16, 16);
    const auto drawn = [size](const QTreeWidgetItem* item, QIcon::Mode mode) {
      return item->icon(0).pixmap(size, mode).toImage();
    };
    const auto picture = [size](int image) { return resource_icon(SmallImageIcons[size_t(image)]).pixmap(size).toImage(); };
    const QTreeWidgetItem* clients = tree.topLevelItem(1);
    EXPECT_TRUE(clients && clients->childCount() == 1 && clients->child(0)->childCount() == 1);
    if (!clients || clients->childCount() != 1 || clients->child(0)->childCount() != 1)
      return zov::IdCancel;
    const QTreeWidgetItem* client = clients->child(0);
    const QTreeWidgetItem* mapping = client->child(0);
    EXPECT_EQ(clients->text(0), "Clients");
    EXPECT_EQ(mapping->text(0), "Mapping 1");
    for (const QTreeWidgetItem* marked : {clients, mapping}) {
      EXPECT_EQ(drawn(marked, QIcon::Normal), picture(image::Mapping)) << marked->text(0).toStdString();
      EXPECT_EQ(drawn(marked, QIcon::Selected), picture(image::MappingSelected)) << marked->text(0).toStdString();
    }
    EXPECT_EQ(drawn(client, QIcon::Selected), drawn(client, QIcon::Normal));
    EXPECT_EQ(drawn(mapping->child(0), QIcon::Selected), picture(image::Sheet));
    return zov::IdCancel;
  });
  dialog->item_as<QAbstractButton>(CDispatcherDlg::IdcClientInfo)->click();
  EXPECT_TRUE(ran);
}

TEST_F(DispatcherWindows, TheMappingDialogListsTheServersAndMovesWhatIsDroppedOnThem) {
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  ASSERT_TRUE(core.AddMapping(1, 5, 6, "d", "c"));
  auto dialog = shown_dialog();
  bool ran = false;
  ModalScripts::expect(CMappingDlg::DialogId, [&](QDialog& shown) {
    auto& mapping = static_cast<CMappingDlg&>(shown);
    ran = true;
    EXPECT_EQ(mapping.windowTitle(), "Info & mapping");
    CMappingDropList* list = mapping.list();
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
      rows << list->item(i)->text();
    EXPECT_EQ(rows, QStringList({"No server", "CAN", "TCP / IP", "Serial", "Modem", "Serial (1.0)", "Trelm Serial",
                                 "Loopback Server", "SerialBase Server", "Serial To TCP/IP"}));
    for (int i = 0; i < list->count(); ++i)
      EXPECT_FALSE(list->item(i)->icon().isNull()) << i;

    QTreeWidgetItem* client = mapping.tree()->find({DragItem::Kind::client, 1});
    QTreeWidgetItem* defaults = mapping.tree()->find({DragItem::Kind::default_mapping, 0});
    EXPECT_TRUE(client && defaults);
    if (!client || !defaults)
      return zov::IdCancel;
    EXPECT_EQ(client->text(0), "viewer");
    EXPECT_EQ(defaults->text(0), "Default mapping");
    EXPECT_FALSE(client->icon(0).isNull());

    EXPECT_TRUE(mapping.drop({DragItem::Kind::client, 1}, 3));
    EXPECT_EQ(client->data(0, ImageRole).toInt(), server_image(3));
    EXPECT_EQ(store.LoadClientServer("viewer"), 3);
    EXPECT_TRUE(mapping.drop({DragItem::Kind::default_mapping, 0}, 4));
    EXPECT_EQ(defaults->data(0, ImageRole).toInt(), server_image(4));
    EXPECT_EQ(store.LoadDefaultServer(), 4);
    EXPECT_FALSE(mapping.drop({DragItem::Kind::client, 1}, 10));
    EXPECT_EQ(client->data(0, ImageRole).toInt(), server_image(3));

    // A client registering while the dialog is open shows once the main dialog refreshes.
    EXPECT_TRUE(core.NewClient(2, "late"));
    process_pending();
    EXPECT_TRUE(mapping.tree()->find({DragItem::Kind::client, 2}));
    return zov::IdOk;
  });
  dialog->item_as<QAbstractButton>(CDispatcherDlg::IdcClientInfo)->click();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ModalScripts::unscripted_runs().empty());
  EXPECT_EQ(core.ClientServer(1), 3);
}

TEST_F(DispatcherWindows, TheServerListTakesNoDropFromElsewhere) {
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  CMappingDlg mapping(core, plain_server_row);
  mapping.show_modeless();
  mapping.fill();
  process_pending();
  CMappingDropList* list = mapping.list();
  EXPECT_TRUE(list->viewport()->acceptDrops()) << "a drag of this process is taken";
  const QPoint on_serial = list->visualItemRect(list->item(3)).center();
  ASSERT_EQ(list->itemAt(on_serial), list->item(3));

  // The data is right, but no drag of this process carries it: another program sent it.
  QMimeData data;
  data.setData(QLatin1String(MappingMimeType), encode_drag({DragItem::Kind::client, 1}));
  QDropEvent drop(QPointF(on_serial), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &drop);
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_EQ(core.ClientServer(1), 0);
}

TEST_F(DispatcherWindows, EveryControlHasAName) {
  for_every_window([](QWidget* window) {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      const bool named_kind = qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child) ||
                              qobject_cast<QAbstractItemView*>(child);
      if (!named_kind || !child->isVisible())
        continue;
      const auto* label = qobject_cast<QLabel*>(child);
      const auto* button = qobject_cast<QAbstractButton*>(child);
      const bool named = !child->accessibleName().isEmpty() || (label && !label->text().isEmpty()) ||
                         (button && !button->text().isEmpty());
      EXPECT_TRUE(named) << window->windowTitle().toStdString() << ": " << child->metaObject()->className();
    }
  });
}

// A German user's locale, set before the dispatcher chooses the language of its texts.
struct GermanLocale {
  zov::test::ScopedEnv all{"LC_ALL", std::nullopt};
  zov::test::ScopedEnv messages{"LC_MESSAGES", std::nullopt};
  zov::test::ScopedEnv lang{"LANG", std::string("de_DE.UTF-8")};
};

// The windows as the program started by a German user shows them: its texts and Qt's own in
// German, whatever language an earlier test of the process chose.
class GermanDispatcherWindows : private GermanLocale, public DispatcherWindows {
protected:
  void SetUp() override {
    DispatcherWindows::SetUp();
    texts::install();
    zov::gui::use_qt_language(texts::language());
  }
};

// In German, the main dialog, the mapping dialog and the About box show one language and no
// text cut.
TEST_F(GermanDispatcherWindows, EveryWindowShowsOneLanguageAndNoTextCut) {
  ASSERT_EQ(texts::format(1205, {}), "Meldungen der Server:") << "the windows speak German";
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  // The dispatcher's own table, whose window texts are one language in both columns: its
  // "E&xit" is no English beside another program's German "Beenden".
  const auto own = zov::gui::testing::LanguageTexts::of_tables({"ZOV_Comm_Dispatcher"});
  std::string faults;
  for_every_window([&faults, &own](QWidget* window) {
    faults += zov::gui::testing::describe_faults(window->windowTitle().toStdString(),
                                                 zov::gui::testing::screen_faults(*window, true, own));
  });
  EXPECT_EQ(faults, "");
}

TEST(AboutText, NamesTheProgramAndEveryModuleWithItsVersion) {
  zov::gui::testing::test_app();
  texts::install();
  EXPECT_EQ(about_text("ZOV_Comm_Dispatcher", "1.2.3.4", {{"libzov_gui.so", "1.2.3.4"}, {"libold.so", ""}}),
            "ZOV Communication Dispatcher Version 2\n"
            "Routes the frames of the suite's programs to the communication servers.\n\n"
            "Used Modules:\n"
            "ZOV_Comm_Dispatcher  V 1.2.3.4\n"
            "libzov_gui.so  V 1.2.3.4\n"
            "libold.so version not available.\n");
}

} // namespace

// Every picture of the main dialog, of its about box and of the mapping dialog with a client
// and its mapping in its tree is drawn artwork: none blank, a plain or numbered tile, or an icon
// of the style; a selected item draws the selected image its tree gives it.
TEST_F(DispatcherWindows, EveryPictureOfItsWindowsIsDrawnArtwork) {
  ASSERT_TRUE(core.NewClient(1, "viewer"));
  ASSERT_TRUE(core.AddMapping(1, 5, 6, "d", "c"));
  auto dialog = shown_dialog();
  int seen = 0;
  std::string faults = zov::gui::testing::faulty_pictures_of(*dialog, &seen);
  const auto look = [&](QDialog& shown) {
    int pictures = 0;
    faults += zov::gui::testing::faulty_pictures_of(shown, &pictures);
    seen += pictures;
    return int(zov::IdCancel);
  };
  ModalScripts::expect(CMappingDlg::DialogId, look);
  dialog->item_as<QAbstractButton>(CDispatcherDlg::IdcClientInfo)->click();
  ModalScripts::expect(CAboutDlg::DialogId, look);
  dialog->show_about();
  EXPECT_TRUE(ModalScripts::unscripted_runs().empty());
  EXPECT_FALSE(ModalScripts::pending(CMappingDlg::DialogId) || ModalScripts::pending(CAboutDlg::DialogId));
  EXPECT_EQ(faults, "");
  EXPECT_GT(seen, 10) << "the servers' and the clients' pictures were looked at";
}

} // namespace dispatcher::ui
