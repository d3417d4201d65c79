/*
 * Carries a view through building its layout, first showing, activation, saving and resizing. The
 * constructor only stores the key and the timer; on_initial_update does what depends on the
 * derived class, through set_captions, insert_columns and settings_key. Sizing the frame has two
 * stages: widen_frame_to_columns makes room for the list, then fit_frame_into_workspace pulls the
 * result inside the workspace. Both leave a maximized or minimized frame alone, and both do
 * nothing for a view outside a QMdiArea.
 */
#include "plugin/views/c_form_view.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/boundary_guard.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/views/c_window_placement.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/views/view_keys.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Climbs the whole chain of parents, as the view need not be a direct child of its MDI frame. Null
// means the view stands outside a workspace, which callers must check.
QMdiSubWindow* workspace_frame(const QWidget* view) {
  for (QWidget* parent = view->parentWidget(); parent; parent = parent->parentWidget())
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parent))
      return frame;
  return nullptr;
}

} // namespace

c_form_view::c_form_view(std::string_view key, view_timer timer)
    : m_key(key), m_timer(timer), m_timers([this](unsigned id) { run_timer(id); }) {}

c_form_view::~c_form_view() { release_active_view(this); }

QVBoxLayout* c_form_view::layout_below_mode_banners(bool margins) {
  auto* outer = new QVBoxLayout(this);
  // The outer layout has no margins, so the banners reach the view's edges; only the inner layout
  // gets the style's margins.
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  m_banners = std::make_unique<c_mode_banners>(this, *outer);
  auto* below = new QVBoxLayout;
  if (margins) {
    const QStyle* look = style();
    below->setContentsMargins(look->pixelMetric(QStyle::PM_LayoutLeftMargin), look->pixelMetric(QStyle::PM_LayoutTopMargin),
                              look->pixelMetric(QStyle::PM_LayoutRightMargin),
                              look->pixelMetric(QStyle::PM_LayoutBottomMargin));
  }
  outer->addLayout(below, 1);
  return below;
}

std::string c_form_view::settings_key() const { return view_settings_key(m_key); }

void c_form_view::on_initial_update() {
  const c_res_scope resources;
  View::on_initial_update();
  if (m_banners)
    m_banners->show_for(plugin_state().offline);
  set_captions();
  const std::string key = settings_key();
  // The columns must exist before their stored widths can be put back.
  if (m_list) {
    insert_columns(*m_list);
    if (!key.empty())
      m_list->restore_column_widths(key.c_str());
  }
  // Only an answer of 1 counts as a restored size; widen_frame_to_columns then keeps the width the
  // user left.
  if (!key.empty())
    m_size_stored = restore_window_placement(this, key.c_str()) == 1;
  // The workspace sized the frame when it took it in, before the list had its columns.
  widen_frame_to_columns();
  if (m_timer.id != 0)
    m_timer_id = m_timers.set(m_timer.id, m_timer.period_ms);
}

void c_form_view::on_activate_view(bool activate, View* activated, View* deactivated) {
  if (activate)
    set_active_view(this);
  else
    release_active_view(this);
  View::on_activate_view(activate, activated, deactivated);
}

void c_form_view::save_settings() {
  const std::string key = settings_key();
  if (key.empty())
    return;
  if (m_list)
    m_list->store_column_widths(key.c_str());
  save_frame_size(this, key.c_str());
}

// The framework's timers call in from outside the plug-in: nothing may leave the handler.
void c_form_view::run_timer(unsigned id) {
  zov::guard_boundary("view timer", [&] {
    const c_res_scope resources;
    on_timer(id);
  });
}

void c_form_view::add_flex_constraint(QWidget* control, flex_constraint constraint) {
  if (control)
    m_flex.push_back({control, zov::gui::to_rect(control->geometry()), size(), constraint});
}

void c_form_view::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  for (const flex_control& flex : m_flex) {
    // The QPointer turns null when the control is destroyed; its entry stays in m_flex and is
    // passed over.
    if (!flex.control)
      continue;
    // The change is counted from the form's size when the control was added, not from the last
    // resize. A form that was 400 wide and is now 460 gives 60, however many steps lay between, so
    // rounding cannot add up.
    const QSize change = event->size() - flex.form_start;
    flex.control->setGeometry(zov::gui::to_qrect(flex_geometry(flex.start, flex.constraint, {change.width(), change.height()})));
  }
}

QSize c_form_view::within_workspace(QSize size) const {
  const QMdiSubWindow* frame = workspace_frame(this);
  const QMdiArea* area = frame ? frame->mdiArea() : nullptr;
  if (!area)
    return size;
  // A frame of 420 x 330 around contents of 400 x 300 has decorations of 20 x 30; a viewport of
  // 800 x 600 then leaves the view 780 x 570.
  const QSize decorations = frame->size() - frame->contentsRect().size();
  return size.boundedTo(area->viewport()->size() - decorations);
}

QSize c_form_view::sizeHint() const {
  QSize hint = View::sizeHint();
  if (m_list) {
    // The difference is added to the hint, so what surrounds the list stays counted. Columns of
    // 500, a frame of 1 on both sides and a scroll bar of 16 make 518; with a list hint of 256 the
    // view's hint grows by 262.
    const int columns =
        m_list->header()->length() + 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
    hint.rwidth() += std::max(0, columns - m_list->sizeHint().width());
  }
  return within_workspace(hint);
}

void c_form_view::widen_frame_to_columns() {
  QMdiSubWindow* frame = workspace_frame(this);
  if (!frame || m_size_stored || frame->isMaximized() || frame->isMinimized())
    return;
  // The frame's decorations plus the view's hint. The frame is only ever widened here; a wider one
  // stays as it is.
  const int wanted = frame->width() - frame->contentsRect().width() + sizeHint().width();
  if (wanted <= frame->width())
    return;
  frame->resize(wanted, frame->height());
  fit_frame_into_workspace();
}

void c_form_view::showEvent(QShowEvent* event) {
  View::showEvent(event);
  if (m_shown)
    return;
  // Show events come again whenever the view is shown, so the flag lets only the first one queue
  // the fit. With the view as its context, the queued call is dropped if the view is destroyed
  // first.
  m_shown = true;
  // The workspace places a new frame when it shows it; the fit follows that placing.
  QTimer::singleShot(0, this, [this] { fit_frame_into_workspace(); });
}

// A frame larger than the workspace, or reaching past its edge, is made smaller and moved in.
void c_form_view::fit_frame_into_workspace() {
  QMdiSubWindow* frame = workspace_frame(this);
  const QMdiArea* area = frame ? frame->mdiArea() : nullptr;
  if (!area || frame->isMaximized() || frame->isMinimized())
    return;
  const QSize room = area->viewport()->size();
  const QRect placed = frame->geometry();
  // Bounding the size first keeps the upper limits below from becoming negative, which std::clamp
  // does not allow.
  const QSize size = placed.size().boundedTo(room);
  // In a workspace 800 wide, a frame 300 wide at left 600 has the limit 500 and moves there; one
  // at -50 moves to 0.
  const int left = std::clamp(placed.left(), 0, room.width() - size.width());
  const int top = std::clamp(placed.top(), 0, room.height() - size.height());
  if (QRect(left, top, size.width(), size.height()) != placed)
    frame->setGeometry(left, top, size.width(), size.height());
}
