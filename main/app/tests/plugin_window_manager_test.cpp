// The device plug-in's dialogs under a real window manager (openbox on an X server of this
// program's own), Halvane connected to the simulated relay online and offline, outside
// parameter mode and in it for a protection set and for the system set: every dialog the
// commands open in that state and every dialog the items of the program tree and of every
// window it opens open (double click, each context-menu entry), found by the walks the other
// checks of these windows use. A dialog of fixed size is offered no maximise, a modal dialog
// goes and comes back with the main window, and its close box ends it as Escape does.
// One state a test, so that ctest runs them side by side; each kind of dialog is looked at once
// (walk_once_a_kind says why that is enough).

#include "main/app/c_dlg_password.h"
#include "main/app/tests/connected_halvane_test.h"
#include "platform/gui/tests/window_manager.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace {

namespace cmd = halvane::cmd;
using namespace zov::gui::testing;

class PluginUnderWindowManager : public UnderWindowManager<halvane_test::ConnectedHalvaneTest> {
protected:
  // The commands' dialogs, those behind the password (the password given) and every dialog of
  // the items, each answered by answer. The check walks twice, alike: the second walk opens only
  // the windows in which the first looked at a dialog, as every dialog of the others was of a
  // kind looked at before, so the same dialogs are looked at in the same order.
  void open_every_dialog_of_the_state(const DialogAnswer& answer) {
    // Those that start other programs, end this one, change its language or end the connection.
    const unsigned skipped[] = {cmd::Exit,          cmd::SerialServer,     cmd::Dispatcher,     cmd::RecordViewer,
                                cmd::DiagramEditor, cmd::LanguageEnglish,  cmd::LanguageGerman, cmd::Disconnect,
                                cmd::DisconnectTool, cmd::CloseOffline,    cmd::CloseOfflineTool, cmd::NewOffline,
                                cmd::NewOfflineTool, cmd::LoadOffline,     cmd::LoadOfflineTool, cmd::BusScan};
    const bool first_walk = m_walks++ == 0;
    brought_up();
    // The same selection in the program tree each walk (the items' walk moves it): its first
    // item, below which the printout of all sheets prints.
    program_tree().setCurrentItem(program_tree().topLevelItem(0));
    const auto settle = [this] {
      close_windows_and_menus({});
      ui.clear();
    };
    m_opened = open_every_dialog(zov::gui::Application::instance()->commands(), skipped, answer, settle).size();
    brought_up();
    for (unsigned command : {cmd::CopyParameters, cmd::FeederPicture, cmd::CopyDeviceToPc, cmd::CopyOfflineToDevice}) {
      zov::gui::ModalScripts::expect(c_dlg_password::DialogId, [](QDialog& dialog) {
        halvane_test::control<QLineEdit>(dialog, c_dlg_password::IdcPassword)->setText(halvane_test::Password);
        return int(zov::IdOk);
      });
      m_opened += open_dialogs_of([command] { run(command); }, answer).size();
      brought_up();
    }
    const DialogAnswer noting_windows = [&](QDialog& dialog, int dialog_id) {
      std::string seen = answer(dialog, dialog_id);
      if (first_walk && !seen.empty())
        m_windows_looked_into.insert(opened_item());
      return seen;
    };
    const ItemChoice chosen = [&](int32_t code) { return first_walk || m_windows_looked_into.contains(code); };
    m_opened += every_item_dialog(noting_windows, {}, chosen).size();
  }

  void expect_every_dialog_under_window_manager(const char* state) {
    SCOPED_TRACE(state);
    ASSERT_FALSE(allowed_actions(frame()).empty()) << "the main window is managed";
    const DialogWalk walk = walk_once_a_kind([this](const DialogAnswer& answer) { open_every_dialog_of_the_state(answer); });
    std::size_t looked_at = 0;
    EXPECT_EQ(window_manager_faults(walk, &looked_at), "");
    EXPECT_GE(looked_at, 8u) << "the kinds of dialog of the commands and the items were looked at";
    std::cout << state << ": " << m_opened << " dialogs, " << looked_at << " kinds looked at\n";
  }

private:
  int m_walks = 0;
  std::set<int32_t> m_windows_looked_into;
  std::size_t m_opened = 0;
};

class OfflinePluginUnderWindowManager : public PluginUnderWindowManager {
protected:
  void start_connection() override { connect_offline(relays.path() + "/satz.kuv"); }
};

TEST_F(PluginUnderWindowManager, EveryDialogOnlineStandsUnderTheWindowManager) {
  expect_every_dialog_under_window_manager("online");
}

TEST_F(PluginUnderWindowManager, EveryDialogInParameterModeStandsUnderTheWindowManager) {
  enter(2);
  expect_every_dialog_under_window_manager("online, parameter mode");
}

TEST_F(PluginUnderWindowManager, EveryDialogInParameterModeOfTheSystemSetStandsUnderTheWindowManager) {
  enter(0);
  expect_every_dialog_under_window_manager("online, parameter mode of the system set");
}

TEST_F(OfflinePluginUnderWindowManager, EveryDialogOfflineStandsUnderTheWindowManager) {
  expect_every_dialog_under_window_manager("offline");
}

TEST_F(OfflinePluginUnderWindowManager, EveryDialogInParameterModeStandsUnderTheWindowManager) {
  enter(3);
  expect_every_dialog_under_window_manager("offline, parameter mode");
}

TEST_F(OfflinePluginUnderWindowManager, EveryDialogInParameterModeOfTheSystemSetStandsUnderTheWindowManager) {
  enter(0);
  expect_every_dialog_under_window_manager("offline, parameter mode of the system set");
}

} // namespace
