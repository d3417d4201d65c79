#pragma once
// c_sort_tab: the second base of the routing dialogs (digital inputs, LEDs, output relays,
// logic inputs and logic functions). It drives the two tabs "numerisch" and "alphabetisch"
// above the dialog's list of device functions and fills that list from the plug-in's
// function-name lists (c_function_names) in the chosen order. Every entry carries its
// function position as item data (Qt::UserRole), which tells the dialog what the user chose.
//
// A deriving dialog, in this order: attaches its tab bar (attach_tab_control) and sets its
// list (set_list_box) when it builds its controls; in its initialisation calls insert_tabs,
// then fill_function_list with the kind its current choice implies; on every click on a tab
// calls fill_list_box with the kind and get_order and chooses the previous function again.
// Texts load from the current resources: the dialog runs inside a c_res_scope.

#include "plugin/core/held_choices.h"

#include <QPointer>

#include <optional>
#include <string>

class QListWidget;
class QTabBar;

class c_sort_tab {
public:
  /// The control id of the tab bar in every routing dialog.
  static constexpr int tab_control_id = 1231;

  c_sort_tab() = default;
  /// Leaves the function-name lists as they are.
  virtual ~c_sort_tab();
  c_sort_tab(const c_sort_tab&) = delete;
  c_sort_tab& operator=(const c_sort_tab&) = delete;

  /// The dialog's tab bar (not owned); it gets the control id tab_control_id.
  void attach_tab_control(QTabBar* tabs);
  /// The dialog's list of functions (not owned).
  void set_list_box(QListWidget* list_box) { m_list_box = list_box; }

  /// Adds the tabs "numerisch" and "alphabetisch" to the attached tab bar (nothing without
  /// one); the numeric tab is then the selected one.
  void insert_tabs();
  /// The order the tabs choose: 1 numeric without a tab bar or on the first tab, 2 alphabetic
  /// on the second, 0 with no tab selected.
  int get_order() const;
  /// Loads the function-name list of kind when it is empty, then fills the list in the order
  /// of the tabs.
  void fill_function_list(int kind);
  /// Refills the list with the names of kind's list in order (c_function_names::shown_entries),
  /// only the functions the routing element set by offer_held_by holds as chosen; another kind
  /// or order leaves it empty. Nothing without a list.
  void fill_list_box(int kind, int order);
  /// The routing element the chosen function is written to; the opener sets it before every
  /// run (nothing: every function is listed).
  void offer_held_by(std::optional<choice_target> target) { m_held_by = target; }

  /// The name at a function position of kind's list, or "---" (c_function_names).
  static std::string get_function_name(int kind, int position);
  /// Empties both function-name lists, whatever dialog it is called on.
  static void free_function_names();

private:
  QPointer<QTabBar> m_tab_control;
  QPointer<QListWidget> m_list_box;
  std::optional<choice_target> m_held_by;
};
