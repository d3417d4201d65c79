#include "setup/ui/c_brenlow_app.h"

#include "platform/gui/application.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/ui_thread.h"
#include "platform/registry/reg_file_store.h"
#include "setup/core/first_password.h"
#include "setup/core/language_rows.h"
#include "setup/core/setup_marker.h"
#include "setup/ui/brenlow_texts.h"
#include "setup/ui/c_brenlow_dlg.h"

#include <filesystem>
#include <system_error>

bool CBrenlowApp::InitInstance() {
  if (!brenlow::setup_allowed()) {
    // A store that is not used holds no password of this installation: the store's own box,
    // posted when it was read, says why, and is the only one shown, until the user closes it.
    if (zov::reg_root_distrust(zov::RegRoot::LocalMachine)) {
      zov::gui::run_posted_calls();
      m_exit_status = UntrustedStore;
      return false;
    }
    const auto row = brenlow::row_of_language_id(brenlow::system_language_id());
    brenlow_texts::message(brenlow_texts::column_of(row), brenlow_texts::id::OnlyAtSetupTime);
    return false;
  }
  brenlow::language_row row = brenlow::language_row::english;
  {
    CBrenlowDlg dialog;
    dialog.do_modal();
    row = dialog.row();
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (!error && !brenlow::store_installation_folder(brenlow::installation_folder_text(folder.string())))
    brenlow_texts::message(brenlow_texts::column_of(row), brenlow_texts::id::CurrentPathFailed);
  return false;
}

int brenlow_main(int argc, char** argv) {
  zov::gui::Application application(argc, argv, "Brenlow");
  zov::gui::use_qt_language(brenlow::language_code(brenlow::row_of_language_id(brenlow::system_language_id())));
  CBrenlowApp app;
  app.InitInstance();
  return app.exit_status();
}
