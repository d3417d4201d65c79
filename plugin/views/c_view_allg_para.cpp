#include "plugin/views/c_view_allg_para.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_doc_allg_para.h"

#include <QVBoxLayout>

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

c_view_allg_para::c_view_allg_para() : m_list(new TVisualListCtrl(this)) {
  zov::gui::set_control_id(m_list, ListControl);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list); // stretches with the view's width and height
}

void c_view_allg_para::on_initial_update() {
  View::on_initial_update();
  auto* doc = dynamic_cast<c_doc_allg_para*>(document());
  const c_para_tree_item* group = doc ? doc->get_group() : nullptr;
  if (!group)
    return;
  const c_res_scope resources;
  m_list->setAccessibleName(zov::gui::to_qstring(group->caption));
  m_list->InsertColumn(0, zov::gui::to_qstring(zov::load_string(plugin_ids::text::ParameterColumn)), LVCFMT_LEFT,
                       ColumnWidth);
  m_list->InsertColumn(1, zov::gui::to_qstring(zov::load_string(plugin_ids::text::ValueColumn)), LVCFMT_LEFT,
                       ColumnWidth);
  m_list->DrawVerticalGrid(1);
  for (int row = 0; row < int(group->entries.size()); ++row) {
    const para_group_entry& entry = group->entries[std::size_t(row)];
    if (entry.parameter == 0) {
      m_list->InsertSeparator(row, TVisualListCtrl::SEPARATOR_SINGLE);
      continue;
    }
    m_list->InsertItem(row, zov::gui::to_qstring(parameter_text(entry)));
    m_list->SetItemText(row, 1, QString::fromLatin1(plugin_ids::fixed_text::Unreadable));
  }
}
