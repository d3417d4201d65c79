/*
 * Fills a list box with function names in the order that the selected tab stands for. The tab
 * index becomes an order code, which goes with the list's kind to c_function_names; the entries
 * that come back are converted from code page 1252 for display. The tab bar and list box are held
 * by guarded pointers, so calls before they are attached or after Qt deleted them do nothing or
 * fall back to numeric order.
 */
#include "plugin/dialogs/c_sort_tab.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/plugin_ids.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QTabBar>

c_sort_tab::~c_sort_tab() = default;

void c_sort_tab::attach_tab_control(QTabBar* tabs) {
  m_tab_control = tabs;
  if (tabs)
    zov::gui::set_control_id(tabs, tab_control_id);
}

void c_sort_tab::insert_tabs() {
  if (!m_tab_control)
    return;
  // Inserting the first tab already selects it and would signal a change to the dialog.
  const QSignalBlocker preset(m_tab_control); // no choice of the user's
  m_tab_control->insertTab(0, zov::gui::text(plugin_ids::text::NumericOrderTab));
  m_tab_control->insertTab(1, zov::gui::text(plugin_ids::text::AlphabeticOrderTab));
  m_tab_control->setCurrentIndex(0);
}

int c_sort_tab::get_order() const {
  if (!m_tab_control)
    return function_order::numeric;
  switch (m_tab_control->currentIndex()) {
  case 0:
    return function_order::numeric;
  case 1:
    return function_order::alphabetic;
  default:
    return 0;
  }
}

void c_sort_tab::fill_function_list(int kind) {
  // Loading must come first, as the filling reads the names from c_function_names.
  c_function_names::load(kind);
  fill_list_box(kind, get_order());
}

void c_sort_tab::fill_list_box(int kind, int order) {
  if (!m_list_box)
    return;
  m_list_box->clear();
  m_list_box->setSortingEnabled(false); // the entries come in their order already
  for (const function_entry& entry : c_function_names::shown_entries(kind, order, m_held_by)) {
    auto* item = new QListWidgetItem(QString::fromStdString(zov::cp1252_to_utf8(entry.name)), m_list_box);
    // The row changes with the chosen order, so the position is stored to identify the function in
    // either one.
    item->setData(Qt::UserRole, entry.position);
  }
}

std::string c_sort_tab::get_function_name(int kind, int position) {
  return c_function_names::get_function_name(kind, position);
}

void c_sort_tab::free_function_names() { c_function_names::free_function_names(); }
