#pragma once
// The routing dialogs of a digital input (c_dlg_dig_rangierung, 915) and of a signal relay's
// slot (c_dlg_relais_rangierung, 893): "nicht belegt" or one function of the plug-in's
// function-name list, chosen from the list under the order tabs (c_sort_tab). The opener
// presets the choice and the function position, runs the dialog and, after OK, reads them
// and writes the routing itself; the dialog reads and writes nothing on the device. Both
// live as long as their tree view and are shown again for every edit; the watch of the
// resizable base closes them as Cancel when the parameter mode ends.

#include "plugin/dialogs/c_dlg_sizing_base.h"
#include "plugin/dialogs/c_sort_tab.h"

#include <QListWidget>
#include <QTabBar>

#include <string>

class QGroupBox;
class QRadioButton;

class c_dlg_function_routing : public c_dlg_sizing_base, public c_sort_tab {
  Q_OBJECT

public:
  static constexpr int IdcNotAssigned = 840;
  // The choices: "nicht belegt" and a function.
  static constexpr int NotAssigned = 0;
  static constexpr int Function = 1;

  ~c_dlg_function_routing() override;

  /// Shows the dialog modally, preset with choice and function position; after OK m_choice
  /// and m_position hold what the user chose. @return IdOk or IdCancel.
  int run(int choice, int position);

  int m_choice = -1;
  int m_position = 0;

  QListWidget* functions() const { return m_list; }
  QTabBar* order_tabs() const { return m_tabs; }

protected:
  struct routing_setup {
    int dialog_id;
    int function_kind;     // the function-name list of the "function" choice
    unsigned caption;      // table text
    int function_radio_id; // the "function" choice's button
    unsigned function_radio_text;
    int list_id;
    int group_id;
    bool with_pictures; // the routing marks beside the two choices
  };

  c_dlg_function_routing(const routing_setup& setup, QWidget* parent);

  void on_init_dialog() override;
  void on_ok() override;

private:
  int list_kind() const;
  /// Every showing: the choice's buttons, the list of its kind, the preset function chosen.
  void present();
  void choose(int choice);
  void order_clicked(int tab);
  void entry_chosen();
  /// Selects the entry at the function position, or else the first whose name begins with
  /// the remembered name, and scrolls it to the top.
  void select_remembered(bool by_position);

  routing_setup m_setup;
  QListWidget* m_list;
  QTabBar* m_tabs;
  QGroupBox* m_group;
  QRadioButton* m_not_assigned;
  QRadioButton* m_function;
  std::string m_remembered; // UTF-8, the chosen entry's text
  bool m_initialised = false;
};

class c_dlg_dig_rangierung final : public c_dlg_function_routing {
  Q_OBJECT

public:
  static constexpr int IdcInputFunction = 837;
  static constexpr int IdcList = 846;
  static constexpr int IdcGroup = 952;

  explicit c_dlg_dig_rangierung(QWidget* parent = nullptr);
};

class c_dlg_relais_rangierung final : public c_dlg_function_routing {
  Q_OBJECT

public:
  static constexpr int IdcOutput = 839;
  static constexpr int IdcList = 917;
  static constexpr int IdcGroup = 920;

  explicit c_dlg_relais_rangierung(QWidget* parent = nullptr);
};
