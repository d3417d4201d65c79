#pragma once
// The dialogs of the logic parameter tree. The tree presets their members, runs them and
// writes what changed; they read and write nothing on the relay themselves.
// - c_dlg_logik_onoff: the whole logic on or off. Read-only, only "Schließen" ends it.
// - c_dlg_logik_eingabe: one input of a logic function: a message or none, joined by AND or
//   OR (input 1 by neither), negated or not. "nicht belegt" is offered only while the input
//   behind it is not assigned, so the inputs stay contiguous.
// - c_dlg_logik_funktion: the time stage (t1 and t2 within their ranges) and the input
//   function the function's output drives; c_dlg_logik_funktion_eingabe_edit2 edits them in
//   the parameter mode, c_dlg_logik_funktion_eingabe_view shows them outside it and stays
//   open whatever the relay's parameter state.

#include "platform/gui/dialog.h"
// c_sort_tab keeps its list and tabs in guarded pointers, which need the full classes.
#include <QListWidget>
#include <QTabBar>

#include "plugin/dialogs/c_dlg_sizing_base.h"
#include "plugin/dialogs/c_sort_tab.h"

#include <QString>

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class CNumEdit;
class QLineEdit;
class QListWidgetItem;

class c_dlg_logik_onoff final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcGroup = 1065;
  static constexpr int IdcInactive = 1066;
  static constexpr int IdcActive = 1067;

  explicit c_dlg_logik_onoff(QWidget* parent = nullptr);

  void set_choice(int choice) { m_choice = choice; }
  int choice() const { return m_choice; }
  void set_editable(bool editable) { m_editable = editable; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  int m_choice = -1;
  bool m_editable = true;
  QButtonGroup* m_choices;
};

class c_dlg_logik_eingabe final : public c_dlg_sizing_base, public c_sort_tab {
  Q_OBJECT

public:
  static constexpr int IdcPresetGroup = 1029;
  static constexpr int IdcMessage = 1030;
  static constexpr int IdcUnassigned = 1031;
  static constexpr int IdcLinkGroup = 1034;
  static constexpr int IdcNegation = 1035;
  static constexpr int IdcAnd = 1036;
  static constexpr int IdcOr = 1037;
  static constexpr int IdcInverterPicture = 1038;
  static constexpr int IdcAndPicture = 1039;
  static constexpr int IdcOrPicture = 1040;
  static constexpr int IdcList = 846;

  explicit c_dlg_logik_eingabe(QWidget* parent = nullptr);

  // Set before the run; the four values of the choice read back after OK.
  int position = -1;      // the message's position in the relay-function list, -1 none
  int connector = -1;     // as read; -1 for input 1 (no AND or OR)
  bool next_assigned = false;
  int choice = -1;        // 0 "nicht belegt", 1 "Meldung"
  int and_or = 0;         // 0 AND, 1 OR; -1 none
  int negation = 0;

  QListWidget& list() const { return *m_list; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  int list_kind() const;
  void choice_changed();
  void refill(bool order_only);

  QString m_name; // the chosen entry's text
  QButtonGroup* m_choices;
  QButtonGroup* m_links;
  QCheckBox* m_negation;
  QTabBar* m_tabs;
  QListWidget* m_list;
};

class c_dlg_logik_funktion : public c_dlg_sizing_base, public c_sort_tab {
  Q_OBJECT

public:
  static constexpr int IdcTimeGroup = 1041;
  static constexpr int IdcT1 = 1046;
  static constexpr int IdcT2 = 1047;
  static constexpr int IdcInputFunction = 1048;
  static constexpr int IdcList = 1050;
  static constexpr int IdcT1Unit = 1052;
  static constexpr int IdcT2Unit = 1053;

  // Set before the run; t1, t2, the mode and the position read back after OK.
  int function = 1;
  double t1 = 0, t2 = 0;
  double t1_minimum = 0, t1_maximum = 500.0, t2_minimum = 0, t2_maximum = 500.0;
  unsigned t1_decimals = 2, t2_decimals = 2; // the most each time field takes
  int mode = 0;
  int input_position = 0; // in the input-function list; -1 none

protected:
  c_dlg_logik_funktion(int dialog_id, QWidget* parent);

  /// The common part: caption, constraints, the input-function list loaded (and shown when
  /// the dialog has a list), the times in their edits.
  void on_init_dialog() override;
  /// The times within their ranges (else a message, and the dialog stays open), then OK.
  void on_ok() override;

  /// The driven input function's name in its edit ("  " for none).
  void show_input_function();
  void entry_chosen(QListWidgetItem* entry);

  QGroupBox* m_time_group;
  CNumEdit* m_t1;
  CNumEdit* m_t2;
  QLineEdit* m_input_function;
  QListWidget* m_list = nullptr; // the edit dialog's only
  QTabBar* m_tabs = nullptr;
  QString m_name; // the chosen entry's text

private:
  bool take_time(const CNumEdit& edit, double minimum, double maximum, double& value);
};

class c_dlg_logik_funktion_eingabe_edit2 final : public c_dlg_logik_funktion {
  Q_OBJECT

public:
  static constexpr int IdcOutputGroup = 1051;
  static constexpr int IdcModeGroup = 952;
  static constexpr int IdcMode = 1055;
  static constexpr int IdcDriven = 837;
  static constexpr int IdcNone = 1031;

  explicit c_dlg_logik_funktion_eingabe_edit2(QWidget* parent = nullptr);

  std::vector<std::string> mode_texts; // UTF-8, in mode order

  QListWidget& list() const { return *m_list; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void output_changed(int output);

  int m_saved_position = 0;
  QComboBox* m_mode;
  QButtonGroup* m_output;
};

class c_dlg_logik_funktion_eingabe_view final : public c_dlg_logik_funktion {
  Q_OBJECT

public:
  static constexpr int IdcOutputGroup = 1056;
  static constexpr int IdcMode = 1057;

  explicit c_dlg_logik_funktion_eingabe_view(QWidget* parent = nullptr);

  std::string mode_text; // UTF-8

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  QLineEdit* m_mode;
};
