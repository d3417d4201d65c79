#include "platform/gui/window_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QVariant>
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

// A message box sizes itself from its layout whenever it is shown, over any minimum width set
// on it: the room for its title goes into the layout, as a row of that width.
void keep_title_whole(QWidget& window) {
  const int needed = title_bar_width(window);
  auto* box = qobject_cast<QMessageBox*>(&window);
  auto* grid = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
  if (!grid) {
    window.setMinimumWidth(std::max(window.minimumWidth(), needed));
    return;
  }
  const char* const room = "zov_title_room";
  if (box->property(room).toInt() >= needed)
    return;
  box->setProperty(room, needed);
  grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

} // namespace zov::gui
