/*
 * Draws SVG artwork into button icons and swaps them as the mouse comes and goes. An event filter
 * belonging to the button holds both icons.
 */
#include "devicelib/ui/button_pictures.h"

#include "platform/gui/svg_picture.h"

#include <QEvent>
#include <QIcon>
#include <QPushButton>

namespace devicelib {
namespace {

constexpr QSize picture_size(16, 16);

QIcon drawn(const QString& file) {
  return QIcon(zov::draw_svg(QStringLiteral(":/pentrix_kuv2/") + file, picture_size));
}

// Swaps a button's pictures as the mouse enters and leaves it.
class HotPicture final : public QObject {
public:
  // As the button's child, the filter is deleted with it, so the reference stays valid while
  // events arrive.
  explicit HotPicture(QPushButton& button) : QObject(&button), m_button(button) { button.installEventFilter(this); }

  void set(const ButtonPictures& pictures) {
    m_normal = drawn(pictures.normal);
    m_hot = drawn(pictures.hot);
    // The mouse may be over the button already, and no Enter event would follow.
    show(m_button.underMouse());
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
      show(event->type() == QEvent::Enter);
    // The event is only watched: false passes it on to the button.
    return false;
  }

private:
  void show(bool hot) { m_button.setIcon(hot ? m_hot : m_normal); }

  QPushButton& m_button;
  QIcon m_normal;
  QIcon m_hot;
};

} // namespace

void set_button_pictures(QPushButton& button, const ButtonPictures& pictures) {
  auto* hot = button.findChild<HotPicture*>(QString(), Qt::FindDirectChildrenOnly);
  if (!hot)
    hot = new HotPicture(button);
  hot->set(pictures);
  button.setIconSize(picture_size);
}

} // namespace devicelib
