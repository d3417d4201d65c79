// The suite's first run, as `make run` takes a new user through it: on a fresh store the
// installation's step stores the marker and the set-up tool asks for the first password once;
// a second run finds the checksum, starts no set-up and the tool refuses by hand; the main
// program then connects offline without asking about the language and enters parameter mode
// with that password.

#include "main/app/c_dlg_parameter_mode.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_dlg_new_offline.h"
#include "platform/gui/control_ids.h"
#include "platform/text/tests/test_support.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "setup/ui/c_brenlow_app.h"
#include "setup/ui/c_brenlow_dlg.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

using zov::gui::ModalScripts;

constexpr char FirstPassword[] = "Erstes-Passwort";
constexpr int TypeT = 3; // radio index of model T in the new-offline dialog

class FirstRun : public halvane_test::HalvaneRelaySimTest {
protected:
  // The installation's step as tools/run.sh runs it: 0 when the set-up tool is to run.
  static int first_run_step() { return QProcess::execute(QStringLiteral(ZOV_FIRST_RUN_PATH), {}); }

  // Brenlow as the installation starts it, the user answering its dialog.
  static void run_brenlow() {
    ModalScripts::expect(CBrenlowDlg::DialogId, [](QDialog& d) {
      auto& dialog = static_cast<CBrenlowDlg&>(d);
      dialog.item_as<QLineEdit>(CBrenlowDlg::IdcPassword)->setText(FirstPassword);
      dialog.item_as<QLineEdit>(CBrenlowDlg::IdcRepetition)->setText(FirstPassword);
      dialog.item_as<QPushButton>(zov::IdOk)->click();
      return zov::IdOk;
    });
    CBrenlowApp().InitInstance();
  }

  void connect_offline_model_t() {
    ModalScripts::expect(c_dlg_new_offline::DialogId, [](QDialog& d) {
      auto& dialog = static_cast<c_dlg_new_offline&>(d);
      dialog.item_as<QRadioButton>(c_dlg_new_offline::IdcTypes[TypeT])->setChecked(true);
      dialog.item_as<QPushButton>(zov::IdOk)->click();
      return zov::IdOk;
    });
    ModalScripts::expect(c_connect_dlg::DialogId, [](QDialog& d) {
      auto& dialog = static_cast<c_connect_dlg&>(d);
      while (dialog.timers().running(c_connect_steps::TimerId))
        dialog.timers().fire(c_connect_steps::TimerId);
      if (dialog.isVisible())
        dialog.item_as<QPushButton>(zov::IdCancel)->click();
      return zov::IdCancel;
    });
    run(halvane::cmd::NewOffline);
  }

  // The log-in dialog answered with the password; a right one takes the relay into its
  // parameter mode in the plug-in's dialog, whose steps run until it offers OK.
  void enter_parameter_mode(const char* password, bool right) {
    ModalScripts::expect(c_dlg_parameter_mode::DialogId, [password](QDialog& dialog) {
      qobject_cast<QLineEdit*>(zov::gui::find_control(&dialog, c_dlg_parameter_mode::IdcPassword))->setText(password);
      qobject_cast<QPushButton*>(zov::gui::find_control(&dialog, zov::IdOk))->click();
      return zov::IdCancel;
    });
    if (right)
      ModalScripts::expect(plugin_ids::dialog::ParamMode, [](QDialog& base) {
        auto& dialog = static_cast<c_dlg_param_mode&>(base);
        auto* ok = qobject_cast<QPushButton*>(zov::gui::find_control(&dialog, zov::IdOk));
        for (int tick = 0; tick < 20 && dialog.isVisible() && !ok->isEnabled(); ++tick)
          dialog.timers().fire(c_dlg_param_mode::StepTimer);
        if (ok->isEnabled())
          ok->click();
        EXPECT_FALSE(dialog.isVisible()) << "the parameter mode was never reached";
        return zov::IdCancel;
      });
    app->OnTbPara();
  }
};

TEST_F(FirstRun, TheFirstPasswordIsAskedOnceAndThenOpensParameterMode) {
  // The first `make run`: the step finds no "PWD", stores the marker, and Brenlow asks.
  ASSERT_EQ(first_run_step(), 0);
  run_brenlow();
  EXPECT_FALSE(ModalScripts::pending(CBrenlowDlg::DialogId)) << "the password was asked for";
  EXPECT_TRUE(box_texts().empty());

  // Every later one: a checksum is stored, so no set-up; started by hand, Brenlow refuses
  // without a dialog (one would be recorded as unscripted).
  EXPECT_EQ(first_run_step(), 1);
  CBrenlowApp().InitInstance();
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Program may be used only at setup time!"});
  EXPECT_TRUE(ModalScripts::unscripted_runs().empty());
  ui.clear();

  // Halvane: offline without a box about the language, then parameter mode behind the password.
  ASSERT_TRUE(start_with_loaders());
  connect_offline_model_t();
  ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  EXPECT_TRUE(box_texts().empty());

  enter_parameter_mode("erstes-passwort", false);
  EXPECT_EQ(app->parameter_mode(), 0) << "letter case counts";
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Das Passwort ist leider falsch!"});
  ui.clear();
  enter_parameter_mode(FirstPassword, true);
  EXPECT_EQ(app->parameter_mode(), 1);
  EXPECT_TRUE(box_texts().empty());
}

} // namespace
