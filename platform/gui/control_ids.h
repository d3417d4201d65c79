#pragma once
// Controls keep the system's numeric ids: as their object name ("ctl_<id>") and as a property,
// so code and tests can find and drive them by id.

class QWidget;

namespace zov::gui {

/// Gives widget the control id.
void set_control_id(QWidget* widget, int id);
/// The control id of widget, or 0 when it has none.
int control_id(const QWidget* widget);
/// The first descendant of root (or root itself) with the control id, or null.
QWidget* find_control(const QWidget* root, int id);

} // namespace zov::gui
