#pragma once
// c_dlg_print_progress: the modeless dialog (template 647) that shows how far a printout has
// come and lets the user cancel it. Made without a parent; its Cancel sets the one abort flag
// of the plug-in's printing, which the print loop reads between pages. Return does nothing.

#include "platform/gui/dialog.h"

#include <string_view>

class QLabel;
class QProgressBar;

class c_dlg_print_progress final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int DialogId = 647;
  static constexpr int IdcProgress = 500;
  static constexpr int IdcText = 501;

  /// Clears the abort flag and shows the dialog.
  c_dlg_print_progress();

  /// Shows text below the bar; null leaves the text as it is.
  void set_text(const char* text);
  QProgressBar& progress() const { return *m_progress; }

  /// Set by Cancel, cleared by every new progress dialog.
  static bool user_abort();

protected:
  void on_ok() override {}
  void on_cancel() override;

private:
  QProgressBar* m_progress;
  QLabel* m_text;
};
