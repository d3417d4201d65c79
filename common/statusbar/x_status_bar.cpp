/*
 * Draws the bar's panes from their settings and keeps sizes, animation and accessibility in line
 * with them. Setters go through change(), which alters the pane, widens it if needed and asks for
 * a repaint; paint then walks the panes and hands each to the drawing method for its kind.
 * Animation is a loop: paint starts the timer while a pane's mode asks for it, each tick requests
 * another paint, and drawing a scrolling pane moves its offset one step. SetIndicators has to run
 * before the setters have an effect, because it creates the pane settings.
 */
#include "common/statusbar/x_status_bar.h"

#include "platform/core/ui_port.h"
#include "platform/gui/canvas.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/key_state.h"
#include "platform/gui/progress_ctrl.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/resource_chain.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>

using namespace zov::gui;

XStatusBar* XStatusBar::aktBar = nullptr;

namespace {

// The system's mouse message numbers and key flags.
namespace wm {
constexpr unsigned MouseMove = 0x200;
constexpr unsigned LButtonDown = 0x201;
constexpr unsigned RButtonDown = 0x204;
constexpr unsigned MButtonDown = 0x207;
// Up = Down + 1, double-click = Down + 2.
} // namespace wm

// Builds the flag word bit by bit: the left button held together with Shift gives 0x01 + 0x04 =
// 0x05. On a release Qt no longer counts the released button among buttons(), so its bit is clear.
unsigned key_flags(const QMouseEvent* e) {
  unsigned flags = 0;
  flags |= (e->buttons() & Qt::LeftButton) ? 0x01 : 0;
  flags |= (e->buttons() & Qt::RightButton) ? 0x02 : 0;
  flags |= (e->modifiers() & Qt::ShiftModifier) ? 0x04 : 0;
  flags |= (e->modifiers() & Qt::ControlModifier) ? 0x08 : 0;
  flags |= (e->buttons() & Qt::MiddleButton) ? 0x10 : 0;
  return flags;
}

unsigned down_message(Qt::MouseButton button) {
  switch (button) {
  case Qt::LeftButton: return wm::LButtonDown;
  case Qt::RightButton: return wm::RButtonDown;
  case Qt::MiddleButton: return wm::MButtonDown;
  // Zero marks a button without a message number; forward_mouse drops such events.
  default: return 0;
  }
}

// Answers nothing both for a name that is not found and for data that Qt cannot decode, so the
// caller has one failure to handle. Nothing is cached here: each paint of a bitmap pane looks up
// and decodes the image again.
std::optional<QImage> load_bitmap(const std::string& name) {
  std::optional<std::string> data = ResourceChain::find_bitmap(name);
  if (!data)
    return std::nullopt;
  QImage image = QImage::fromData(reinterpret_cast<const uchar*>(data->data()), int(data->size()));
  if (image.isNull())
    return std::nullopt;
  return image;
}

} // namespace

StatusBarMouseEvent::StatusBarMouseEvent(unsigned message, unsigned key_flags, int x, int y)
    : QEvent(event_type()), m_message(message), m_key_flags(key_flags), m_x(x), m_y(y) {}

QEvent::Type StatusBarMouseEvent::event_type() {
  // Registered once, on first use; a second registration would yield a different number, and
  // receivers comparing against event_type() would miss events.
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

XStatusBar::XStatusBar()
    : AccessibleParts(QAccessible::StatusBar), m_timers([this](unsigned id) { on_timer(id); }) {
  aktBar = this;
  setMouseTracking(true); // every move is forwarded, as the system does
}

XStatusBar::~XStatusBar() {
  // Timers go first, so that no tick finds the panes already cleared. Clearing m_panes then
  // deletes the progress controls while the bar, their usual parent, still exists.
  m_timers.kill_all();
  m_animation_timer = 0;
  m_backups.clear();
  m_panes.clear();
  if (aktBar == this)
    aktBar = nullptr; // a late text or progress change must not reach this bar
}

bool XStatusBar::CreateStatusBar(QWidget* parent, const unsigned* ids, int count, unsigned style) {
  // Stored even when parent is null; the pointer is guarded, so forwarding stops by itself once
  // the parent is destroyed.
  m_message_target = parent;
  bool created = parent != nullptr;
  if (created) {
    if (auto* frame = qobject_cast<QMainWindow*>(parent))
      frame->setStatusBar(this);
    else
      setParent(parent);
    set_control_id(this, int(StatusBarId));
    show();
    created = SetIndicators(ids, count);
  }
  if (!created) {
    zov::message_box("Unable to create Statusbar.", "", zov::mb::Ok);
    return false;
  }
  SetStyle(0, style);
  return true;
}

bool XStatusBar::SetIndicators(const unsigned* ids, int count) {
  const bool ok = set_indicators(ids, count);
  // Replaces all pane settings with defaults, so colours, texts and modes set before a second call
  // are lost. A negative pane count is treated as zero.
  m_panes.assign(std::size_t(std::max(0, pane_count())), XPaneInfo());
  for (int pane = 0; pane < int(m_panes.size()); ++pane)
    fit_text(pane);
  update();
  return ok;
}

void XStatusBar::fit_text(int pane) {
  const XPaneInfo& p = m_panes[pane];
  const int kind = p.GetMode() & pane_mode::KindMask;
  // The message pane (a separator's, or the stretching one) takes the room that is left instead.
  const bool message_pane = pane_id(pane) == SeparatorId || (pane_style(pane) & sbps::Stretch);
  if ((kind != pane_mode::Text && kind != pane_mode::Number) || p.IsHScroll() || message_pane)
    return;
  const QFontMetrics metrics(to_qfont(p.GetFont()));
  int widest = 0;
  for (const std::string& text : {p.GetText(true), p.GetText(false), pane_text(pane)})
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
  // Only ever widens: with texts 40, 80 and 65 wide, a 60 wide pane grows to 80, and a 100 wide
  // one stays at 100.
  if (widest > pane_width(pane))
    set_pane_width(pane, widest);
}

XPaneInfo& XStatusBar::_XPI(int pane) {
  if (valid(pane))
    return m_panes[pane];
  // Reset on each call, so that what one caller wrote to the scratch object does not show up for
  // the next.
  m_scratch = XPaneInfo();
  return m_scratch;
}

const XPaneInfo& XStatusBar::info(int pane) const { return valid(pane) ? m_panes[pane] : m_default; }

void XStatusBar::EnablePane(int pane, bool on) { SetStyle(pane, on ? 0 : sbps::Disabled); }

void XStatusBar::CheckKey(int pane, int virtualKey) { EnablePane(pane, key_toggle_state(virtualKey)); }

void XStatusBar::SavePane(int pane) {
  // The first copy wins: a second save before the restore would otherwise replace the original
  // settings with temporary ones.
  if (valid(pane) && !m_backups.count(pane))
    m_backups.emplace(pane, m_panes[pane]);
}

void XStatusBar::RestorePane(int pane) {
  auto it = m_backups.find(pane);
  if (it != m_backups.end() && valid(pane)) {
    // The assignment destroys the pane's current progress control; if the restored mode has the
    // progress bit, the next paint creates a fresh one.
    m_panes[pane] = it->second;
    m_backups.erase(it);
  }
  update();
  notify_part_changed(this, pane);
}

int XStatusBar::GetPaneAtPosition(Point& point) {
  if (auto* dialog = qobject_cast<QDialog*>(m_message_target.data())) {
    // mapFrom needs the dialog to be an ancestor of the bar, which CreateStatusBar sees to by
    // making it the parent. The caller's point stays converted even when no pane is hit.
    const QPoint p = mapFrom(dialog, QPoint(point.x, point.y));
    point = {p.x(), p.y()};
  }
  for (int i = 0; i < pane_count(); ++i)
    if (item_rect(i).contains(point))
      return i;
  return -1;
}

void XStatusBar::paint(Canvas& canvas) {
  canvas.fill_rect({0, 0, width(), height()}, sys_color(sys_color_index::BtnFace));
  bool animate = false;
  for (int i = 0; i < int(m_panes.size()); ++i) {
    XPaneInfo& pane = m_panes[i];
    Rect rect = item_rect(i);
    const unsigned style = pane_style(i);
    draw_pane_border(canvas, rect, style);
    // Set for each pane before its drawing method runs; draw_text_pane and draw_bitmap_pane read
    // it to choose between the on and off settings.
    m_drawing_on = !(style & sbps::Disabled);
    rect.deflate(1);
    canvas.fill_rect(rect, pane.GetBkColor(m_drawing_on));
    // Keeps scrolled text and tiles, which are drawn past the pane's edges, out of the
    // neighbouring panes.
    canvas.set_clip(rect);
    switch (pane.GetMode() & pane_mode::KindMask) {
    case pane_mode::Text:
    case pane_mode::Number: draw_text_pane(canvas, pane, rect, text_shown(i)); break;
    case pane_mode::Bitmap: draw_bitmap_pane(canvas, pane, rect); break;
    case pane_mode::Progress: place_progress(pane, rect); break;
    default: break;
    }
    animate |= (pane.GetMode() & pane_mode::AnimationMask) != 0;
    canvas.clear_clip();
  }
  // Decided after the loop, since one animated pane is enough to keep the timer and only a full
  // pass shows that there is none.
  update_animation_timer(animate);
  if (!window()->isMaximized())
    draw_size_grip(canvas);
}

// Only an empty text falls back to the framework's. A single space counts as the pane's own text
// and so shows a blank pane.
std::string XStatusBar::text_shown(int pane) const {
  const std::string own = info(pane).GetText(!(pane_style(pane) & sbps::Disabled));
  return own.empty() ? pane_text(pane) : own;
}

void XStatusBar::draw_text_pane(Canvas& canvas, XPaneInfo& pane, Rect rect, std::string text) {
  if (text.empty())
    return;
  canvas.set_font(pane.GetFont());
  canvas.set_bk_mode(BkMode::Transparent);
  canvas.set_text_color(pane.GetFgColor(m_drawing_on));
  const int mode = pane.GetMode();
  unsigned flags = unsigned(mode & pane_mode::LayoutMask);
  // Centring or right alignment would work against the moving left edge: with the right edge
  // fixed, centred text would travel only half the offset.
  if (pane.IsHScroll())
    flags &= ~(dt::Center | dt::Right);
  const bool h = pane.IsHScroll();
  const bool v = pane.IsVScroll();
  auto draw = [&](Rect r) { canvas.draw_text(text, r, flags); };
  if (!(mode & pane_mode::Repeat)) {
    const Size size = canvas.text_extent(text);
    // Measured before HScroll and VScroll move the rectangle's edges. In a pane 100 wide, text 60
    // wide scrolls until offset 60, where it has just left on the left side; the offset then
    // restarts at -100 and the text enters from the right edge.
    const int w = rect.width();
    const int ht = rect.height();
    if (h)
      pane.HScroll(rect, size.cx, -w);
    if (v)
      pane.VScroll(rect, size.cy, -ht);
    draw(rect);
    return;
  }
  // The two spaces separate neighbouring copies and count towards the tile width. Restarting at 1
  // is seamless: for a tile 80 wide, offset 81 would look the same as offset 1.
  text += "  ";
  const Size size = canvas.text_extent(text);
  if (h)
    pane.HScroll(rect, size.cx, 1);
  if (v)
    pane.VScroll(rect, size.cy, 1);
  // At least 1, as a zero step would keep the loops below from ending.
  const int cx = std::max(1, size.cx);
  const int cy = std::max(1, size.cy);
  // Takes the rectangle by value, so that each column starts again at the same top.
  auto rows = [&](Rect col) {
    for (; col.top <= col.bottom; col.top += cy)
      draw(col);
  };
  if (h && v) {
    for (; rect.left <= rect.right; rect.left += cx)
      rows(rect);
  } else if (h) {
    for (; rect.left <= rect.right; rect.left += cx)
      draw(rect);
  } else if (v) {
    rows(rect);
  } else {
    // Text that repeats without scrolling is drawn once, unlike a bitmap, which then fills the
    // pane with tiles.
    draw(rect);
  }
}

std::vector<AccessiblePart> XStatusBar::accessible_parts() const {
  std::vector<AccessiblePart> parts;
  for (int i = 0; i < int(m_panes.size()); ++i) {
    const XPaneInfo& pane = m_panes[i];
    AccessiblePart part;
    part.rect = to_qrect(item_rect(i));
    part.description = QString::fromStdString(pane.GetAccessibleName());
    switch (pane.GetMode() & pane_mode::KindMask) {
    case pane_mode::Progress:
      part.role = QAccessible::ProgressBar;
      part.name = part.description;
      // Null while the pane has no control, for instance before the first paint after a restore.
      part.widget = pane.GetProgressCtrl();
      break;
    case pane_mode::Bitmap:
      part.role = QAccessible::Graphic;
      part.name = part.description;
      break;
    default:
      part.role = QAccessible::StaticText;
      // Named by what it shows, blank where it shows nothing; what the pane is for is its
      // description.
      part.value = QString::fromStdString(text_shown(i)).trimmed();
      part.name = part.value;
      break;
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

void XStatusBar::draw_bitmap_pane(Canvas& canvas, XPaneInfo& pane, Rect rect) {
  const std::string name = pane.GetBitmap(m_drawing_on);
  if (name.empty())
    return;
  const std::optional<QImage> image = load_bitmap(name);
  if (!image)
    return;
  const int bw = std::max(1, image->width());
  const int bh = std::max(1, image->height());
  const int mode = pane.GetMode();
  const bool h = pane.IsHScroll();
  const bool v = pane.IsVScroll();
  auto copy_at = [&](int x, int y) { canvas.draw_image(*image, {x, y, x + bw, y + bh}, {0, 0}); };
  if (mode & pane_mode::Repeat) {
    if (h)
      pane.HScroll(rect, bw, 1);
    if (v)
      pane.VScroll(rect, bh, 1);
    // Scrolling along one axis draws a single row or column of tiles; with both axes or neither,
    // the tiles cover the whole pane.
    if (h && !v) {
      for (int x = rect.left; x < rect.right; x += bw)
        copy_at(x, rect.top);
    } else if (v && !h) {
      for (int y = rect.top; y < rect.bottom; y += bh)
        copy_at(rect.left, y);
    } else {
      for (int y = rect.top; y < rect.bottom; y += bh)
        for (int x = rect.left; x < rect.right; x += bw)
          copy_at(x, y);
    }
  } else if (h || v) {
    const int w = rect.width();
    const int ht = rect.height();
    if (h)
      pane.HScroll(rect, bw, -w);
    if (v)
      pane.VScroll(rect, bh, -ht);
    copy_at(rect.left, rect.top);
  } else if (mode & pane_mode::Stretch) {
    canvas.stretch_image(*image, rect);
  } else {
    // In a pane from 0 to 100, an image 20 wide starts at 80 with Right and at 40 with Center.
    // With both bits set, Center computes (80 + 100 - 20) / 2 = 80, so Right prevails; Bottom and
    // VCenter behave alike.
    if (mode & dt::Right)
      rect.left = rect.right - bw;
    if (mode & dt::Center)
      rect.left = (rect.left + rect.right - bw) / 2;
    if (mode & dt::Bottom)
      rect.top = rect.bottom - bh;
    if (mode & dt::VCenter)
      rect.top = (rect.top + rect.bottom - bh) / 2;
    canvas.draw_image(*image, rect, {0, 0});
  }
}

void XStatusBar::place_progress(XPaneInfo& pane, Rect rect) {
  if (!pane.GetProgressCtrl())
    pane.SetMode(pane.GetMode()); // a pane restored from a copy gets its control again
  if (ProgressCtrl* control = pane.GetProgressCtrl()) {
    // Undoes the deflate in paint, so the control covers the pane's border as well.
    rect.inflate(1);
    const QRect target = to_qrect(rect);
    if (control->geometry() != target)
      control->setGeometry(target);
  }
}

void XStatusBar::draw_size_grip(Canvas& canvas) {
  const Rect r{0, 0, width(), height()};
  const Pen light{sys_color(sys_color_index::BtnHighlight)};
  const Pen shadow{sys_color(sys_color_index::BtnShadow)};
  // Diagonals across the bottom right corner in groups of four: 1 is light, 2 is left out as a
  // gap, 3 and 4 are shadow, and 5 is light again.
  for (int i = 1; i <= 17; ++i) {
    const int phase = i % 4;
    if (phase == 2)
      continue;
    canvas.set_pen(phase == 1 ? light : shadow);
    canvas.draw_line({r.right - i, r.bottom}, {r.right, r.bottom - i});
  }
}

void XStatusBar::update_animation_timer(bool needed) {
  // Called from each paint, so a running timer is left alone; setting it anew would restart its
  // period.
  if (needed && !m_animation_timer) {
    m_animation_timer = m_timers.set(AnimationTimerId, AnimationPeriodMs);
  } else if (!needed && m_animation_timer) {
    m_timers.kill(m_animation_timer);
    m_animation_timer = 0;
  }
}

void XStatusBar::on_timer(unsigned id) {
  // The zero test matters because m_animation_timer is 0 while no timer runs, and an id of 0 would
  // then match.
  if (id != 0 && id == m_animation_timer)
    update();
}

void XStatusBar::forward_mouse(QMouseEvent* event, unsigned message) {
  if (!m_message_target || message == 0)
    return;
  const QPoint p = event->position().toPoint();
  // May live on the stack, because sendEvent delivers it before returning.
  StatusBarMouseEvent forwarded(message, key_flags(event), p.x(), p.y());
  QCoreApplication::sendEvent(m_message_target, &forwarded);
}

void XStatusBar::mouseMoveEvent(QMouseEvent* event) {
  forward_mouse(event, wm::MouseMove);
  StatusBar::mouseMoveEvent(event);
}

void XStatusBar::mousePressEvent(QMouseEvent* event) {
  forward_mouse(event, down_message(event->button()));
  StatusBar::mousePressEvent(event);
}

void XStatusBar::mouseReleaseEvent(QMouseEvent* event) {
  const unsigned down = down_message(event->button());
  // The left button's 0x201 becomes 0x202 here and 0x203 for a double-click. Zero has to stay
  // zero, or an unknown button would be forwarded as message 1.
  forward_mouse(event, down ? down + 1 : 0);
  StatusBar::mouseReleaseEvent(event);
}

void XStatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
  const unsigned down = down_message(event->button());
  forward_mouse(event, down ? down + 2 : 0);
  StatusBar::mouseDoubleClickEvent(event);
}
