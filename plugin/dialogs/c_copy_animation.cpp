/*
 * Cuts the frames out of one wide artwork when the label is built, so that running the animation
 * only swaps finished pixmaps. The start call sets the direction and the timer, whose every tick
 * moves the frame index on by one step, round the ring. Both start and stop go back to frame 0.
 */
#include "plugin/dialogs/c_copy_animation.h"

#include "platform/gui/svg_picture.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/dialog_texts.h"

namespace {

constexpr int Size = 40;

} // namespace

// Adding Frames before the remainder keeps the index from going negative: from frame 0 with step
// -1 it is (0 - 1 + 8) % 8 = 7.
c_copy_animation::c_copy_animation(QWidget* parent)
    : QLabel(parent), m_timers([this](unsigned) { show_frame((m_frame + m_step + Frames) % Frames); }) {
  // The frames lie side by side in the artwork, so frame 3 is the square that begins at x = 120.
  for (int frame = 0; frame < Frames; ++frame)
    m_pictures.push_back(zov::draw_svg(dialog_pictures::artwork("copy_animation.svg"), {Size, Size},
                                       QRectF(frame * Size, 0, Size, Size)));
  setAlignment(Qt::AlignCenter);
  setMinimumSize(Size, Size);
  setAccessibleName(zov::gui::text(plugin_ids::text::CopyAnimationName));
  show_frame(0);
}

void c_copy_animation::start(bool loading) {
  m_step = loading ? -1 : 1;
  show_frame(0);
  m_timers.set(FrameTimer, FrameTime);
}

void c_copy_animation::stop() {
  m_timers.kill(FrameTimer);
  show_frame(0);
}

void c_copy_animation::show_frame(int frame) {
  m_frame = frame;
  setPixmap(m_pictures[std::size_t(frame)]);
}
