/*
 * Stores and restores the size of a view's frame, counted with its decorations in both directions,
 * and does nothing without a view, frame or key.
 */
#include "plugin/views/c_window_placement.h"

#include "platform/gui/frame_window.h"
#include "platform/gui/view.h"
#include "plugin/core/c_window_sizes.h"

#include <optional>

namespace {

QWidget* frame_of(const zov::gui::View* view) {
  zov::gui::FrameWindow* frame = view ? view->parent_frame() : nullptr;
  return frame ? frame->frame_widget() : nullptr;
}

} // namespace

void save_frame_size(const zov::gui::View* view, const char* key) {
  QWidget* frame = frame_of(view);
  if (!frame || !key)
    return;
  const QSize outer = frame->frameGeometry().size();
  write_window_size(key, {outer.width(), outer.height()});
}

// The stored size is the outer one; what the frame's decorations take is left to the rest.
int restore_window_placement(const zov::gui::View* view, const char* key) {
  QWidget* frame = frame_of(view);
  if (!frame || !key)
    return 0;
  const std::optional<c_window_size> size = read_window_size(key);
  if (!size)
    return 0;
  // QWidget::resize takes the size without decorations. For a stored 400 by 300 and decorations of
  // 16 by 39, the frame is resized to 384 by 261.
  const QSize decorations = frame->frameGeometry().size() - frame->geometry().size();
  frame->resize(QSize(size->width, size->height) - decorations);
  return 1;
}
