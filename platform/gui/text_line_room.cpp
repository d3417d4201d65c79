/*
 * Derives line heights from the measured overshoot of accented capitals.
 */
#include "platform/gui/text_line_room.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace zov::gui {

int marks_above_ascent(const QFontMetrics& metrics) {
  // The letters whose marks reach highest.
  static const QString marked_capitals = QStringLiteral("ÄÖÜÅÉÂ");
  // The rectangle's y counts down from the baseline: top -14 with ascent 12 gives 2, top -10 gives
  // 0.
  return std::max(0, -metrics.tightBoundingRect(marked_capitals).top() - metrics.ascent());
}

int line_height_with_marks(const QFontMetrics& metrics) { return metrics.height() + marks_above_ascent(metrics); }

int centred_line_height_with_marks(const QFontMetrics& metrics) {
  return metrics.height() + 2 * marks_above_ascent(metrics);
}

} // namespace zov::gui
