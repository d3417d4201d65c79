#include "platform/gui/deferred_frame_icons.h"

#include "platform/gui/deferred_icon.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace zov::gui {

namespace {

class deferred_frame_icons final : public QProxyStyle {
public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (!is_frame_button(which))
      return QProxyStyle::standardIcon(which, option, widget);
    return deferred_icon([base = QPointer<QStyle>(baseStyle()), which, widget = QPointer<const QWidget>(widget)] {
      return base ? base->standardIcon(which, nullptr, widget) : QIcon();
    });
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
