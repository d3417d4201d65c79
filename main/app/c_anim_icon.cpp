/*
 * Animates a window's icon from one picture strip; next_frame and stop do nothing until create has
 * cut the frames.
 */
#include "main/app/c_anim_icon.h"

#include "main/app/halvane_ids.h"
#include "main/app/halvane_pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QWidget>

bool c_anim_icon::create(QWidget* window, int bitmap_id, int count, QColor mask) {
  if (count <= 0)
    return false;
  m_count = count;
  m_window = window;
  const QImage strip = halvane_pictures::load(bitmap_id);
  if (strip.isNull())
    return false;
  for (int i = 0; i < count; ++i) {
    // Frame 2, for example, is x 32 to 47 over the strip's full height.
    QPixmap frame = QPixmap::fromImage(strip.copy(16 * i, 0, 16, strip.height()));
    frame.setMask(frame.createMaskFromColor(mask));
    m_frames.emplace_back(frame);
  }
  m_rest = QIcon(QPixmap::fromImage(halvane_pictures::load(halvane::res::MainFrame)));
  return true;
}

void c_anim_icon::next_frame() {
  if (m_frames.empty())
    return;
  // From the initial -1 the first call gives frame 0; with 4 frames, 3 gives (3 + 1) % 4 = 0.
  m_current = (m_current + 1) % int(m_frames.size());
  if (m_window)
    m_window->setWindowIcon(m_frames[std::size_t(m_current)]);
}

void c_anim_icon::stop() {
  if (m_frames.empty())
    return;
  // The QPointer is null once the window has been destroyed.
  if (m_window)
    m_window->setWindowIcon(m_rest);
}
