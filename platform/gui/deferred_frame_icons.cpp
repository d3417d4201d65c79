#include "platform/gui/deferred_frame_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

#include <functional>

namespace zov::gui {

namespace {

// An icon that is made when it is first drawn or measured. It counts as not null before: it
// stands only for icons every style has.
class deferred_icon_engine final : public QIconEngine {
public:
  explicit deferred_icon_engine(std::function<QIcon()> make) : m_make(std::move(make)) {}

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
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
  bool isNull() override { return m_made && m_icon.isNull(); }
  QIconEngine* clone() const override {
    if (!m_made)
      return new deferred_icon_engine(m_make);
    return new deferred_icon_engine([icon = m_icon] { return icon; });
  }
  QString key() const override { return QStringLiteral("deferred"); }

private:
  const QIcon& icon() {
    if (!m_made) {
      m_icon = m_make();
      m_made = true;
    }
    return m_icon;
  }

  std::function<QIcon()> m_make;
  QIcon m_icon;
  bool m_made = false;
};

class deferred_frame_icons final : public QProxyStyle {
public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (!is_frame_button(which))
      return QProxyStyle::standardIcon(which, option, widget);
    return QIcon(new deferred_icon_engine([base = QPointer<QStyle>(baseStyle()), which, widget = QPointer<const QWidget>(widget)] {
      return base ? base->standardIcon(which, nullptr, widget) : QIcon();
    }));
  }

private:
  static bool is_frame_button(StandardPixmap which) {
    switch (which) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_DockWidgetCloseButton: return true;
    default: return false;
    }
  }
};

} // namespace

QStyle* make_deferred_frame_icons_style() { return new deferred_frame_icons; }

void defer_frame_icons() { QApplication::setStyle(make_deferred_frame_icons_style()); }

} // namespace zov::gui
