/*
 * A progress bar whose moves are clamped to its range and answer the value held before them;
 * offset_pos goes through set_pos, while step_it wraps.
 */
#include "platform/gui/progress_ctrl.h"

#include <algorithm>
#include <cstdint>

namespace zov::gui {

ProgressCtrl::ProgressCtrl(QWidget* parent, bool smooth) : QProgressBar(parent), m_smooth(smooth) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  if (!smooth)
    setStyleSheet(QStringLiteral("QProgressBar::chunk { width: 8px; margin: 1px; }"));
}

void ProgressCtrl::set_range(int lower, int upper) {
  // The casts keep the low 16 bits, so 40000 becomes -25536; an upper bound below the lower one
  // collapses the range to the lower.
  const int lo = std::int16_t(lower);
  const int hi = std::int16_t(upper);
  setRange(lo, std::max(lo, hi));
  if (value() < minimum()) // Qt resets a value outside the new range
    setValue(minimum());
}

int ProgressCtrl::set_pos(int pos) {
  const int old = value();
  setValue(std::clamp(pos, minimum(), maximum()));
  return old;
}

int ProgressCtrl::offset_pos(int delta) { return set_pos(value() + delta); }

int ProgressCtrl::set_step(int step) { return std::exchange(m_step, step); }

int ProgressCtrl::step_it() {
  const int old = value();
  // In 0..100, 95 plus 10 gives 105 and wraps to 5; the clamp catches steps longer than the range
  // and negative ones.
  int next = old + m_step;
  if (next > maximum())
    next = minimum() + (next - maximum());
  setValue(std::clamp(next, minimum(), maximum()));
  return old;
}

} // namespace zov::gui
