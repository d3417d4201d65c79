#pragma once
// What the dialogs' side installs into the core's ports for the copy and panel picture
// operations of the interface object: each run builds its dialog and shows it modally under
// the plug-in's language resources.

#include "plugin/core/c_interface_ports.h"

class c_copy_dialog_runs final : public c_copy_dialogs {
public:
  void run_copy(bool offline_form) override;
};

class c_panel_picture_run final : public c_panel_picture_dialog {
public:
  void run() override;
};
