#include "plugin/dialogs/c_sizing_dialog.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "plugin/dialogs/c_dialog_position.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QLayout>
#include <QResizeEvent>
#include <QSizeGrip>

#include <algorithm>

c_sizing_dialog::c_sizing_dialog(int dialog_id, QWidget* parent) : zov::gui::Dialog(dialog_id, parent) {
  setSizeGripEnabled(true);
  m_grip = findChild<QSizeGrip*>(QString(), Qt::FindDirectChildrenOnly);
  if (m_grip)
    m_grip->setAccessibleName(zov::gui::to_qstring(zov::load_string(plugin_ids::text::SizeGrip)));
}

void c_sizing_dialog::begin_sizing() {
  if (m_sizing)
    return;
  m_sizing = true;
  freeze_layout();
  m_template_size = size();
  resize(m_template_size); // an explicit size: showing the dialog keeps it
  setMinimumSize(m_template_size);
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != m_grip)
      m_template_places[child] = child->geometry();
}

// A Qt layout places the controls once, at the size it asks for; from then on the rules do.
void c_sizing_dialog::freeze_layout() {
  QLayout* template_layout = layout();
  if (!template_layout)
    return;
  if (!testAttribute(Qt::WA_Resized))
    adjustSize();
  template_layout->invalidate();
  template_layout->activate();
  delete template_layout; // the controls stay where it put them
}

void c_sizing_dialog::set_flex(int control_id, c_flex_rule rule) {
  begin_sizing();
  QWidget* control = item(control_id);
  if (!control)
    return;
  const auto in_template = m_template_places.find(control);
  const QRect start = in_template != m_template_places.end() ? in_template->second : control->geometry();
  const auto same = std::find_if(m_flexed.begin(), m_flexed.end(),
                                 [control](const flexed_control& flexed) { return flexed.control == control; });
  if (same != m_flexed.end())
    m_flexed.erase(same);
  m_flexed.push_back({control, rule, start});
  place_flexed_controls();
}

void c_sizing_dialog::place_flexed_controls() {
  const QSize change = size() - m_template_size;
  for (const flexed_control& flexed : m_flexed)
    if (flexed.control)
      flexed.control->setGeometry(flex_geometry(flexed.start, flexed.rule, change));
}

void c_sizing_dialog::resizeEvent(QResizeEvent* event) {
  zov::gui::Dialog::resizeEvent(event); // keeps the size grip in its corner
  if (m_sizing)
    place_flexed_controls();
}

void c_sizing_dialog::keep_position(std::string_view key) {
  m_position_key = std::string(key);
  if (!key.empty())
    restore_dialog_position(*this, key);
}

void c_sizing_dialog::store_position() const {
  if (!m_position_key.empty())
    write_dialog_position(m_position_key, *this);
}

void c_sizing_dialog::on_ok() {
  store_position();
  zov::gui::Dialog::on_ok();
}

void c_sizing_dialog::on_cancel() {
  store_position();
  zov::gui::Dialog::on_cancel();
}
