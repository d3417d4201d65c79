#pragma once
// What the dialogs' side installs into the core's ports while the plug-in is loaded: the
// parameter value dialogs, the dialogs that program-tree items open, and the parameter-mode
// dialog with the wait for the relay's restart and the ticker that watches a requested restart
// until that wait opens. One instance lives with the loaded library;
// it puts back what it found when it goes.

#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_item_dialogs.h"
#include "plugin/dialogs/c_para_print_all.h"
#include "plugin/dialogs/c_copy_dialog_runs.h"
#include "plugin/dialogs/c_dlg_offline_files.h"
#include "plugin/dialogs/c_dlg_restart.h"
#include "plugin/dialogs/c_value_dialogs.h"

class c_dialog_installation {
public:
  c_dialog_installation();
  ~c_dialog_installation();
  c_dialog_installation(const c_dialog_installation&) = delete;
  c_dialog_installation& operator=(const c_dialog_installation&) = delete;

private:
  class item_dialogs final : public c_item_dialogs {
  public:
    void run(int32_t item_code) override;
  };
  class mode_dialogs final : public c_mode_dialogs {
  public:
    c_param_mode_outcome run_parameter_mode(bool enter, uint16_t set) override;
    void run_restart() override;
  };

  c_value_dialogs m_values;
  item_dialogs m_items;
  mode_dialogs m_modes;
  c_parameter_dialogs* m_previous_values;
  c_item_dialogs* m_previous_items;
  c_mode_dialogs* m_previous_modes;
  c_para_print_all m_print_all;
  c_print_all* m_previous_print_all;
  c_copy_dialog_runs m_copies;
  c_panel_picture_run m_panel_picture;
  c_copy_dialogs* m_previous_copies = c_port<c_copy_dialogs>::install(&m_copies);
  c_panel_picture_dialog* m_previous_panel_picture = c_port<c_panel_picture_dialog>::install(&m_panel_picture);
  c_offline_file_dialogs_installed m_offline_files;
  c_restart_background_ticker m_restart_ticker;
  c_restart_ticker* m_previous_restart_ticker = c_port<c_restart_ticker>::install(&m_restart_ticker);
};
