#include "platform/gui/deferred_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace zov::gui {

namespace {

class deferred_icon_engine final : public QIconEngine {
public:
  deferred_icon_engine(std::function<QIcon()> make, std::optional<QSize> picture_size)
      : m_make(std::move(make)), m_picture_size(picture_size) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (!m_picture_size || m_icon)
      return icon().actualSize(size, mode, state);
    QSize fitted = *m_picture_size; // the one picture, fitted into size
    if (fitted.width() > size.width() || fitted.height() > size.height())
      fitted.scale(size, Qt::KeepAspectRatio);
    return fitted;
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    if (m_picture_size && !m_icon)
      return {*m_picture_size};
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return m_icon && m_icon->isNull(); }
  QIconEngine* clone() const override {
    if (!m_icon)
      return new deferred_icon_engine(m_make, m_picture_size);
    return new deferred_icon_engine([made = *m_icon] { return made; }, m_picture_size);
  }
  QString key() const override { return QStringLiteral("zov_deferred"); }

private:
  const QIcon& icon() {
    if (!m_icon)
      m_icon = m_make();
    return *m_icon;
  }

  std::function<QIcon()> m_make;
  std::optional<QSize> m_picture_size;
  std::optional<QIcon> m_icon;
};

} // namespace

QIcon deferred_icon(std::function<QIcon()> make, std::optional<QSize> picture_size) {
  return QIcon(new deferred_icon_engine(std::move(make), picture_size));
}

} // namespace zov::gui
