/*
 * Fills a main frame with one view, keeping no pointer to it besides the frame's central widget.
 */
#include "platform/gui/sdi_frame.h"

#include "platform/gui/view.h"

namespace zov::gui {

SdiFrame::SdiFrame(QWidget* parent) : MainFrame(parent) {}

SdiFrame::~SdiFrame() = default;

void SdiFrame::set_view(View* view) {
  setCentralWidget(view);
  set_active_view(view, false);
}

View* SdiFrame::view() const { return qobject_cast<View*>(centralWidget()); }

} // namespace zov::gui
