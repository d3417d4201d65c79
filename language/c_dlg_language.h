#pragma once
// c_dlg_language: the choice of the user-interface language of the main program and its
// device plug-in. It lists the languages of the main program's libraries; OK stores the
// chosen language for both, which takes effect at the next start (nothing is reloaded). It
// opens with the language the program runs in selected.

#include "platform/gui/dialog.h"

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

class c_dlg_language : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 106;
  static constexpr int IdcLanguageList = 105;
  // The application names whose languages the dialog sets.
  static constexpr char ProgramName[] = "Halvane";
  static constexpr char PluginName[] = "Halvane_DLL";

  explicit c_dlg_language(QWidget* parent = nullptr);

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void choose(uint16_t language_id);
  void select_running_language();

  QListWidget* m_list;
  QPushButton* m_ok;
  std::vector<uint16_t> m_language_ids; // parallel to the list rows
  uint16_t m_language_at_opening = 0;
};
