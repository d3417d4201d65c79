#pragma once
// c_device_choice_dlg: the question which of the answering relays the silent scan picks:
// "Gerät 1" (the first answering slot) or "Gerät 2" (the second), OK and Cancel.

#include "platform/gui/dialog.h"
#include "scan/scan_texts.h"

class c_device_choice_dlg final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int Template = 14000;
  static constexpr int IdFirst = 14001;
  static constexpr int IdSecond = 14002;

  explicit c_device_choice_dlg(scan_texts::language lang, QWidget* parent = nullptr);

  // The position chosen among the answering slots (0 or 1) after OK.
  int choice() const;

  // Runs the dialog: the position chosen, or -1 when it was cancelled.
  static int ask(scan_texts::language lang);
};
