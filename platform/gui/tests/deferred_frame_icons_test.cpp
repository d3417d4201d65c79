// The frame buttons' icons, read only when first drawn so the first window comes sooner, draw
// as the style's own.

#include "platform/gui/deferred_frame_icons.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DeferredFrameIcons, DeferredFrameIconsDrawAsTheStylesOwnAndOtherIconsAreUntouched) {
  zov::gui::testing::test_app();
  const std::unique_ptr<QStyle> deferred(zov::gui::make_deferred_frame_icons_style());
  QStyle& own = *QApplication::style();
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_DockWidgetCloseButton,
        QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
    SCOPED_TRACE(int(which));
    const QIcon icon = deferred->standardIcon(which);
    const QIcon expected = own.standardIcon(which);
    ASSERT_FALSE(icon.isNull());
    QIcon unread_copy = deferred->standardIcon(which);
    unread_copy.detach(); // a copy made before the first drawing reads for itself
    EXPECT_EQ(unread_copy.pixmap(16).toImage(), expected.pixmap(16).toImage());
    for (const int side : {8, 16, 32}) {
      EXPECT_EQ(icon.actualSize(QSize(side, side)), expected.actualSize(QSize(side, side))) << side;
      EXPECT_EQ(icon.pixmap(side).toImage(), expected.pixmap(side).toImage()) << side;
      EXPECT_EQ(icon.pixmap(side, QIcon::Disabled).toImage(), expected.pixmap(side, QIcon::Disabled).toImage()) << side;
    }
    QIcon read_copy = icon;
    read_copy.detach(); // and one made after it keeps what was read
    EXPECT_EQ(read_copy.pixmap(16).toImage(), expected.pixmap(16).toImage());
  }
}

} // namespace
