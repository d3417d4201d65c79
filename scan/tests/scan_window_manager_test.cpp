// The bus scan module's dialogs under a real window manager (openbox on an X server of this
// program's own): each of fixed size is offered no maximise, and its close box ends it as
// Escape does. The dialogs are those every export opens over two relays, as the other checks
// of every dialog find them.

#include "platform/gui/tests/window_manager.h"
#include "scan/tests/scan_dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace zov::gui::testing;

using ScanUnderWindowManager = UnderWindowManager<ScanDialogsTest>;

TEST_F(ScanUnderWindowManager, EveryDialogStandsUnderTheWindowManager) {
  const DialogWalk walk = walk_once_a_kind([&](const DialogAnswer& answer) {
    Outcome outcome;
    open_every_dialog(answer, outcome);
  });
  std::size_t looked_at = 0;
  EXPECT_EQ(window_manager_faults(walk, &looked_at), "");
  EXPECT_EQ(looked_at, 3u) << "the scan, the choice among the relays and the developer's scan";
}

} // namespace
