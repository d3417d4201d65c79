#pragma once
// c_dlg_reset_funktion: one row per reset function of the relay, its name and a "Reset"
// button that runs it (run_reset_function, which refuses outside parameter mode and tells
// every outcome). The dialog stays open for further resets; its one closing button is
// "Schließen".

#include "platform/gui/dialog.h"

#include <cstdint>

class c_dlg_reset_funktion : public zov::gui::Dialog {
  Q_OBJECT

public:
  struct row {
    int button;
    int label;
    unsigned text;
    int32_t code;
  };
  /// The rows the dialog handles, top to bottom: button id, label id, label text id, reset
  /// code; the last (the energy counter) only in a layout that holds its controls.
  static const row rows[8];
  /// The rows of the dialog's layout: the first seven, without the energy counter.
  static constexpr int shown_rows = 7;

  explicit c_dlg_reset_funktion(QWidget* parent = nullptr);

protected:
  void on_init_dialog() override;
  void on_ok() override {}
};
