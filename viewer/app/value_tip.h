#pragma once
// The value tip: a borderless pop-up beside the resting mouse with lines of text, each in its
// colour. It is not activated, hides itself after its display time, and hides on a mouse move
// or a left click on it (the first move after it appeared excepted), handing that move or
// click on to the chart below. A dialog that opens takes it away, and none shows while a modal
// window is open: it would cover the dialog.

#include <QColor>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace viewer {

/// Where the tip goes in its owner's client coordinates: the chart point less the scroll
/// offset, not negative, moved back so that a tip of the default size stays on the screen.
QPoint tip_position(QPoint chart_point, QPoint offset, QPoint owner_origin, QSize default_size, QSize screen);

class ValueTip final : public QWidget {
  Q_OBJECT

public:
  static constexpr QSize default_size{20, 10};

  ValueTip(QWidget* owner, int display_ms);

  void SetDisplayTime(int ms) { m_hide.setInterval(ms); }
  void SetOffset(QPoint offset) { m_offset = offset; }
  /// Shows lines at the chart point; nothing without lines or with a colour missing.
  void ShowTip(QPoint chart_point, const QStringList& lines, const std::vector<QColor>& colours);
  void Hide();
  const QStringList& lines() const { return m_lines; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void relay(QMouseEvent* event);

  QWidget* m_owner;
  QTimer m_hide;
  QPoint m_offset;
  QStringList m_lines;
  std::vector<QColor> m_colours;
  bool m_ignore_move = false;
};

} // namespace viewer
