#include "plugin/views/c_view_allg_para.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/c_doc_allg_para.h"
#include "plugin/views/view_keys.h"

#include <QVBoxLayout>

#include <optional>
#include <string>

namespace {

constexpr int ColumnWidth = 200; // pixels, both columns

std::string parameter_text(const para_group_entry& entry) {
  std::string text = std::to_string(entry.parameter);
  if (entry.element != 0)
    text += '.' + std::to_string(entry.element);
  return text;
}

} // namespace

// No key of its own: settings_key gives that of the group the view shows.
c_view_allg_para::c_view_allg_para() : c_form_view(view_key::none), m_list(new TVisualListCtrl(this)) {
  zov::gui::set_control_id(m_list, ListControl);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list); // stretches with the view's width and height
  set_settings_list(m_list);
}

const c_para_tree_item* c_view_allg_para::group() const {
  auto* doc = dynamic_cast<c_doc_allg_para*>(document());
  return doc ? doc->get_group() : nullptr;
}

void c_view_allg_para::print() {
  const zov::gui::Document* doc = document();
  print_through_list_output(*m_list, doc ? std::optional<std::string>(doc->title()) : std::nullopt);
}

std::string c_view_allg_para::settings_key() const {
  const c_para_tree_item* shown = group();
  return shown ? view_settings_key(shown->key) : std::string();
}

void c_view_allg_para::insert_columns(TVisualListCtrl& list) {
  if (!group())
    return;
  list.InsertColumn(0, zov::gui::to_qstring(zov::load_string(plugin_ids::text::ParameterColumn)), LVCFMT_LEFT,
                    ColumnWidth);
  list.InsertColumn(1, zov::gui::to_qstring(zov::load_string(plugin_ids::text::ValueColumn)), LVCFMT_LEFT,
                    ColumnWidth);
  list.DrawVerticalGrid(1);
}

void c_view_allg_para::on_initial_update() {
  c_form_view::on_initial_update();
  const c_para_tree_item* shown = group();
  if (!shown)
    return;
  m_list->setAccessibleName(zov::gui::to_qstring(shown->caption));
  for (int row = 0; row < int(shown->entries.size()); ++row) {
    const para_group_entry& entry = shown->entries[std::size_t(row)];
    if (entry.parameter == 0) {
      m_list->InsertSeparator(row, TVisualListCtrl::SEPARATOR_SINGLE);
      continue;
    }
    m_list->InsertItem(row, zov::gui::to_qstring(parameter_text(entry)));
    m_list->SetItemText(row, 1, QString::fromLatin1(plugin_ids::fixed_text::Unreadable));
  }
}
