#include "platform/gui/window_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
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

namespace {

// A minimum width set on a window replaces the one its layout would set from what its parts
// need (QLayout::activate), and a window that sized itself before it showed (Qt's print dialog
// does) stays at that minimum: its texts would be cut. The window's minimum width is kept at
// the larger of the title's room and the width its layout asks for (in which every part has
// the width its text asks for: a list box its whole current item, which its own minimum does
// not give), and raised again whenever the layout changes (a text grown, a part shown).
class TitleRoom final : public QObject {
public:
  TitleRoom(QWidget& window, int title) : QObject(&window), m_title(title), m_own(window.minimumWidth()) {
    apply(window);
    window.installEventFilter(this);
  }

  void raise_title(QWidget& window, int title) {
    m_title = std::max(m_title, title);
    apply(window);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest)
      apply(*static_cast<QWidget*>(watched));
    return false;
  }

private:
  void apply(QWidget& window) const {
    const QLayout* layout = window.layout();
    const int parts = layout ? layout->totalSizeHint().width() : 0;
    const int needed = std::max({m_own, m_title, parts});
    // A window kept at a fixed width (a dialog under a window manager) only grows.
    if (window.minimumWidth() == window.maximumWidth()) {
      if (needed > window.minimumWidth())
        window.setFixedWidth(needed);
    } else if (window.minimumWidth() != needed) {
      window.setMinimumWidth(needed);
    }
  }

  int m_title;
  int m_own; // the minimum width the program gave the window
};

} // namespace

// A message box sizes itself from its layout whenever it is shown, over any minimum width set
// on it: the room for its title goes into the layout, as a row of that width.
void keep_title_whole(QWidget& window) {
  const int needed = title_bar_width(window);
  auto* box = qobject_cast<QMessageBox*>(&window);
  auto* grid = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
  if (!grid) {
    for (QObject* child : window.children())
      if (auto* room = dynamic_cast<TitleRoom*>(child)) {
        room->raise_title(window, needed);
        return;
      }
    new TitleRoom(window, needed);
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
