#include "platform/gui/window_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace zov::gui {

namespace {

constexpr int frame_room = 140; // the icon, three buttons and the bar's margins
constexpr double font_room = 1.2; // title fonts are often bold or larger than the widgets'

} // namespace

int title_bar_width(const QWidget& window) {
  const int text = QFontMetrics(QApplication::font()).horizontalAdvance(window.windowTitle());
  return static_cast<int>(text * font_room) + frame_room;
}

void keep_title_whole(QWidget& window) { window.setMinimumWidth(std::max(window.minimumWidth(), title_bar_width(window))); }

} // namespace zov::gui
