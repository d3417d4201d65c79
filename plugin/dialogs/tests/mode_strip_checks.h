#pragma once
// What every strip of online or offline work shows: as high as its template's control (14
// dialog units of its font), room below the picture for its whole text, the picture's shades
// along its top edge across its width, and its text as its accessible name.

#include "plugin/dialogs/dialog_pictures.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace plugin_test {

inline void expect_mode_strip(dialog_pictures::c_mode_strip& strip, const QString& text) {
  const QFontMetrics metrics(strip.font());
  EXPECT_EQ(strip.height(), int(std::lround(14 * metrics.height() / 8.0))) << "the template's 14 dialog units";
  EXPECT_GE(strip.height(), strip.strip().height() + metrics.height()) << "room for the text";
  EXPECT_EQ(strip.text(), text);
  EXPECT_EQ(strip.accessibleName(), text);
  const QImage picture = strip.strip().toImage();
  ASSERT_EQ(picture.height(), 3);
  const QImage shown = strip.grab().toImage();
  ASSERT_EQ(shown.width(), strip.width());
  for (int y = 0; y < picture.height(); ++y)
    for (const int x : {0, shown.width() / 2, shown.width() - 1})
      EXPECT_EQ(shown.pixelColor(x, y).rgb(), picture.pixelColor(picture.width() / 2, y).rgb())
          << "row " << y << " at " << x;
}

} // namespace plugin_test
