// The device state and winding dialogs as a person meets them: the switchable sets (what the
// mode at opening lets the user change, OK only after the right password, the choice taken to
// the relay or the failure told with the dialog left open), the restart wait (its label, the
// watch ticked by its timer, the restart watched from its request by the background ticker,
// Escape), and the winding choices mapped to and from their radio buttons.

#include "interfaces/c_exe_interface.h"
#include "common/controls/text_label.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_restart_watch.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/core/tests/switching_sets_device.h"
#include "plugin/dialogs/c_dlg_restart.h"
#include "plugin/dialogs/c_dlg_switchable_sets.h"
#include "plugin/dialogs/c_dlg_winding.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

using namespace switching_parameters;

// Runs each dialog through its real modal loop while a scripted action plays the user, then checks
// the dialog's result and what reached the device. The fixture attaches a fake host that hands out
// the device client and checks the password, and a scripted message port records the boxes shown.
// Tests on the restart wait swap the client for a relay with scripted answers and fire the timers
// by hand, so no real time passes between ticks. Host attachment and plugin state are global, so
// they are set up and cleared around each test.
constexpr char Password[] = "Relais-7";

// The host's services as far as these dialogs use them: the device client, the wait cursor
// and the password check, which accepts only Password.
class password_host final : public c_exe_interface_v02 {
public:
  int get_version() override { return 2; }
  dt_rpc_kuv* get_rpc_kuv() override { return client; }
  void set_status_text(const char*) override {}
  void set_progress(int16_t) override {}
  void wait_cursor(int) override {}
  dt_comm_mutex* get_comm_mutex() override { return nullptr; }
  int check_password(const char* text) override {
    // Counted so that a test can prove the dialog asked the host at all instead of deciding by
    // itself.
    ++checks;
    return std::string(text) == Password ? 1 : 0;
  }
  int is_parameter_mode() override { return 0; }
  dt_rpc_ffs* get_rpc_ffs() override { return nullptr; }

  // Not owned. A test may point it at a relay on its own stack, which then has to outlive the
  // dialog runs that use it.
  dt_rpc_kuv* client = nullptr;
  int checks = 0;
};

class StateDialogs : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    host.client = &device;
    c_exe_interface_holder::attach(&host);
    // The plugin state outlives a test, so it is reset here and in TearDown; otherwise an offline
    // flag set by one test would make the next skip its restart dialog.
    plugin_state() = c_plugin_state{};
  }
  void TearDown() override {
    // The host is a member of the fixture, so the holder has to let go of it before the fixture is
    // destroyed. A test may already have called forget itself.
    c_exe_interface_holder::forget();
    plugin_state() = c_plugin_state{};
    DialogTest::TearDown();
  }

  // Runs dialog modally with action inside its modal loop; answers the run's result.
  static int run(zov::gui::Dialog& dialog, const std::function<int(zov::gui::Dialog&)>& action) {
    // The script has to be registered under the dialog's id before do_modal enters the loop. The
    // value action returns ends a dialog that is still open; if the action has already closed it,
    // the earlier result stands. Tests therefore return the opposite of what they expect, such as
    // IdCancel where IdOk should come out.
    zov::gui::ModalScripts::expect(dialog.dialog_id(), [&](QDialog&) { return action(dialog); });
    return dialog.do_modal();
  }
  template <class T>
  static T* control(const zov::gui::Dialog& dialog, int id) {
    T* found = dialog.item_as<T>(id);
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
  }
  static void type_password(zov::gui::Dialog& dialog, const char* text) {
    QLineEdit* edit = control<QLineEdit>(dialog, c_dlg_switchable_sets::IdcPassword);
    // Clearing first lets a test type a second attempt in the same run without appending to the
    // first.
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }

  zov::ScriptedUiPort ui;
  // Declared after ui because it refers to it: members are destroyed in reverse order, so the
  // scope ends before the port does.
  zov::ScopedUiPort ui_scope{ui};
  switching_device device;
  password_host host;
  // Collects the milliseconds a dialog asks to wait, through the function given to its
  // constructor, so that tests can check the pauses without sleeping.
  std::vector<unsigned> waits;
};

using sets = c_dlg_switchable_sets;

TEST_F(StateDialogs, TheSwitchableSetsEnableWhatTheModeAtOpeningLetsTheUserChange) {
  struct mode_case {
    int32_t mode;
    bool active_set_enabled;
    bool input_sets_enabled;
  };
  // Mode 0 frees neither choice, mode 1 frees the active set, and mode 2 frees the two sets picked
  // by the digital input.
  const mode_case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
  for (const mode_case& c : cases) {
    // Both values are written for each case because the device is shared by the whole loop. The
    // relay counts sets from 1 and the combo box from 0, so set 3 must appear as index 2.
    device.values[ActiveSet] = 3;
    device.values[Mode] = c.mode;
    c_dlg_switchable_sets dialog([this](unsigned ms) { waits.push_back(ms); });
    run(dialog, [&](zov::gui::Dialog& shown) {
      auto* mode = control<QComboBox>(shown, sets::IdcMode);
      EXPECT_EQ(mode->count(), 3) << c.mode;
      EXPECT_EQ(mode->currentIndex(), c.mode);
      EXPECT_EQ(zov::gui::to_utf8(mode->itemText(2)), "Digitaleingang");
      EXPECT_TRUE(mode->isEnabled());
      EXPECT_EQ(control<QComboBox>(shown, sets::IdcActiveSet)->currentIndex(), 2) << c.mode;
      EXPECT_EQ(control<QComboBox>(shown, sets::IdcActiveSet)->isEnabled(), c.active_set_enabled) << c.mode;
      EXPECT_EQ(control<QComboBox>(shown, sets::IdcSetInputActive)->currentIndex(), 1) << c.mode;
      EXPECT_EQ(control<QComboBox>(shown, sets::IdcSetInputActive)->isEnabled(), c.input_sets_enabled) << c.mode;
      EXPECT_EQ(control<QComboBox>(shown, sets::IdcSetInputInactive)->currentIndex(), 0) << c.mode;
      EXPECT_EQ(control<QComboBox>(shown, sets::IdcSetInputInactive)->isEnabled(), c.input_sets_enabled) << c.mode;
      // No password has been typed yet, so OK is disabled whatever the mode.
      EXPECT_FALSE(control<QPushButton>(shown, zov::IdOk)->isEnabled()) << c.mode;
      return zov::IdCancel;
    });
  }
}

TEST_F(StateDialogs, TheSwitchableSetsShowTheirTextsAndNameTheirControls) {
  c_dlg_switchable_sets dialog([](unsigned) {});
  run(dialog, [&](zov::gui::Dialog& shown) {
    EXPECT_EQ(zov::gui::to_utf8(shown.windowTitle()), "Umschaltbare Schutzparametersätze");
    const std::pair<int, const char*> texts[] = {
        {sets::IdcPasswordGroup, "Passwort"}, {sets::IdcActiveSetGroup, "Aktiver Parametersatz"},
        {sets::IdcModeGroup, "Modus"},        {sets::IdcInputGroup, "DIxx"},
        {sets::IdcInputActiveLabel, "DI aktiv"}, {sets::IdcInputInactiveLabel, "DI inaktiv"},
        {zov::IdCancel, "Schließen"},         {zov::IdOk, "OK"},
    };
    for (const auto& [id, text] : texts)
      EXPECT_EQ(shown.item_text(id), text) << id;
    // Index 3 reads as set 4, the same shift by one as between the relay's value and the combo
    // index.
    EXPECT_EQ(zov::gui::to_utf8(control<QComboBox>(shown, sets::IdcActiveSet)->itemText(3)), "Parametersatz 4");
    for (const int id : {sets::IdcPassword, sets::IdcActiveSet, sets::IdcMode, sets::IdcSetInputActive,
                         sets::IdcSetInputInactive})
      EXPECT_FALSE(shown.item(id)->accessibleName().isEmpty()) << id;
    return zov::IdCancel;
  });
}

TEST_F(StateDialogs, OkIsEnabledOnlyWhileTheHostAcceptsThePasswordWhichIsHiddenAndNotKept) {
  c_dlg_switchable_sets dialog([](unsigned) {});
  // Fetched before the run and read again after it: the controls belong to the dialog object, not
  // to one showing, which is what makes the check for a cleared password possible.
  QLineEdit* edit = control<QLineEdit>(dialog, sets::IdcPassword);
  run(dialog, [&](zov::gui::Dialog& shown) {
    auto* ok = control<QPushButton>(shown, zov::IdOk);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    type_password(shown, "Relais-");
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(shown.isVisible()) << "Return does nothing while OK is disabled";
    type_password(shown, Password);
    EXPECT_TRUE(ok->isEnabled());
    // Removing one character turns the right password back into "Relais-", so OK has to be judged
    // again at each change and not stay enabled once it was accepted.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    return zov::IdCancel;
  });
  EXPECT_GT(host.checks, 0);
  EXPECT_TRUE(edit->text().isEmpty()) << "the password is gone with the dialog";
  // The run ended with Cancel, so an accepted password alone must send nothing to the relay.
  EXPECT_TRUE(device.writes.empty());
  EXPECT_TRUE(device.switches.empty());

  // With no host attached, even the right password must leave OK disabled.
  c_exe_interface_holder::forget();
  c_dlg_switchable_sets without_host([](unsigned) {});
  run(without_host, [&](zov::gui::Dialog& shown) {
    type_password(shown, Password);
    EXPECT_FALSE(control<QPushButton>(shown, zov::IdOk)->isEnabled()) << "no host: nobody checks the password";
    return zov::IdCancel;
  });
}

TEST_F(StateDialogs, OkTakesTheChoiceToTheRelayOrTellsOfTheFailureAndStaysOpen) {
  device.values[Mode] = 1;
  device.values[ActiveSet] = 1;
  // The mode write succeeds and the set switch fails, which leaves the relay half changed: mode 2
  // is saved while the set is still the old one.
  device.switch_ok = 0;
  c_dlg_switchable_sets dialog([this](unsigned ms) { waits.push_back(ms); });
  const int result = run(dialog, [&](zov::gui::Dialog& shown) {
    type_password(shown, Password);
    control<QComboBox>(shown, sets::IdcMode)->setCurrentIndex(2);
    // Index 3 stands for set 4, the number expected in the switches below.
    control<QComboBox>(shown, sets::IdcActiveSet)->setCurrentIndex(3);
    QTest::mouseClick(control<QPushButton>(shown, zov::IdOk), Qt::LeftButton);
    EXPECT_TRUE(shown.isVisible()) << "the set switch failed";
    EXPECT_EQ(ui.boxes().size(), 1u);
    // The mode is written and saved before the switch is tried, so it stays in place although the
    // switch fails.
    EXPECT_EQ(device.writes, (std::vector<switching_device::write>{{Mode, 2}}));
    EXPECT_EQ(device.finishes, std::vector<int32_t>{rpc_save});

    device.switch_ok = 1;
    QTest::mouseClick(control<QPushButton>(shown, zov::IdOk), Qt::LeftButton);
    // The second click has already closed the dialog with OK, so this value has no effect.
    return zov::IdCancel;
  });
  EXPECT_EQ(result, zov::IdOk) << "the second OK succeeded";
  // Set 4 was tried at both clicks, but the mode was written once: at the second click the relay
  // already holds mode 2, so there is nothing to write.
  EXPECT_EQ(device.switches, (std::vector<uint16_t>{4, 4}));
  EXPECT_EQ(waits, std::vector<unsigned>(3, 200)) << "the mode went in at the first OK; the second only switched";
  EXPECT_EQ(device.writes.size(), 1u);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Umschalten fehlgeschlagen");
}

// The restart dialog against a relay that answers the device-information request with the
// scripted result codes in turn.
class restarting_relay final : public refusing_rpc_kuv {
public:
  int32_t get_device_info(uint32_t*, int32_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*,
                          uint16_t*, uint16_t*) override {
    // Counted before the lookup, hence the index requests - 1. Once the script is used up the
    // relay answers done: with two scripted answers, the third request gets done.
    ++requests;
    return requests <= static_cast<int>(answers.size()) ? answers[requests - 1] : rpc_result::done;
  }
  std::vector<int32_t> answers;
  int requests = 0;
};

TEST_F(StateDialogs, TheRestartDialogShowsItsMessageAndEndsWithOkWhenTheWatchSawTheRestart) {
  restarting_relay relay;
  // A relay that still answers has not restarted yet, so the first done must not end the wait. The
  // two missing answers after it do, at the third tick.
  relay.answers = {rpc_result::done, rpc_result::no_answer, rpc_result::no_answer};
  host.client = &relay;
  c_dlg_restart dialog;
  const int result = run(dialog, [&](zov::gui::Dialog& shown) {
    auto* label = control<CTextLabel>(shown, c_dlg_restart::IdcMessage);
    EXPECT_EQ(zov::gui::to_utf8(label->text()), "KUV wird neu gestartet");
    EXPECT_EQ(label->model().background(), zov::gui::rgb(0, 0, 0));
    EXPECT_EQ(label->model().text_color(), zov::gui::ColorRef{255});
    EXPECT_EQ(label->model().font().weight, 700);
    EXPECT_TRUE(shown.findChildren<QPushButton*>().isEmpty()) << "no buttons";
    EXPECT_EQ(dialog.timers().period(c_dlg_restart::WatchTimer), 1000u);
    // Return must not end the wait. If it did, the loop below would not run and the request count
    // would stay below 3.
    QTest::keyClick(&shown, Qt::Key_Return);
    // Firing the timer by hand stands in for its 1000 ms period. The loop stops early if the
    // dialog closes, so a wait that ends too soon shows up as a smaller request count.
    for (int tick = 0; tick < 3 && shown.isVisible(); ++tick)
      dialog.timers().fire(c_dlg_restart::WatchTimer);
    return zov::IdCancel;
  });
  EXPECT_EQ(result, zov::IdOk);
  EXPECT_EQ(relay.requests, 3);
  EXPECT_FALSE(dialog.timers().running(c_dlg_restart::WatchTimer));
}

// The relay restarts while a message stands between the request and the wait: the background
// ticker, whose timer runs in the message's loop, sees it go and come back, and the wait that
// opens afterwards closes at its first tick.
TEST_F(StateDialogs, TheRestartIsWatchedFromItsRequestWhileAMessageStands) {
  restarting_relay relay;
  relay.answers = {rpc_result::no_answer, rpc_result::busy, rpc_result::done};
  host.client = &relay;
  c_restart_background_ticker ticker;
  // The ticker is a local object in a global port, so the previous one is kept and put back at the
  // end. It must be installed before restart_asked, which starts its timer.
  c_restart_ticker* previous = c_port<c_restart_ticker>::install(&ticker);
  c_restart_watch::restart_asked();
  EXPECT_EQ(ticker.timers().period(c_restart_background_ticker::TickTimer), 1000u);
  // Ten ticks are offered but three requests are made: no answer, busy, then done ends the watch
  // and stops the timer, and the remaining seven ticks ask nothing.
  for (int second = 0; second < 10; ++second) // the message is read for 10 s
    ticker.timers().fire(c_restart_background_ticker::TickTimer);
  EXPECT_FALSE(ticker.timers().running(c_restart_background_ticker::TickTimer)) << "stopped once the watch ended";
  EXPECT_EQ(relay.requests, 3);

  zov::gui::ModalScripts::expect(plugin_ids::dialog::Restart, [&](QDialog& shown) {
    // The dialog still needs one tick to notice the end of the watch. It takes the stored outcome
    // and does not ask the relay, so the count stays at 3.
    dynamic_cast<c_dlg_restart&>(shown).timers().fire(c_dlg_restart::WatchTimer);
    EXPECT_FALSE(shown.isVisible()) << "closed at its first tick";
    return zov::IdCancel;
  });
  EXPECT_TRUE(run_restart_dialog());
  EXPECT_EQ(relay.requests, 3) << "the relay was not asked again";
  c_port<c_restart_ticker>::install(previous);
}

TEST_F(StateDialogs, EscapeEndsTheRestartWaitAsCancel) {
  restarting_relay relay;
  host.client = &relay;
  c_dlg_restart dialog;
  const int result = run(dialog, [&](zov::gui::Dialog& shown) {
    // With no scripted answers the relay reports done, which alone is no sign of a restart, so the
    // wait is still open when Escape arrives.
    dialog.timers().fire(c_dlg_restart::WatchTimer);
    QTest::keyClick(&shown, Qt::Key_Escape);
    EXPECT_FALSE(dialog.timers().running(c_dlg_restart::WatchTimer));
    return zov::IdOk;
  });
  EXPECT_EQ(result, zov::IdCancel);
}

TEST_F(StateDialogs, TheRestartRunIsSkippedOfflineAndTellsWhetherTheRestartWasSeen) {
  plugin_state().offline = 1;
  // Offline counts as success, so a caller goes on as if the restart had been seen.
  EXPECT_TRUE(run_restart_dialog()) << "no dialog runs offline (an unscripted run would fail the test)";

  plugin_state().offline = 0;
  restarting_relay relay;
  // Busy followed by done counts as a restart too, even though the relay never failed to answer.
  // It takes two requests, hence the two ticks below.
  relay.answers = {rpc_result::busy, rpc_result::done};
  host.client = &relay;
  zov::gui::ModalScripts::expect(plugin_ids::dialog::Restart, [&](QDialog& shown) {
    auto& restart = dynamic_cast<c_dlg_restart&>(shown);
    restart.timers().fire(c_dlg_restart::WatchTimer);
    restart.timers().fire(c_dlg_restart::WatchTimer);
    return zov::IdCancel;
  });
  EXPECT_TRUE(run_restart_dialog());
  // No tick is fired here, so the dialog is still open and the returned IdCancel ends it, as a
  // user would.
  zov::gui::ModalScripts::expect(plugin_ids::dialog::Restart, [](QDialog&) { return zov::IdCancel; });
  EXPECT_FALSE(run_restart_dialog()) << "ended by the user";
}

// The winding dialogs: the choice set before the run shown, and OK giving the checked button.
TEST_F(StateDialogs, TheWindingDialogsRadioFormMapsTheFlagsToAndFromItsButtons) {
  struct flags_case {
    int32_t w1, w2;
    int checked_id;
    int click_id; // 0: OK as shown
    int32_t out_w1, out_w2;
  };
  // The first flag decides: if w1 is set, W1 is checked, otherwise W2, so 1/1 shows W1 and 0/0
  // shows W2. The way back gives exactly one set flag, so confirming 0/0 unchanged yields 0/1.
  const flags_case cases[] = {
      {0, 0, c_dlg_winding::IdcRadioW2, 0, 0, 1},
      {1, 0, c_dlg_winding::IdcRadioW1, 0, 1, 0},
      {1, 1, c_dlg_winding::IdcRadioW1, c_dlg_winding::IdcRadioW2, 0, 1},
      {0, 1, c_dlg_winding::IdcRadioW2, c_dlg_winding::IdcRadioW1, 1, 0},
  };
  for (const flags_case& c : cases) {
    c_dlg_winding dialog;
    dialog.set_selection(c_dlg_winding::RadioKind, c.w1, c.w2);
    const int result = run(dialog, [&](zov::gui::Dialog& shown) {
      EXPECT_EQ(zov::gui::to_utf8(shown.windowTitle()), "Messort");
      EXPECT_TRUE(control<QRadioButton>(shown, c.checked_id)->isChecked()) << c.w1 << c.w2;
      // The same dialog also holds check boxes, which must stay hidden in the radio form.
      EXPECT_FALSE(control<QCheckBox>(shown, c_dlg_winding::IdcCheckW1)->isVisible());
      EXPECT_FALSE(control<QCheckBox>(shown, c_dlg_winding::IdcCheckW2)->isVisible());
      if (c.click_id)
        control<QRadioButton>(shown, c.click_id)->click();
      QTest::mouseClick(control<QPushButton>(shown, zov::IdOk), Qt::LeftButton);
      return zov::IdCancel;
    });
    EXPECT_EQ(result, zov::IdOk);
    // Started at -1, a value no case expects, so a flag that get_selection left unwritten would
    // fail the test.
    int32_t w1 = -1, w2 = -1;
    dialog.get_selection(w1, w2);
    EXPECT_EQ(w1, c.out_w1) << c.w1 << c.w2;
    EXPECT_EQ(w2, c.out_w2) << c.w1 << c.w2;
  }
}

TEST_F(StateDialogs, TheBothAndTankChoicesShowTheirButtonAndAChoiceOutsideShowsNoneAndGivesMinusOne) {
  struct choice_case {
    const char* name;
    std::function<std::unique_ptr<c_dlg_winding_radio>()> make;
    const char* caption;
    std::vector<std::pair<int, const char*>> buttons; // by position
  };
  // The position of a button in its list is the choice it stands for: 0 is W1, 1 is W2, and 2 is
  // the third button, which differs between the two dialogs.
  const choice_case dialogs[] = {
      {"both", [] { return std::make_unique<c_dlg_winding_both>(); }, "Auslöseort",
       {{c_dlg_winding_both::IdcW1, "W1"},
        {c_dlg_winding_both::IdcW2, "W2"},
        {c_dlg_winding_both::IdcBoth, "W1 und W2"}}},
      {"tank", [] { return std::make_unique<c_dlg_winding_tank>(); }, "Messort",
       {{c_dlg_winding_tank::IdcW1, "W1"},
        {c_dlg_winding_tank::IdcW2, "W2"},
        {c_dlg_winding_tank::IdcTank, "Kessel"}}},
  };
  for (const choice_case& d : dialogs) {
    // 3 and -1 lie just outside the range on either side. They match no position, so no button may
    // be checked.
    for (const int32_t choice : {0, 1, 2, 3, -1}) {
      // A new dialog for each choice, so that a button checked in the last round cannot hide a
      // choice that was ignored.
      std::unique_ptr<c_dlg_winding_radio> dialog = d.make();
      dialog->set_choice(choice);
      const int result = run(*dialog, [&](zov::gui::Dialog& shown) {
        EXPECT_EQ(zov::gui::to_utf8(shown.windowTitle()), d.caption) << d.name;
        for (int position = 0; position < 3; ++position) {
          auto* button = control<QRadioButton>(shown, d.buttons[position].first);
          EXPECT_EQ(zov::gui::to_utf8(button->text()), d.buttons[position].second) << d.name;
          EXPECT_EQ(button->isChecked(), position == choice) << d.name << " choice " << choice;
        }
        // Return acts as OK here, and works even when no button is checked.
        QTest::keyClick(&shown, Qt::Key_Return);
        return zov::IdCancel;
      });
      EXPECT_EQ(result, zov::IdOk) << d.name << " choice " << choice;
      // With no button checked OK gives -1, so an invalid 3 does not come back as 3.
      EXPECT_EQ(dialog->choice(), choice >= 0 && choice <= 2 ? choice : -1) << d.name << " choice " << choice;
    }
  }
}

TEST_F(StateDialogs, CancelLeavesTheWindingChoiceAsItWas) {
  c_dlg_winding_tank dialog;
  dialog.set_choice(1);
  const int result = run(dialog, [&](zov::gui::Dialog& shown) {
    // The click moves the check mark from position 1 to position 2, but the stored choice is not
    // touched until OK, so after Escape it must still be 1.
    control<QRadioButton>(shown, c_dlg_winding_tank::IdcTank)->click();
    EXPECT_TRUE(control<QRadioButton>(shown, c_dlg_winding_tank::IdcTank)->isChecked());
    QTest::keyClick(&shown, Qt::Key_Escape);
    return zov::IdOk;
  });
  EXPECT_EQ(result, zov::IdCancel);
  EXPECT_EQ(dialog.choice(), 1);
}

} // namespace
} // namespace plugin_test
