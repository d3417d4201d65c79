/*
 * Keeps a dock widget's thickness for each docking direction and lets the user change it by
 * dragging a drawn edge. The inner Window forwards paint, size and mouse events to the bar. Qt's
 * dock signals and showEvent lead to follow_dock_side, which records the side, lays out edge and
 * client, and later asks the frame for the stored thickness. A drag runs through start_tracking,
 * move_tracker and stop_tracking, which stores the new thickness and applies it; resizes made with
 * Qt's own separator come back through remember_size. The flags m_tracking and m_applying_size
 * keep these two paths apart.
 */
#include "main/dockbar/c_sizing_bar.h"

#include "platform/gui/control_ids.h"
#include "platform/gui/main_frame.h"
#include "platform/gui/painter_canvas.h"
#include "platform/gui/qt_convert.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>

using namespace zov::gui;

namespace {
constexpr int StretchLength = 32767;
constexpr unsigned CommonControlBits = 0x4E; // no move, no resize, no parent align, no divider
} // namespace

// The bar's window: draws the edge and passes mouse and size events to the bar.
class c_sizing_bar::Window : public QWidget {
public:
  explicit Window(c_sizing_bar& bar) : m_bar(bar) {
    // Without tracking, Qt sends move events only while a button is down, and the sizing cursor
    // would not appear when the mouse merely passes over the edge.
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
  }

protected:
  QSize sizeHint() const override { return m_bar.sizeHint(); }
  void paintEvent(QPaintEvent*) override { m_bar.paint_edge(); }
  void resizeEvent(QResizeEvent*) override { m_bar.apply_nc_layout(); }
  void mousePressEvent(QMouseEvent* e) override { m_bar.window_mouse(e); }
  void mouseMoveEvent(QMouseEvent* e) override { m_bar.window_mouse(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { m_bar.window_mouse(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { m_bar.window_mouse(e); }

private:
  c_sizing_bar& m_bar;
};

c_sizing_bar::c_sizing_bar()
    : AccessibleParts(QAccessible::Window), m_window(new Window(*this)), m_client(new QWidget(m_window)) {
  m_client->setObjectName(QStringLiteral("client"));
  setWidget(m_window);
  auto* no_title = new QWidget(this);
  // An empty title widget replaces Qt's own title bar, so the bar shows no caption.
  no_title->setFixedSize(0, 0);
  setTitleBarWidget(no_title);
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  setMinimumSize(m_min_size.cx, m_min_size.cy);
  connect(this, &QDockWidget::dockLocationChanged, this, &c_sizing_bar::follow_dock_side);
  connect(this, &QDockWidget::topLevelChanged, this, &c_sizing_bar::follow_dock_side);
}

c_sizing_bar::~c_sizing_bar() {
  // Ends a running drag while m_window still exists, so that neither the mouse grab nor the
  // application-wide event filter outlives the bar.
  if (m_tracking)
    stop_tracking(false);
}

bool c_sizing_bar::create(QWidget* parent, Size size, unsigned id, unsigned style) {
  auto* frame = qobject_cast<QMainWindow*>(parent);
  if (!frame)
    return false;
  // Splits style in two: 0x50002000 gives the bar style 0x2000 and the window style 0x50000000 |
  // 0x4E = 0x5000004E.
  m_bar_style = style & cbrs::BarStyleMask;
  m_window_style = (style & ~cbrs::BarStyleMask) | CommonControlBits;
  m_horz_size = m_vert_size = m_float_size = size;
  set_control_id(this, int(id));
  // Makes the frame the parent, which dock_site relies on, but does not yet place the bar in a
  // dock area.
  setParent(frame);
  return true;
}

std::vector<AccessiblePart> c_sizing_bar::accessible_parts() const {
  if (m_border_rect.is_empty())
    return {};
  AccessiblePart edge;
  // The edge is kept in m_window's coordinates; adding that window's position turns them into the
  // dock widget's.
  edge.rect = to_qrect(m_border_rect).translated(m_window->pos());
  edge.role = QAccessible::Grip;
  edge.name = QString::fromStdString(m_edge_name);
  return {edge};
}

void c_sizing_bar::enable_docking(unsigned align) {
  Qt::DockWidgetAreas areas;
  if (align & cbrs::AlignLeft)
    areas |= Qt::LeftDockWidgetArea;
  if (align & cbrs::AlignTop)
    areas |= Qt::TopDockWidgetArea;
  if (align & cbrs::AlignRight)
    areas |= Qt::RightDockWidgetArea;
  if (align & cbrs::AlignBottom)
    areas |= Qt::BottomDockWidgetArea;
  setAllowedAreas(areas);
}

QWidget* c_sizing_bar::bar_window() const { return m_window; }

QMainWindow* c_sizing_bar::dock_site() const { return qobject_cast<QMainWindow*>(parentWidget()); }

bool c_sizing_bar::is_horizontal() const {
  return m_dock_side == dock_bar_ids::Top || m_dock_side == dock_bar_ids::Bottom;
}

bool c_sizing_bar::is_floating_bar() const {
  // Goes by the recorded side, not by Qt's isFloating(), so a bar that has not been docked yet
  // (side 0) counts as floating too.
  return m_dock_side != dock_bar_ids::Top && m_dock_side != dock_bar_ids::Bottom && m_dock_side != dock_bar_ids::Left &&
         m_dock_side != dock_bar_ids::Right;
}

Size c_sizing_bar::CalcFixedLayout(bool stretch, bool horizontal) const {
  const QMainWindow* site = dock_site();
  const QWidget* middle = site ? site->centralWidget() : nullptr;
  if (horizontal)
    return {stretch ? StretchLength : (site ? site->width() : 0) + 4, m_horz_size.cy};
  // The dock area is as high as the central widget; without one, the frame's height stands in. A
  // middle of 500 and a thickness of 300 give 300 × 504.
  const int dock_height = middle ? middle->height() : (site ? site->height() : 0);
  return {m_vert_size.cx, stretch ? StretchLength : dock_height + 4};
}

Size c_sizing_bar::CalcDynamicLayout(int length, unsigned mode) {
  // The first matching bit decides, so one call handles one request and the docking bits win over
  // the rest. Only Commit and LengthY change m_float_size; the last return merely proposes a size,
  // so a length of 30 gives the width 50 and stores nothing.
  if (mode & (lm::HorzDock | lm::VertDock))
    return CalcFixedLayout((mode & lm::Stretch) != 0, (mode & lm::Horz) != 0);
  if (mode & lm::MruWidth)
    return m_float_size;
  if (mode & lm::Commit) {
    m_float_size.cx = length;
    return m_float_size;
  }
  if (mode & lm::LengthY) {
    m_float_size.cy = std::max(length, m_min_size.cy);
    return m_float_size;
  }
  return {std::max(length, m_min_size.cx), m_float_size.cy};
}

c_sizing_bar::NcLayout c_sizing_bar::calc_nc_layout(unsigned side, Size window, int edge) {
  NcLayout nc;
  nc.client = {0, 0, window.cx, window.cy};
  nc.border = nc.client;
  // The edge is cut from the side facing the middle of the frame, and border_bits names the other
  // three. On Top, a 200 × 100 window with an edge of 6 gets a client from y 0 to 94 and an edge
  // from 94 to 100. An unknown side, 0 included, leaves the whole window to the client.
  switch (side) {
  case dock_bar_ids::Top:
    nc.client.bottom -= edge;
    nc.border.top = nc.border.bottom - edge;
    nc.border_bits = cbrs::BorderLeft | cbrs::BorderTop | cbrs::BorderRight;
    break;
  case dock_bar_ids::Left:
    nc.client.right -= edge;
    nc.border.left = nc.border.right - edge;
    nc.border_bits = cbrs::BorderLeft | cbrs::BorderTop | cbrs::BorderBottom;
    break;
  case dock_bar_ids::Right:
    nc.client.left += edge;
    nc.border.right = nc.border.left + edge;
    nc.border_bits = cbrs::BorderTop | cbrs::BorderRight | cbrs::BorderBottom;
    break;
  case dock_bar_ids::Bottom:
    nc.client.top += edge;
    nc.border.bottom = nc.border.top + edge;
    nc.border_bits = cbrs::BorderLeft | cbrs::BorderRight | cbrs::BorderBottom;
    break;
  default:
    nc.border = {};
    nc.border_bits = cbrs::BorderAny;
    break;
  }
  return nc;
}

void c_sizing_bar::follow_dock_side() {
  const QMainWindow* site = dock_site();
  const unsigned side = (isFloating() || !site) ? 0 : dock_bar_id(site->dockWidgetArea(this));
  // Skips the work when the edge is already laid out for this side. A floating bar has an empty
  // edge and therefore goes through the layout each time.
  if (side == m_dock_side && (m_bar_style & cbrs::BorderAny) != cbrs::BorderAny && !m_border_rect.is_empty())
    return;
  m_dock_side = side;
  apply_nc_layout();
  // Once the frame has laid out the dock, give the bar its own size on the new side.
  QTimer::singleShot(0, this, &c_sizing_bar::apply_docked_size);
}

void c_sizing_bar::apply_nc_layout() {
  const NcLayout nc = calc_nc_layout(m_dock_side, {m_window->width(), m_window->height()}, m_edge_width);
  m_border_rect = nc.border;
  m_bar_style = (m_bar_style & ~cbrs::BorderAny) | nc.border_bits;
  m_client->setGeometry(to_qrect(nc.client));
  // Called after the client has its new geometry, so an override can lay out its content against
  // the real size.
  on_client_size(nc.client.width(), nc.client.height());
  m_window->update();
}

void c_sizing_bar::on_client_size(int, int) {}

void c_sizing_bar::paint_edge() {
  if (m_border_rect.is_empty())
    return;
  // Qt lets a widget be painted only during its paint event, so this must be reached through
  // Window::paintEvent.
  QPainter painter(m_window);
  PainterCanvas canvas(painter);
  canvas.draw_3d_rect(m_border_rect, sys_color(sys_color_index::BtnHighlight), sys_color(sys_color_index::BtnShadow));
}

int c_sizing_bar::hit_test(Point p) const {
  return (!is_floating_bar() && m_border_rect.contains(p)) ? HtSize : HtClient;
}

Qt::CursorShape c_sizing_bar::cursor_at(Point p) const {
  if (hit_test(p) != HtSize || m_tracking)
    return Qt::ArrowCursor;
  return is_horizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

void c_sizing_bar::window_mouse(QMouseEvent* event) {
  const QPoint q = event->position().toPoint();
  const Point p{q.x(), q.y()};
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    if (event->button() != Qt::LeftButton || m_tracking)
      return;
    if (hit_test(p) == HtSize)
      start_tracking();
    else if (!is_floating_bar())
      on_client_button_down(p);
    return;
  case QEvent::MouseMove:
    // While a drag runs, moves shift the tracker; otherwise they only choose the cursor.
    if (m_tracking && !is_floating_bar())
      move_tracker(p);
    else
      m_window->setCursor(cursor_at(p));
    return;
  case QEvent::MouseButtonRelease:
    if (m_tracking && event->button() == Qt::LeftButton)
      stop_tracking(true);
    return;
  case QEvent::MouseButtonDblClick:
    if (event->button() == Qt::LeftButton && hit_test(p) != HtSize)
      on_client_double_click();
    return;
  default:
    return;
  }
}

void c_sizing_bar::on_client_double_click() {
  // Does nothing when no side is recorded and Qt does not call the bar floating either, as before
  // its first docking.
  if (!is_floating_bar() || isFloating())
    setFloating(!isFloating());
}

void c_sizing_bar::start_tracking() {
  QMainWindow* site = dock_site();
  if (!site)
    return;
  // The grab brings moves and the release here even when the mouse leaves the window.
  m_window->grabMouse();
  m_window->repaint();
  // The start is the edge's centre, not the point clicked, because move_tracker centres the
  // tracker on the mouse and stop_tracking compares centres. Shortening the tracker below shifts
  // only its vertical centre, which does not count for a bar at the left or right.
  m_tracking_start = m_border_rect.center();
  m_tracking = true;
  m_tracker_rect = m_border_rect;
  if (!is_horizontal())
    m_tracker_rect.bottom -= 4;
  m_tracker = new QRubberBand(QRubberBand::Line, site);
  // Losing the mouse to another window (a message box, another application) cancels.
  qApp->installEventFilter(this);
  draw_tracker();
}

void c_sizing_bar::move_tracker(Point p) {
  // If something else has taken the mouse, the release may never arrive, so the drag is cancelled
  // here.
  if (QWidget::mouseGrabber() != m_window) {
    stop_tracking(false);
    return;
  }
  const Point c = m_tracker_rect.center();
  const int dx = is_horizontal() ? 0 : p.x - c.x;
  const int dy = is_horizontal() ? p.y - c.y : 0;
  if (dx == 0 && dy == 0)
    return;
  m_tracker_rect.offset(dx, dy);
  draw_tracker();
}

void c_sizing_bar::draw_tracker() {
  QMainWindow* site = dock_site();
  if (!m_tracker || !site)
    return;
  Rect r = m_tracker_rect;
  // The rubber band is a child of the frame, so the tracker's window coordinates must be shifted
  // into the frame's.
  const QPoint origin = m_window->mapTo(site, QPoint(0, 0));
  r.offset(origin.x(), origin.y());
  r.deflate(1);
  m_tracker->setGeometry(to_qrect(r));
  m_tracker->show();
}

void c_sizing_bar::stop_tracking(bool accept) {
  // Clean-up comes first and runs for accepted and cancelled drags alike; a cancelled one leaves
  // the stored sizes untouched.
  qApp->removeEventFilter(this);
  delete m_tracker.data();
  m_tracking = false;
  if (QWidget::mouseGrabber() == m_window)
    m_window->releaseMouse();
  if (!accept)
    return;
  const QMainWindow* site = dock_site();
  const bool horizontal = is_horizontal();
  int size = horizontal ? m_horz_size.cy : m_vert_size.cx;
  const int maximum = size + (site ? (horizontal ? site->height() : site->width()) : 0);
  const int minimum = horizontal ? m_min_size.cy : m_min_size.cx;
  const Point c = m_tracker_rect.center();
  const Point s = m_tracking_start;
  // Moving away from the docked side enlarges the bar, hence the opposite signs. On Left, a
  // thickness of 300 and an edge centre moved from x 297 to 350 give 353.
  switch (m_dock_side) {
  case dock_bar_ids::Top: size += c.y - s.y; break;
  case dock_bar_ids::Bottom: size += s.y - c.y; break;
  case dock_bar_ids::Left: size += c.x - s.x; break;
  case dock_bar_ids::Right: size += s.x - c.x; break;
  default: break;
  }
  // The minimum is applied last, so it wins if the limits ever cross.
  size = std::max(minimum, std::min(maximum, size));
  (horizontal ? m_horz_size.cy : m_vert_size.cx) = size;
  apply_docked_size();
}

void c_sizing_bar::apply_docked_size() {
  QMainWindow* site = dock_site();
  if (!site || is_floating_bar())
    return;
  // Resizes that arrive during resizeDocks are the frame's answer, which may differ from the
  // request; the flag keeps remember_size from storing them as the user's wish.
  m_applying_size = true;
  if (is_horizontal())
    site->resizeDocks({this}, {m_horz_size.cy}, Qt::Vertical);
  else
    site->resizeDocks({this}, {m_vert_size.cx}, Qt::Horizontal);
  m_applying_size = false;
}

bool c_sizing_bar::eventFilter(QObject* watched, QEvent* event) {
  if (m_tracking) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole application, so the bar's own window and the tracker
    // are left out. The event is then passed on, not swallowed.
    const bool other_window_shows = event->type() == QEvent::Show && widget && widget->isWindow() &&
                                    widget != window() && widget != m_tracker;
    const bool deactivated = event->type() == QEvent::WindowDeactivate && widget == window();
    if (other_window_shows || deactivated)
      stop_tracking(false);
  }
  return QDockWidget::eventFilter(watched, event);
}

void c_sizing_bar::remember_size() {
  // Only a resize the user makes (dragging the frame's separator or a floating bar's border)
  // changes the bar's sizes; the frame's own layout passes do not.
  if (m_applying_size || m_tracking || !(QApplication::mouseButtons() & Qt::LeftButton))
    return;
  if (is_floating_bar()) {
    // Two calls are needed, because CalcDynamicLayout returns after Commit and would not look at
    // LengthY.
    CalcDynamicLayout(width(), lm::Commit);
    CalcDynamicLayout(height(), lm::LengthY);
  } else if (is_horizontal()) {
    // Only the thickness is kept; the length along the frame follows from the layout.
    m_horz_size.cy = height();
  } else {
    m_vert_size.cx = width();
  }
}

void c_sizing_bar::resizeEvent(QResizeEvent* event) {
  QDockWidget::resizeEvent(event);
  if (isVisible())
    remember_size();
}

void c_sizing_bar::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  follow_dock_side();
}

void c_sizing_bar::closeEvent(QCloseEvent* event) {
  const QWidget* frame = parentWidget();
  // The constructor grants no closable feature, so by default a close is refused until the frame
  // is hidden.
  if (!(features() & QDockWidget::DockWidgetClosable) && frame && frame->isVisible()) {
    event->ignore();
    return;
  }
  QDockWidget::closeEvent(event);
}

QSize c_sizing_bar::sizeHint() const {
  if (is_floating_bar())
    return {m_float_size.cx, m_float_size.cy};
  const Size fixed = CalcFixedLayout(false, is_horizontal());
  return {fixed.cx, fixed.cy};
}
