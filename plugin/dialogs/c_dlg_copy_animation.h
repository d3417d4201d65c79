#pragma once
// c_dlg_copy_animation: a small dialog that plays the copy animation without end. "Neu starten"
// plays it again from its first frame, Cancel stops it and ends the dialog; it has no OK, and
// Enter does nothing.

#include "plugin/dialogs/c_copy_animation.h"

#include "platform/gui/dialog.h"

class c_dlg_copy_animation final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcRestart = 763;
  static constexpr int IdcAnimation = 765;

  explicit c_dlg_copy_animation(QWidget* parent = nullptr);

  c_copy_animation& animation() { return *m_animation; }

protected:
  void on_init_dialog() override;
  void on_ok() override {}
  void on_cancel() override;

private:
  c_copy_animation* m_animation;
};

// Item 17 of the program tree's operations: the dialog, shown modally.
void run_copy_animation_dialog();
