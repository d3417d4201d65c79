#pragma once
// c_copy_animation: the running picture the copy and panel picture dialogs show while a copy
// runs: a ring of dots (copy_animation.svg), of which one is lit and moves on every frame (clockwise
// while saving to the PC, anticlockwise while loading into the relay). Stopped, it shows its
// first frame. Its frames come from its own timer, which tests fire by hand.

#include "platform/gui/window_timers.h"

#include <QLabel>
#include <QPixmap>

#include <vector>

class c_copy_animation final : public QLabel {
  Q_OBJECT

public:
  static constexpr unsigned FrameTimer = 1;
  static constexpr unsigned FrameTime = 100; // ms
  static constexpr int Frames = 8;

  explicit c_copy_animation(QWidget* parent = nullptr);

  void start(bool loading);
  void stop();
  bool running() const { return m_timers.running(FrameTimer); }
  int frame() const { return m_frame; }
  zov::gui::WindowTimers& timers() { return m_timers; }

private:
  void show_frame(int frame);

  std::vector<QPixmap> m_pictures; // one a frame
  int m_frame = 0;
  int m_step = 1;
  zov::gui::WindowTimers m_timers;
};
