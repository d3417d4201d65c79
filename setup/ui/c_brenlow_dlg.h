#pragma once
// CBrenlowDlg: the set-up tool's password dialog (102). It shows the row of the system's
// language, offers OK only while the password is not empty and equals its repetition, and on
// OK stores the password's checksum and the language ("DEUTSCH" for the German row, "ENG" for
// every other), reporting each failed write in a box. Its window asks for no close box; it has
// no way out but OK: Escape and Cancel do nothing, and Enter in a field neither closes it nor
// presses OK. A window manager that shows a close box all the same gets one that works: it
// ends the dialog and stores nothing, so the next start asks again. The typed texts are wiped
// from the fields once they are stored, or when the dialog ends so.

#include "platform/gui/dialog.h"
#include "setup/core/language_rows.h"

#include <string>

class QLineEdit;
class QPushButton;

class CBrenlowDlg : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 102;
  static constexpr int IdcGroup = 1002;
  static constexpr int IdcPassword = 1003;
  static constexpr int IdcRepetition = 1004;
  static constexpr int IdcPasswordLabel = 1005;
  static constexpr int IdcRepetitionLabel = 1006;
  static constexpr int IdcExplanation = 1008;

  explicit CBrenlowDlg(QWidget* parent = nullptr);

  brenlow::language_row row() const { return m_row; }
  // The value of "Language" that OK stores.
  const std::string& language_text() const { return m_language; }

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void on_cancel() override {}
  void showEvent(QShowEvent* event) override;
  /// Enter is swallowed: it presses nothing, not even OK.
  void keyPressEvent(QKeyEvent* event) override;
  /// The window manager's close box ends the dialog, storing nothing.
  void closeEvent(QCloseEvent* event) override;

private:
  void update_ok();
  bool password_fits_windows_1252() const;

  QLineEdit* m_password;
  QLineEdit* m_repetition;
  QPushButton* m_ok;
  brenlow::language_row m_row = brenlow::language_row::english;
  std::string m_language;
};
