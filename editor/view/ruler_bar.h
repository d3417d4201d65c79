#pragma once
// A ruler beside the drawing view: ticks every 5 page units, longer every 10, numbered every
// 20, following the view's zoom and scrolling.

#include <QWidget>

namespace pentrix {

class CZOV_PlonderView;

class RulerBar final : public QWidget {
  Q_OBJECT

public:
  static constexpr int thickness = 18;
  RulerBar(CZOV_PlonderView& view, Qt::Orientation orientation, QWidget* parent = nullptr);
  Qt::Orientation orientation() const { return m_orientation; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CZOV_PlonderView& m_view;
  Qt::Orientation m_orientation;
};

} // namespace pentrix
