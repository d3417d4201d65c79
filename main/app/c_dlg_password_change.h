#pragma once
// c_dlg_password_change: changes the parametrising password. OK is enabled only while the old
// password is right, the new one is not empty and its repetition equals it; Enter in the
// fields only checks that. OK writes the new checksum (message 61289 when that fails) and
// closes. The stored checksum is read once when the dialog opens; with none stored, OK never
// becomes enabled. The fields are emptied when the dialog closes.

#include "platform/gui/dialog.h"

#include <cstdint>
#include <optional>

class QLineEdit;
class c_secret_text;

class c_dlg_password_change : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 25;
  static constexpr int IdcOld = 55;
  static constexpr int IdcNew = 56;
  static constexpr int IdcRepeat = 57;
  static constexpr int IdcOldLabel = 58;
  static constexpr int IdcNewLabel = 59;
  static constexpr int IdcRepeatLabel = 60;

  explicit c_dlg_password_change(QWidget* parent = nullptr);
  ~c_dlg_password_change() override;

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Enables OK by the rule.
  void check_inputs();
  void clear_inputs();

  QLineEdit* m_old;
  QLineEdit* m_new;
  QLineEdit* m_repeat;
  std::optional<uint32_t> m_stored;
};
