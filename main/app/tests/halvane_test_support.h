#pragma once
// The main program built through its library inside a test: a fresh registry store for every
// test, a German system (the language library loaded unless a test chooses another), boxes
// recorded by a scripted port, modal dialogs answered by scripts, window timers that tick
// only when the test fires them.

#include "common/prefs/tests/program_language.h"
#include "common/registry/registry.h"
#include "main/app/halvane_app.h"
#include "main/app/halvane_bus_scan.h"
#include "main/app/halvane_main_frame.h"
#include "main/hostservices/c_exe_interface.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/doc_manager.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/window_timers.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/test_support.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace halvane_test {

inline constexpr char WrongPassword[] = "Das Passwort ist leider falsch!";

// The control of a dialog by its id, as the type the test needs, or null.
template <class T>
T* control(QDialog& dialog, int id) {
  return qobject_cast<T*>(zov::gui::find_control(&dialog, id));
}

// A text of the Prefs key, "<missing>" when it is not stored.
inline std::string stored_text(const char* name) {
  CRegistry registry;
  CString text;
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(name, text))
    return "<missing>";
  return text;
}

// A number of the Prefs key, -1 when it is not stored.
inline int stored_number(const char* name) {
  CRegistry registry;
  int value = -1;
  if (registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path))
    registry.Read(name, value);
  return value;
}

// Stores the program's own choice of language ("DEU", "ENG"), which the next start reads.
inline void choose_program_language(const char* language) {
  zov::test_support::store_program_language(language);
}

class HalvaneTest : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    zov::gui::testing::test_app();
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
    m_port = std::make_unique<zov::ScopedUiPort>(ui);
  }

  void TearDown() override {
    stop();
    m_port.reset();
    zov::gui::ModalScripts::reset();
    c_bus_scan::set_scan_at_start(1); // the next program's first scan searches by itself again
    RegistryFolderTest::TearDown();
  }

  // Starts the program; "/Embedding" among args turns the splash screen off.
  bool start(std::vector<std::string> args = {"Halvane", "/Embedding"}) {
    app = std::make_unique<CHalvaneApp>(host);
    return app->InitInstance(args);
  }

  void stop() {
    if (!app)
      return;
    app->set_state(CHalvaneApp::NotConnected);
    if (zov::gui::DocManager* manager = zov::gui::DocManager::current())
      manager->close_all_documents();
    app->ExitInstance();
    app.reset();
    zov::gui::testing::flush_deletes();
  }

  CMainFrame& frame() { return *app->main_frame(); }

  // The language the program starts in from now on (the user's choice in the store).
  static void choose_language(const char* language) { choose_program_language(language); }

  std::vector<std::string> box_texts() const { return ui.box_texts(); }

  zov::ScriptedUiPort ui;
  c_exe_interface host;
  std::unique_ptr<CHalvaneApp> app;

private:
  zov::gui::WindowTimers::ManualTime m_manual_time;
  std::unique_ptr<zov::ScopedUiPort> m_port;
  zov::test::ScopedEnv m_lc_all{"LC_ALL", std::nullopt};
  zov::test::ScopedEnv m_lc_messages{"LC_MESSAGES", std::nullopt};
  zov::test::ScopedEnv m_lang{"LANG", std::string("de_DE.UTF-8")};
};

} // namespace halvane_test
