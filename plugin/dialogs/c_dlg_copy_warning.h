#pragma once
// c_dlg_copy_warning: the warning before a copy overwrites the active protection set, the
// system set or all sets: an information text in a group box, OK (the default) and Cancel.
// Without an information text of its own it names the active set that will be overwritten.

#include "platform/gui/dialog.h"

#include <cstdint>
#include <string>

class c_dlg_copy_warning final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcInfoText = 830;
  static constexpr int IdcGroup = 831;

  explicit c_dlg_copy_warning(QWidget* parent = nullptr);

  void set_set_number(uint16_t set) { m_set = set; }
  void set_info_text(std::string text) { m_info = std::move(text); }

protected:
  void on_init_dialog() override;

private:
  uint16_t m_set = 0;
  std::string m_info;
};
