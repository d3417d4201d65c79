#pragma once
// Halvane in German with the device plug-in, connected to the simulated relay online (or, by a
// fixture that says so, offline to a new set of model T saved to a file), as the user works it:
// parameter mode entered and left by the tool bar's key, and the walks through every window the
// program tree opens and every dialog the items of the tree and of those windows open.

#include "main/app/c_dlg_parameter_mode.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_connect_steps.h"
#include "main/connect/c_dlg_new_offline.h"
#include "common/password/c_password_store.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/document.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/view.h"
#include "platform/loader/library.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/views/c_form_view.h"
#include "standins/relay_sim/sim_time_export.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace halvane_test {

inline constexpr char Password[] = "geheim";

// 1 June 2025, 9:00, where the relays' clock stands unless a test moves it.
inline constexpr int64_t StartTime =
    std::chrono::duration_cast<std::chrono::milliseconds>(
        (std::chrono::sys_days{std::chrono::year{2025} / 6 / 1} + std::chrono::hours{9}).time_since_epoch())
        .count();

// A double click with the mouse at point of an item view, as the user makes it: the first
// press chooses the item the second one opens.
inline void double_click(QAbstractItemView& view, QPoint point) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
  zov::gui::testing::process_pending();
}

class ConnectedHalvaneTest : public ConnectingHalvaneTest {
protected:
  ConnectedHalvaneTest() : ConnectingHalvaneTest(prefs::language_german) {}

  void SetUp() override {
    ConnectingHalvaneTest::SetUp();
    ASSERT_TRUE(password::write_stored(password::checksum_of_bytes(Password)));
    // The clock of the simulated relays stands still; a test moves it where the relay has to
    // go on (its restart).
    ASSERT_TRUE(m_relays.load("RPC_KUV_002")) << m_relays.error();
    m_set_relay_time = m_relays.get_proc_as<SetRelayTime_fn>(SetRelayTime_export);
    ASSERT_NE(m_set_relay_time, nullptr);
    m_set_relay_time(m_time);
    frame().show();
    start_connection();
  }
  // Online; a fixture of the offline set connects so.
  virtual void start_connection() { connect(); }

  void connect() {
    expect_connect_dialog();
    ASSERT_TRUE(run(halvane::cmd::Connect));
    ASSERT_EQ(app->state(), CHalvaneApp::Online);
  }

  // A new offline set of model T, saved as file.
  void connect_offline(const std::string& file) {
    zov::gui::ModalScripts::expect(c_dlg_new_offline::DialogId, [](QDialog& dialog) {
      control<QRadioButton>(dialog, c_dlg_new_offline::IdcTypes[3])->setChecked(true);
      QTest::mouseClick(control<QPushButton>(dialog, zov::IdOk), Qt::LeftButton);
      return zov::IdCancel;
    });
    expect_connect_dialog();
    ASSERT_TRUE(run(halvane::cmd::NewOffline));
    ASSERT_EQ(app->state(), CHalvaneApp::Offline);
    ui.answer_path(file);
    ASSERT_TRUE(run(halvane::cmd::SaveOfflineAs));
    ASSERT_EQ(app->last_offline_file(), file);
  }

  void advance_relay_time(int64_t ms) {
    m_time += ms;
    m_set_relay_time(m_time);
  }

  // The tool bar's parameter-mode key, pressed with the mouse.
  QToolButton* parameter_mode_key() {
    zov::gui::CommandManager& commands = *zov::gui::CommandManager::instance();
    commands.update_all();
    for (QToolBar* bar : frame().findChildren<QToolBar*>())
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(commands.action(halvane::cmd::ParameterMode))))
        return button;
    return nullptr;
  }
  void press_parameter_mode_key() {
    QToolButton* key = parameter_mode_key();
    ASSERT_NE(key, nullptr);
    QTest::mouseClick(key, Qt::LeftButton);
  }
  bool parameter_mode_key_checked() {
    QToolButton* key = parameter_mode_key();
    return key && key->isChecked();
  }

  // The plug-in's parameter-mode dialog runs its steps until it offers OK, which is pressed.
  static void expect_mode_dialog_to_finish() {
    zov::gui::ModalScripts::expect(plugin_ids::dialog::ParamMode, [](QDialog& base) {
      auto& dialog = static_cast<c_dlg_param_mode&>(base);
      auto* ok = control<QPushButton>(dialog, zov::IdOk);
      for (int tick = 0; tick < 20 && dialog.isVisible() && !ok->isEnabled(); ++tick)
        dialog.timers().fire(c_dlg_param_mode::StepTimer);
      if (dialog.isVisible() && ok->isEnabled())
        QTest::mouseClick(ok, Qt::LeftButton);
      EXPECT_FALSE(dialog.isVisible()) << "the dialog never finished";
      return zov::IdCancel;
    });
  }

  // Enters parameter mode for set (0: the system set) with the tool bar key, the password and
  // the plug-in's dialog.
  void enter(int set) {
    zov::gui::ModalScripts::expect(c_dlg_parameter_mode::DialogId, [set](QDialog& dialog) {
      control<QRadioButton>(dialog, c_dlg_parameter_mode::IdcSets[std::size_t(set)])->click();
      control<QLineEdit>(dialog, c_dlg_parameter_mode::IdcPassword)->setText(Password);
      control<QPushButton>(dialog, zov::IdOk)->click();
      return zov::IdCancel;
    });
    expect_mode_dialog_to_finish();
    press_parameter_mode_key();
    ASSERT_EQ(app->parameter_mode(), 1);
  }

  // Leaves parameter mode with the tool bar key; the changes are saved (Yes).
  void leave_saving() {
    ui.answer_box(zov::IdYes);
    expect_mode_dialog_to_finish();
    press_parameter_mode_key();
    ASSERT_EQ(app->parameter_mode(), 0);
  }

  QTreeWidget& program_tree() { return *c_prog_tree::instance()->tree_ctrl(); }

  QTreeWidgetItem* tree_item(int32_t code) {
    QTreeWidgetItemIterator it(&program_tree());
    for (; *it; ++it)
      if (c_prog_tree::item_data(*it) == code)
        return *it;
    return nullptr;
  }

  // Closes the windows besides those kept and the menus open; names what it closed.
  static std::string close_windows_and_menus(const std::vector<zov::gui::Document*>& kept) {
    std::string seen;
    for (zov::gui::Document* document : zov::gui::DocManager::current()->documents())
      if (std::ranges::find(kept, document) == kept.end()) {
        seen += "window [" + document->title() + "] ";
        document->on_close_document();
      }
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(window); menu && menu->isVisible()) {
        seen += "menu [";
        for (const QAction* action : menu->actions())
          seen += action->text().toStdString() + (action->isEnabled() ? "; " : " (off); ");
        seen += "] ";
        menu->close();
      }
    return seen;
  }

  // What came up since the last look, closed again: windows besides those kept, dialogs run,
  // messages shown, menus open.
  std::string brought_up(const std::vector<zov::gui::Document*>& kept = {}) {
    zov::gui::testing::process_pending();
    std::string seen = close_windows_and_menus(kept);
    for (int id : zov::gui::ModalScripts::unscripted_runs())
      seen += "dialog " + std::to_string(id) + " ";
    for (const std::string& box : box_texts())
      seen += "message [" + box + "] ";
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
    ui.clear();
    zov::gui::testing::process_pending();
    return seen;
  }

  // Which items of the program tree a walk opens (by their codes); every one where empty.
  using ItemChoice = std::function<bool(int32_t code)>;

  // Opens every item of the program tree (that chosen says) by a double click, one after the
  // other: before() runs before the click, look() while what it opened is open; then that is
  // closed. opened_item() is the code of the item open meanwhile.
  void open_every_item(const std::function<void()>& look, const std::function<void()>& before = {},
                       const ItemChoice& chosen = {}) {
    std::vector<int32_t> codes;
    for (QTreeWidgetItemIterator it(&program_tree()); *it; ++it)
      if (const int32_t code = c_prog_tree::item_data(*it); code != 0 && (!chosen || chosen(code)))
        codes.push_back(code);
    brought_up();
    for (int32_t code : codes) {
      SCOPED_TRACE("program tree item " + std::to_string(code));
      QTreeWidgetItem* item = tree_item(code);
      if (!item)
        continue; // gone with a rebuilt tree
      program_tree().collapseAll();
      for (QTreeWidgetItem* folder = item->parent(); folder; folder = folder->parent())
        folder->setExpanded(true);
      program_tree().scrollToItem(item, QAbstractItemView::PositionAtTop);
      zov::gui::testing::process_pending();
      if (before)
        before();
      // On the item's text near its start: a long item reaches past the tree's right edge.
      const QRect rect = program_tree().visualItemRect(item);
      m_opened_item = code;
      double_click(program_tree(), QPoint(std::min(rect.center().x(), rect.left() + 30), rect.center().y()));
      look();
      m_opened_item = 0;
      zov::gui::DocManager::current()->close_all_documents();
      brought_up();
    }
  }

  // Every window the program tree opens, its lists' and trees' items filled; look gets each
  // of its views while the window is open, and the window is closed afterwards.
  void in_every_window(const std::function<void(zov::gui::View&, const std::vector<zov::gui::Document*>&)>& look,
                       const ItemChoice& chosen = {}) {
    open_every_item(
        [&] {
          const std::vector<zov::gui::Document*> opened = zov::gui::DocManager::current()->documents();
          for (zov::gui::Document* document : opened)
            for (zov::gui::View* view : document->views()) {
              fill(*view);
              look(*view, opened);
            }
        },
        {}, chosen);
  }
  // The code of the program tree's item whose window a walk has open; 0 while none is.
  int32_t opened_item() const { return m_opened_item; }

  // A plug-in window's timers run until its lists stop growing: what it reads on them is read.
  static void fill(zov::gui::View& view) {
    if (!view.inherits("c_form_view"))
      return;
    zov::gui::WindowTimers& timers = static_cast<c_form_view&>(view).timers();
    auto rows = [&] {
      int count = 0;
      for (QAbstractItemView* list : view.findChildren<QAbstractItemView*>())
        count += list->model() ? list->model()->rowCount() : 0;
      return count;
    };
    for (int round = 0, same = 0, before = -1; round < 60 && same < 3; ++round) {
      for (unsigned id : timers.running_ids())
        timers.fire(id);
      const int now = rows();
      same = now == before ? same + 1 : 0;
      before = now;
    }
  }

  // Every dialog the items of the program tree and of every window it opens (that chosen says)
  // open (double clicks, context menu entries), each answered by answer. walked gets each
  // walk's dialogs while the window walked (and the windows kept with it) is still open. Each
  // dialog is named by its window first.
  using ItemWalkDone =
      std::function<void(std::vector<zov::gui::testing::OpenedDialog>&, const std::vector<zov::gui::Document*>&)>;
  std::vector<zov::gui::testing::OpenedDialog> every_item_dialog(const zov::gui::testing::DialogAnswer& answer,
                                                                 const ItemWalkDone& walked = {},
                                                                 const ItemChoice& chosen = {}) {
    std::vector<zov::gui::testing::OpenedDialog> all;
    const auto walk = [&](QWidget& window, const std::vector<zov::gui::Document*>& kept, const std::string& title) {
      std::vector<zov::gui::testing::OpenedDialog> got = zov::gui::testing::open_every_item_dialog(window, answer, [&] {
        close_windows_and_menus(kept);
        ui.clear();
      });
      brought_up(kept);
      if (walked) {
        walked(got, kept);
        brought_up(kept);
      }
      for (zov::gui::testing::OpenedDialog& dialog : got) {
        dialog.opened_by = title + ": " + dialog.opened_by;
        all.push_back(std::move(dialog));
      }
    };
    brought_up();
    walk(*program_tree().parentWidget(), {}, "program tree");
    in_every_window(
        [&](zov::gui::View& view, const std::vector<zov::gui::Document*>& opened) {
          walk(view, opened, view.document()->title());
        },
        chosen);
    return all;
  }

private:
  zov::Library m_relays;
  SetRelayTime_fn m_set_relay_time = nullptr;
  int64_t m_time = StartTime;
  int32_t m_opened_item = 0;
};

} // namespace halvane_test
