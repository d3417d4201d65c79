#pragma once
// A progress control with the system's operations: positions clamped to a range, a step, and
// answers that give the previous position or step. Stepping past the upper end starts again
// at the lower end.

#include <QProgressBar>

namespace zov::gui {

class ProgressCtrl : public QProgressBar {
  Q_OBJECT

public:
  /// smooth: a continuous bar; otherwise the bar is drawn in blocks.
  explicit ProgressCtrl(QWidget* parent = nullptr, bool smooth = false);

  bool is_smooth() const { return m_smooth; }
  /// Sets the range (each bound 16 bits, as the system's control takes it).
  void set_range(int lower, int upper);
  int set_pos(int pos);
  int offset_pos(int delta);
  int set_step(int step);
  int step_it();
  int pos() const { return value(); }
  int step() const { return m_step; }

private:
  bool m_smooth;
  int m_step = 10;
};

} // namespace zov::gui
