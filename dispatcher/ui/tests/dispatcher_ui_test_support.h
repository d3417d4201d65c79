#pragma once
// A core with fake connections and a store of its own, as the dispatcher's windows see it.

#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/tests/fake_connections.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "dispatcher/ui/c_dispatcher_dlg.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace dispatcher::ui::testing {

class CoreWithConnections : public ::testing::Test {
protected:
  CoreWithConnections() {
    zov::gui::testing::test_app();
    texts::install();
    fakes::fresh_registry();
  }
  void SetUp() override { ASSERT_TRUE(core.CreateConnections(false)); }

  fakes::FakeConnectionFactory factory;
  CLocalEvents events;
  CCommDispatcher core{factory, events};
  ClientMappingRegistry store;
};

// Every dialog the main dialog opens, each answered by answer: by every entry of its window
// menu and its tray menu (but the tray's Exit) and by its button "Client info".
inline std::vector<zov::gui::testing::OpenedDialog> open_every_dialog_of(CDispatcherDlg& dialog,
                                                                         const zov::gui::testing::DialogAnswer& answer) {
  return zov::gui::testing::open_dialogs_of(
      [&dialog] {
        const auto* window_menu = dialog.item_as<QToolButton>(CDispatcherDlg::IdcWindowMenu)->menu();
        for (QAction* action : window_menu->actions() + dialog.tray_menu()->actions())
          if (action != dialog.tray_exit_action())
            action->trigger();
        dialog.item_as<QAbstractButton>(CDispatcherDlg::IdcClientInfo)->click();
      },
      answer);
}

} // namespace dispatcher::ui::testing
