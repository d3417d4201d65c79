#pragma once
// c_anim_icon: the main window's icon while measured values are read continuously: the
// frames of a picture strip (16 pixels each) in turn, and the rest icon (126) again when
// stopped.

#include <QIcon>
#include <QPointer>

#include <vector>

class QWidget;

class c_anim_icon {
public:
  c_anim_icon() = default;

  // Cuts count frames from bitmap bitmap_id (mask colour transparent) for window and loads
  // the rest icon. false for a count of 0 or less, or when the picture is missing.
  bool create(QWidget* window, int bitmap_id, int count, QColor mask);
  // The window shows the next frame (after the last, the first).
  void next_frame();
  // The window shows the rest icon.
  void stop();

  int frame_count() const { return m_count; }
  int current_frame() const { return m_current; }
  const QIcon& rest_icon() const { return m_rest; }

private:
  std::vector<QIcon> m_frames;
  int m_count = -99;
  int m_current = -1;
  QIcon m_rest;
  QPointer<QWidget> m_window;
};
