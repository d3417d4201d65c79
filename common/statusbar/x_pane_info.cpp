/*
 * Holds one pane's settings and keeps a live progress control in step with its mode: SetMode
 * creates or drops the control, and the range and position calls pass through to it while it
 * exists. Numbers have no storage of their own; they are written to and parsed from the same two
 * texts that text and bitmap panes use. The scroll offsets advance with each HScroll or VScroll
 * call, so the caller's drawing sets the pace.
 */
#include "common/statusbar/x_pane_info.h"

#include "common/statusbar/x_status_bar.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/progress_ctrl.h"
#include "platform/gui/qt_convert.h"

#include <QFont>

#include <cstdlib>

using namespace zov::gui;

namespace {

// Halves each channel of the menu colour for a darker shade of it: rgb(240, 240, 240) gives
// rgb(120, 120, 120).
ColorRef default_off_text_color() {
  const ColorRef menu = sys_color(sys_color_index::Menu);
  return rgb(red_of(menu) / 2, green_of(menu) / 2, blue_of(menu) / 2);
}

constexpr int ProgressControlId = 1;

} // namespace

XPaneInfo::XPaneInfo() { SetDefault(); }

XPaneInfo::XPaneInfo(const XPaneInfo& other) { copy_from(other); }

XPaneInfo& XPaneInfo::operator=(const XPaneInfo& other) {
  // Self-assignment must stop here, or the pane would destroy its own control.
  if (this != &other) {
    destroy_progress();
    copy_from(other);
  }
  return *this;
}

XPaneInfo::~XPaneInfo() { destroy_progress(); }

// Leaves m_progress alone, since a control belongs to one pane. The copied mode keeps its progress
// bit, from which XStatusBar::place_progress has a new control built.
void XPaneInfo::copy_from(const XPaneInfo& other) {
  for (int i = 0; i < 2; ++i) {
    m_fg[i] = other.m_fg[i];
    m_bk[i] = other.m_bk[i];
    m_text[i] = other.m_text[i];
  }
  m_accessible_name = other.m_accessible_name;
  m_font = other.m_font;
  m_mode = other.m_mode;
  m_hscroll = other.m_hscroll;
  m_vscroll = other.m_vscroll;
}

void XPaneInfo::destroy_progress() {
  // Already null if the bar deleted the control first; deleting null does nothing.
  delete m_progress.data();
  m_progress = nullptr;
}

void XPaneInfo::SetDefault() {
  m_bk[0] = m_bk[1] = sys_color(sys_color_index::Menu);
  m_fg[1] = sys_color(sys_color_index::MenuText);
  m_fg[0] = default_off_text_color();
  m_mode = pane_mode::Text;
  m_font = stock_font(StockFont::AnsiVar);
  destroy_progress();
}

void XPaneInfo::SetMode(int mode) {
  m_mode = mode;
  if (!(mode & pane_mode::Progress)) {
    destroy_progress();
    return;
  }
  // An existing control is kept as it is, so a changed Smooth bit shows only in a newly created
  // one.
  if (m_progress || !XStatusBar::aktBar)
    return; // without any bar there is nothing to put a control into
  auto* control = new ProgressCtrl(XStatusBar::aktBar, (mode & pane_mode::Smooth) != 0);
  set_control_id(control, ProgressControlId);
  control->setAccessibleName(QString::fromStdString(m_accessible_name));
  // Stays empty until XStatusBar::place_progress gives it the pane's rectangle.
  control->setGeometry(0, 0, 0, 0);
  control->show();
  m_progress = control;
}

void XPaneInfo::SetFgColor(ColorRef on, ColorRef off) {
  m_fg[1] = on;
  m_fg[0] = off == DefaultColor ? default_off_text_color() : off;
}

void XPaneInfo::SetBkColor(ColorRef on, ColorRef off) {
  m_bk[1] = on;
  m_bk[0] = off == DefaultColor ? sys_color(sys_color_index::Menu) : off;
}

void XPaneInfo::SetText(const char* on, const char* off) {
  m_text[1] = on ? on : "";
  m_text[0] = off ? off : "";
}

void XPaneInfo::SetAccessibleName(const char* name) {
  m_accessible_name = name ? name : "";
  if (m_progress)
    m_progress->setAccessibleName(QString::fromStdString(m_accessible_name));
}

void XPaneInfo::set_number_text(bool on, int value) { m_text[on] = std::to_string(value); }

void XPaneInfo::SetNumber(int on, int off) {
  set_number_text(true, on);
  set_number_text(false, off);
}

// Parsing stops at the first character that is no digit: "12 kB" reads as 12, and Increment would
// then leave just "13".
int XPaneInfo::GetNumber(bool on) const { return int(std::strtol(m_text[on].c_str(), nullptr, 10)); }

int XPaneInfo::Increment(bool on) {
  const int value = GetNumber(on) + 1;
  set_number_text(on, value);
  return value;
}

int XPaneInfo::Decrement(bool on) {
  const int value = GetNumber(on) - 1;
  set_number_text(on, value);
  return value;
}

void XPaneInfo::SetFont(const QFont& font) { m_font = to_logfont(font, screen_dpi()); }

void XPaneInfo::SetFont(const QFont* font) {
  if (font)
    SetFont(*font);
}

void XPaneInfo::SetFont(const char* face, int pointSize) { m_font = point_font(face ? face : "", pointSize); }

void XPaneInfo::SetFontName(const char* face) { m_font.set_face(face ? face : ""); }

ProgressCtrl* XPaneInfo::GetProgressCtrl() const { return m_progress.data(); }

void XPaneInfo::SetRange(int lower, int upper) {
  if (m_progress)
    m_progress->set_range(lower, upper);
}

int XPaneInfo::SetPos(int pos) { return m_progress ? m_progress->set_pos(pos) : -1; }
int XPaneInfo::OffsetPos(int delta) { return m_progress ? m_progress->offset_pos(delta) : -1; }
int XPaneInfo::SetStep(int step) { return m_progress ? m_progress->set_step(step) : -1; }
int XPaneInfo::StepIt() { return m_progress ? m_progress->step_it() : -1; }

void XPaneInfo::HScroll(Rect& rect, int limit, int restart) {
  // With limit 50 and restart -200, an offset of 50 becomes 51, passes the limit and turns into
  // -200, which moves the left edge 200 to the right.
  if (++m_hscroll > limit)
    m_hscroll = restart;
  rect.left -= m_hscroll;
}

void XPaneInfo::VScroll(Rect& rect, int limit, int restart) {
  if (++m_vscroll > limit)
    m_vscroll = restart;
  rect.top -= m_vscroll;
}
