#pragma once
// The process's main window (the system's main window pointer): boxes are modal to it, a
// second start brings it to the front, document templates put their windows into it.

class QWidget;

namespace zov::gui {

QWidget* main_window();
void set_main_window(QWidget* window);

} // namespace zov::gui
