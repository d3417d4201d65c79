/*
 * Builds an icon whose engine chooses between two pictures by the mode it is asked to draw in, so
 * a view that draws a selected item switches the picture without any code reacting to the
 * selection. That icon and the bare selected picture are then set together on column 0 of an item.
 */
#include "platform/gui/tree_item_images.h"

#include <QIconEngine>
#include <QPainter>
#include <QTreeWidgetItem>

namespace zov::gui {

namespace {

class selected_image_engine final : public QIconEngine {
public:
  selected_image_engine(QIcon image, QIcon selected_image)
      : m_image(std::move(image)), m_selected(std::move(selected_image)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon_of(mode).paint(painter, rect, Qt::AlignCenter, mode_of(mode), state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_of(mode).pixmap(size, mode_of(mode), state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon_of(mode).pixmap(size, scale, mode_of(mode), state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_of(mode).actualSize(size, mode_of(mode), state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon_of(mode).availableSizes(mode_of(mode), state);
  }
  // The first picture alone decides: with it null, the icon counts as null even if a selected
  // picture is there.
  bool isNull() override { return m_image.isNull(); }
  QIconEngine* clone() const override { return new selected_image_engine(m_image, m_selected); }
  QString key() const override { return QStringLiteral("zov_selected_image"); }

private:
  // Selected, the selected picture as it is drawn (not tinted again); the picture otherwise.
  const QIcon& icon_of(QIcon::Mode mode) const { return mode == QIcon::Selected ? m_selected : m_image; }
  // Asked for Selected, the engine draws m_selected in Normal; asked for Disabled, it draws
  // m_image in Disabled.
  static QIcon::Mode mode_of(QIcon::Mode mode) { return mode == QIcon::Selected ? QIcon::Normal : mode; }

  QIcon m_image;
  QIcon m_selected;
};

} // namespace

// The QIcon takes ownership of the engine, so nothing here deletes it.
TreeItemImages::TreeItemImages(const QIcon& image, const QIcon& selected_image)
    : icon(new selected_image_engine(image, selected_image)), selected(selected_image) {}

void set_item_images(QTreeWidgetItem& item, const TreeItemImages& images) {
  item.setData(0, SelectedImageRole, images.selected);
  item.setIcon(0, images.icon);
}

} // namespace zov::gui
