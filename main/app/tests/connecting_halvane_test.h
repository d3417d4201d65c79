#pragma once
// Halvane built from its library, ready to connect: its loaders of the communication library
// and of the plug-in and a relay simulator of its own (the default bus unless a test names
// another); ConnectingHalvaneTest also stores the preferences the set-up tool stores and
// starts the program. A connection left open is closed at the end.

#include "common/registry/registry.h"
#include "main/app/tests/halvane_test_support.h"
#include "main/loaders/c_dll_loader.h"
#include "main/loaders/c_rpc_loader.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_connect_steps.h"
#include "platform/gui/modal_script.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/text/tests/test_support.h"

#include <optional>

namespace halvane_test {

class HalvaneRelaySimTest : public HalvaneTest {
protected:
  void TearDown() override {
    if (app && app->state() != CHalvaneApp::NotConnected) {
      app->set_parameter_mode(0);
      app->Disconnect();
    }
    rpc.unload();
    plugins.unload();
    host.set_client_source(nullptr);
    HalvaneTest::TearDown();
  }

  // Starts the program with the test's loaders.
  bool start_with_loaders() {
    host.set_client_source(&rpc);
    if (!start())
      return false;
    app->set_loaders(&rpc, &plugins);
    return true;
  }

  // The connect dialog's next run goes through all its steps.
  static void expect_connect_dialog() {
    zov::gui::ModalScripts::expect(c_connect_dlg::DialogId, [](QDialog& d) {
      auto& dialog = static_cast<c_connect_dlg&>(d);
      while (dialog.timers().running(c_connect_steps::TimerId))
        dialog.timers().fire(c_connect_steps::TimerId);
      return dialog.result();
    });
  }

  static bool run(unsigned command) {
    zov::gui::CommandManager& commands = zov::gui::Application::instance()->commands();
    commands.update_all();
    return commands.execute(command);
  }

  zov::test::TempFolder relays;
  zov::test::ScopedEnv sim_folder{"ZOV_RELAY_SIM_DIR", relays.path()};
  zov::test::ScopedEnv default_bus{"ZOV_RELAY_BUS", std::nullopt};
  c_rpc_loader rpc;
  c_dll_loader plugins;
};

class ConnectingHalvaneTest : public HalvaneRelaySimTest {
protected:
  // shared_language: the preference "Language" of the offline libraries ("DEUTSCH", "ENG");
  // program_language: the program's own choice ("DEU", "ENG"), none for the system's.
  explicit ConnectingHalvaneTest(const char* shared_language, const char* program_language = nullptr)
      : m_shared_language(shared_language), m_program_language(program_language) {}

  void SetUp() override {
    HalvaneRelaySimTest::SetUp();
    CRegistry shared(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(shared.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    ASSERT_TRUE(shared.Write(prefs::language, m_shared_language));
    shared.Close();
    if (m_program_language)
      choose_program_language(m_program_language);
    ASSERT_TRUE(start_with_loaders());
  }

private:
  const char* m_shared_language;
  const char* m_program_language;
};

} // namespace halvane_test
