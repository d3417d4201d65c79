#include "editor/app/lazy_svg_icon.h"

#include "platform/gui/svg_picture.h"

#include <QFile>
#include <QIconEngine>

#include <optional>

namespace pentrix {
namespace {

class LazySvgIconEngine final : public QIconEngine {
public:
  LazySvgIconEngine(QString file, QSize size) : m_file(std::move(file)), m_size(size) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return drawn().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return drawn().pixmap(size, scale, mode, state);
  }
  // The size of the one picture, fitted into size, without drawing it.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize fitted = m_size;
    if (fitted.width() > size.width() || fitted.height() > size.height())
      fitted.scale(size, Qt::KeepAspectRatio);
    return fitted;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_size}; }
  bool isNull() override { return m_icon ? m_icon->isNull() : !QFile::exists(m_file); }
  QString key() const override { return QStringLiteral("pentrix_lazy_svg"); }
  QIconEngine* clone() const override { return new LazySvgIconEngine(*this); }

private:
  const QIcon& drawn() {
    if (!m_icon)
      m_icon = QIcon(zov::draw_svg(m_file, m_size));
    return *m_icon;
  }

  QString m_file;
  QSize m_size;
  std::optional<QIcon> m_icon;
};

} // namespace

QIcon lazy_svg_icon(const QString& file, QSize size) { return QIcon(new LazySvgIconEngine(file, size)); }

} // namespace pentrix
