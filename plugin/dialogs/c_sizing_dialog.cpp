/*
 * Freezes a dialog's layout at its first show and from then on moves the controls by hand.
 * Constraints may be registered before that show; they are only stored until the template exists.
 * Each later resize recomputes every constrained control from its template place and the growth
 * since then, so all placing goes through place_flexed_controls. A position key is independent of
 * this and is used only when it is not empty.
 */
#include "plugin/dialogs/c_sizing_dialog.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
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
    m_grip->setAccessibleName(zov::gui::text(plugin_ids::text::SizeGrip));
}

void c_sizing_dialog::setVisible(bool visible) {
  // Hiding, and showing again, skip this block: the template is taken once, so a size the user
  // chose is not mistaken for it.
  if (visible && !m_template_taken) {
    take_template();
    if (!m_position_key.empty())
      restore_dialog_position(*this, m_position_key);
    place_flexed_controls();
  }
  zov::gui::Dialog::setVisible(visible);
}

void c_sizing_dialog::take_template() {
  m_template_taken = true;
  // Styles and fonts are applied first, since the size hints measured next depend on them.
  ensurePolished();
  take_layout_down();
  resize(m_template_size); // an explicit size: showing the dialog keeps it
  setMinimumSize(m_template_size);
  // The grip is left out because the base dialog places it itself.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != m_grip)
      m_template_places[child] = child->geometry();
}

// A Qt layout places the controls once, at the size it asks for (or the dialog was given);
// from then on the constraints do.
void c_sizing_dialog::take_layout_down() {
  QLayout* template_layout = layout();
  if (!template_layout) {
    m_template_size = size();
    return;
  }
  // WA_Resized is set once a widget was given an explicit size; otherwise the layout's hint
  // counts. Either is raised to the minimum: 300x200 given with a minimum of 320x180 yields
  // 320x200.
  const QSize asked = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
  m_template_size = asked.expandedTo(minimumSizeHint());
  template_layout->setGeometry(QRect(QPoint(0, 0), m_template_size).marginsRemoved(contentsMargins()));
  // A layout left in place would set the controls back on every resize and undo the constraints.
  delete template_layout; // the controls stay where it put them
}

QRect c_sizing_dialog::template_place(const QWidget* control) const {
  const auto found = m_template_places.find(control);
  return found != m_template_places.end() ? found->second : control->geometry();
}

void c_sizing_dialog::add_flex_constraint(int control_id, flex_constraint constraint) {
  QWidget* control = item(control_id);
  if (!control)
    return;
  // One entry per control: a second constraint for the same control replaces the first.
  const auto same = std::find_if(m_flexed.begin(), m_flexed.end(),
                                 [control](const flexed_control& flexed) { return flexed.control == control; });
  if (same != m_flexed.end())
    same->constraint = constraint;
  else
    m_flexed.push_back({control, constraint});
  place_flexed_controls();
}

void c_sizing_dialog::place_flexed_controls() {
  if (!m_template_taken)
    return;
  // With a 400x300 template and a 460x320 dialog the change is 60 by 20. It is measured from the
  // template, not from the last size, so repeated resizing adds up no rounding.
  const QSize change = size() - m_template_size;
  for (const flexed_control& flexed : m_flexed)
    if (flexed.control) {
      const zov::gui::Rect start = zov::gui::to_rect(template_place(flexed.control));
      flexed.control->setGeometry(
          zov::gui::to_qrect(flex_geometry(start, flexed.constraint, {change.width(), change.height()})));
    }
}

void c_sizing_dialog::resizeEvent(QResizeEvent* event) {
  zov::gui::Dialog::resizeEvent(event); // keeps the size grip in its corner
  place_flexed_controls();
}

void c_sizing_dialog::keep_position(std::string_view key) {
  m_position_key = std::string(key);
  if (m_template_taken && !m_position_key.empty())
    restore_dialog_position(*this, m_position_key);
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
