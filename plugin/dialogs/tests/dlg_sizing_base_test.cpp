// The watch of the edit dialogs: every 100 ms, and at every tick of the dialog's own timers,
// the device is asked for its parameter state; once the parameter set is no longer loaded for
// editing (or the device cannot be asked) the dialog cancels itself, once, through its own
// Cancel. A dialog that keeps open stays; the watch ends with the dialog.

#include "common/prefs/app_profile.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/dialogs/c_dlg_sizing_base.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace plugin_test {
namespace {

constexpr unsigned OwnTimer = 7;

// A device that answers only the edit-state request.
class edit_state_device final : public refusing_rpc_kuv {
public:
  int32_t get_edit_state(int32_t user, int32_t* state) override {
    ++requests;
    last_user = user;
    *state = edit_state;
    return result;
  }

  int32_t edit_state = 2;
  int32_t result = rpc_result::done;
  int requests = 0;
  int32_t last_user = 0;
};

// An edit dialog with a timer of its own; it counts its Cancels, and may refuse to end on one
// (as a dialog that asks first would).
class edit_dialog final : public c_dlg_sizing_base {
public:
  explicit edit_dialog(int dialog_id = plugin_ids::dialog::RelayRouting, bool keep_open = false)
      : c_dlg_sizing_base(dialog_id), m_keep_open(keep_open) {
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(add_control(100, new QLabel(QStringLiteral("value"))));
  }

  using c_dlg_sizing_base::timers;

  int cancels = 0;
  int own_ticks = 0;
  bool cancel_ends = true;

protected:
  void on_init_dialog() override {
    c_dlg_sizing_base::on_init_dialog();
    set_keep_open(m_keep_open);
    keep_own_position();
    timers().set(OwnTimer, 1000);
  }
  void on_timer(unsigned id) override {
    c_dlg_sizing_base::on_timer(id);
    if (id == OwnTimer)
      ++own_ticks;
  }
  void on_cancel() override {
    ++cancels;
    if (cancel_ends)
      c_dlg_sizing_base::on_cancel();
  }

private:
  bool m_keep_open;
};

class SizingBaseWatch : public DialogTest {
protected:
  // Runs dialog modally; action runs inside the modal loop and answers how the test ends the
  // dialog when the watch has not.
  int run(edit_dialog& dialog, const std::function<int()>& action) {
    zov::gui::ModalScripts::expect(dialog.dialog_id(), [&](QDialog&) { return action(); });
    return dialog.do_modal();
  }
  // One tick of the watch; false when it does not run.
  static bool tick(edit_dialog& dialog) { return dialog.timers().fire(c_dlg_sizing_base::WatchTimer); }
  // Ticks the watch count times; whether it ran and the dialog stayed open at each.
  static bool stays_open_over(edit_dialog& dialog, int count) {
    for (int i = 0; i < count; ++i)
      if (!tick(dialog) || !dialog.isVisible())
        return false;
    return true;
  }

  edit_state_device device;
  std::optional<attached_host> host{std::in_place, &device};
};

TEST_F(SizingBaseWatch, TheWatchTicksEvery100MsAndALoadedSetKeepsTheDialogOpen) {
  edit_dialog dialog;
  EXPECT_EQ(run(dialog, [&] {
              EXPECT_EQ(dialog.timers().period(c_dlg_sizing_base::WatchTimer), 100u);
              EXPECT_TRUE(stays_open_over(dialog, 3));
              return zov::IdOk;
            }),
            zov::IdOk);
  EXPECT_EQ(dialog.cancels, 0);
  EXPECT_EQ(device.requests, 3) << "one state request a tick";
  EXPECT_EQ(device.last_user, 3);
}

TEST_F(SizingBaseWatch, EveryOtherAnswerClosesTheDialogAtTheFirstTickAsCancel) {
  struct answer {
    const char* name;
    int32_t edit_state;
    int32_t result;
    bool client;
    bool host;
  };
  const answer answers[] = {
      {"state 0", 0, rpc_result::done, true, true},       {"state 1", 1, rpc_result::done, true, true},
      {"state 3", 3, rpc_result::done, true, true},       {"state 4", 4, rpc_result::done, true, true},
      {"refused", 2, rpc_result::refused, true, true},    {"no answer", 2, rpc_result::no_answer, true, true},
      {"no device client", 2, rpc_result::done, false, true}, {"no host", 2, rpc_result::done, true, false},
  };
  for (const answer& a : answers) {
    host.reset();
    if (a.host)
      host.emplace(&device);
    if (host && !a.client)
      host->host.client = nullptr;
    device.edit_state = a.edit_state;
    device.result = a.result;
    edit_dialog dialog;
    EXPECT_EQ(run(dialog, [&] {
                tick(dialog);
                return zov::IdOk;
              }),
              zov::IdCancel)
        << a.name;
    EXPECT_EQ(dialog.cancels, 1) << a.name;
  }
}

TEST_F(SizingBaseWatch, TheSetLeavingItsLoadedStateWhileEditingCancelsOnceAndTheRoutingDialogKeepsItsPosition) {
  edit_dialog dialog(plugin_ids::dialog::RelayRouting);
  const QRect moved(120, 90, 400, 300);
  EXPECT_EQ(run(dialog, [&] {
              dialog.setGeometry(moved);
              zov::gui::testing::process_pending();
              tick(dialog);
              EXPECT_TRUE(dialog.isVisible()) << "still loaded";
              device.edit_state = 0;
              tick(dialog);
              return zov::IdOk;
            }),
            zov::IdCancel);
  EXPECT_EQ(dialog.cancels, 1);
  const std::string_view key = plugin_ids::dialog_position_key_of(plugin_ids::dialog::RelayRouting);
  EXPECT_EQ(app_profile::get_int(key, "Left"), moved.left());
  EXPECT_EQ(app_profile::get_int(key, "Bottom"), moved.top() + moved.height());
}

TEST_F(SizingBaseWatch, TheWatchCancelsNeverTwiceEvenWhenTheDialogStaysOpen) {
  edit_dialog dialog;
  dialog.cancel_ends = false;
  device.edit_state = 0;
  EXPECT_EQ(run(dialog, [&] {
              EXPECT_TRUE(tick(dialog));
              EXPECT_EQ(dialog.cancels, 1);
              EXPECT_TRUE(dialog.isVisible()) << "its Cancel chose to stay";
              EXPECT_FALSE(tick(dialog)) << "the watch timer is gone";
              EXPECT_TRUE(dialog.timers().fire(OwnTimer));
              EXPECT_TRUE(dialog.timers().fire(OwnTimer));
              EXPECT_EQ(dialog.own_ticks, 2);
              return zov::IdOk;
            }),
            zov::IdOk);
  EXPECT_EQ(dialog.cancels, 1);
}

TEST_F(SizingBaseWatch, TheDialogsOwnTimerTicksRunTheWatchToo) {
  edit_dialog dialog;
  EXPECT_EQ(run(dialog, [&] {
              EXPECT_TRUE(dialog.timers().fire(OwnTimer));
              EXPECT_TRUE(dialog.isVisible());
              device.edit_state = 1;
              dialog.timers().fire(OwnTimer);
              return zov::IdOk;
            }),
            zov::IdCancel);
  EXPECT_EQ(dialog.cancels, 1);
  EXPECT_EQ(dialog.own_ticks, 2);
  EXPECT_EQ(device.requests, 2);
}

TEST_F(SizingBaseWatch, AKeepOpenDialogStaysWhateverTheState) {
  edit_dialog dialog(plugin_ids::dialog::LogicFunctionView, true);
  host.reset(); // not even a host to ask
  EXPECT_EQ(run(dialog, [&] {
              EXPECT_TRUE(stays_open_over(dialog, 5));
              return zov::IdOk;
            }),
            zov::IdOk);
  EXPECT_EQ(dialog.cancels, 0);
}

TEST_F(SizingBaseWatch, TheWatchAndTheDialogsTimersStopWhenTheDialogEnds) {
  for (const int end : {zov::IdOk, zov::IdCancel}) {
    edit_dialog dialog;
    EXPECT_EQ(run(dialog, [&] { return end; }), end);
    EXPECT_FALSE(dialog.timers().running(c_dlg_sizing_base::WatchTimer));
    EXPECT_FALSE(dialog.timers().running(OwnTimer));
    device.edit_state = 0;
    EXPECT_FALSE(tick(dialog));
    EXPECT_EQ(device.requests, 0) << "nothing asked once it has ended";
    EXPECT_EQ(dialog.cancels, 0);
    device.edit_state = 2;
  }
}

} // namespace
} // namespace plugin_test
