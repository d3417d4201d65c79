#pragma once
// XStatusBar: a status bar that draws every pane itself from the pane's XPaneInfo: text and
// number panes in their own font and colours, bitmap panes from the resource chain, progress
// panes with their progress control, scrolling (marquee) content driven by a 100 ms timer,
// an on and an off state per pane (chosen by the pane's disabled style), temporary texts with
// save and restore, and every mouse message forwarded to the window that owns the bar.
//
// A text or number pane that does not scroll grows to the width of the widest text it is given
// (its texts of both states and the framework's, in its own font), so that no text of either
// language is cut; it never shrinks below its indicator's width. The message pane (pane 0, the
// stretching one) takes the room the others leave instead.
//
// Pane indexes are checked: operations on a pane that does not exist change nothing and
// readers answer defaults. XStatusBar::aktBar is cleared when the bar it names goes.
//
// Assistive tools see each pane as a child of the bar: a text or number pane as static text
// named by the text it shows (no name while it shows none; its accessible name is its
// description), a bitmap pane as a graphic and a progress pane as its progress control, both
// named by the accessible name.

#include "common/statusbar/x_pane_info.h"
#include "platform/gui/accessible_parts.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/window_timers.h"

#include <QEvent>
#include <QPointer>

#include <map>
#include <string>
#include <vector>

class QImage;

// A mouse message of the bar, sent to the bar's message target: the system's message number,
// key flags and the position in the bar's client coordinates (x low, y high 16 bits).
class StatusBarMouseEvent : public QEvent {
public:
  StatusBarMouseEvent(unsigned message, unsigned key_flags, int x, int y);
  static QEvent::Type event_type();

  unsigned message() const { return m_message; }
  unsigned key_flags() const { return m_key_flags; }
  unsigned position_word() const { return (unsigned(m_x) & 0xFFFF) | ((unsigned(m_y) & 0xFFFF) << 16); }
  int x() const { return m_x; }
  int y() const { return m_y; }

private:
  unsigned m_message;
  unsigned m_key_flags;
  int m_x;
  int m_y;
};

class XStatusBar : public zov::gui::StatusBar, public zov::gui::AccessibleParts {
  Q_OBJECT

public:
  static constexpr unsigned AnimationTimerId = 20000;
  static constexpr unsigned AnimationPeriodMs = 100;

  /// The most recently built bar that still exists, or null.
  static XStatusBar* aktBar;

  XStatusBar();
  ~XStatusBar() override;

  /// Creates the bar in parent (a main window's status bar, else a child), which receives
  /// the bar's mouse messages; sets up the indicators and gives pane 0 the style. On failure
  /// shows "Unable to create Statusbar." and answers false.
  bool CreateStatusBar(QWidget* parent, const unsigned* ids, int count, unsigned style);
  /// The framework's indicator set-up, then one default XPaneInfo per pane.
  virtual bool SetIndicators(const unsigned* ids, int count);

  /// The pane's settings; for a pane that does not exist a scratch object in default state.
  XPaneInfo& GetXPaneInfo(int pane) { return _XPI(pane); }

  unsigned GetID(int pane) const { return pane_id(pane); }
  unsigned GetStyle(int pane) const { return pane_style(pane); }
  int GetWidth(int pane) const { return pane_width(pane); }
  unsigned SetStyle(int pane, unsigned style) { return set_pane_style(pane, style); }
  int SetWidth(int pane, int width) { return set_pane_width(pane, width); }
  /// The whole style becomes 0 (on) or the disabled style (off).
  void EnablePane(int pane, bool on);
  /// EnablePane with the toggle state of virtualKey.
  void CheckKey(int pane, int virtualKey);

  // Forwarders to the pane's XPaneInfo; setters repaint the bar.
  void SetFgColor(int pane, zov::gui::ColorRef on, zov::gui::ColorRef off = DefaultColor) { change(pane, [&](XPaneInfo& p) { p.SetFgColor(on, off); }); }
  void SetBkColor(int pane, zov::gui::ColorRef on, zov::gui::ColorRef off = DefaultColor) { change(pane, [&](XPaneInfo& p) { p.SetBkColor(on, off); }); }
  void SetBitmap(int pane, const char* on, const char* off = nullptr) { change(pane, [&](XPaneInfo& p) { p.SetBitmap(on, off); }); }
  void SetText(int pane, const char* on, const char* off = nullptr) { change(pane, [&](XPaneInfo& p) { p.SetText(on, off); }); }
  void SetAccessibleName(int pane, const char* name) { change(pane, [&](XPaneInfo& p) { p.SetAccessibleName(name); }); }
  void SetNumber(int pane, int on, int off = 0) { change(pane, [&](XPaneInfo& p) { p.SetNumber(on, off); }); }
  void SetFont(int pane, const zov::gui::LogFont& font) { change(pane, [&](XPaneInfo& p) { p.SetFont(font); }); }
  void SetFont(int pane, const QFont& font) { change(pane, [&](XPaneInfo& p) { p.SetFont(font); }); }
  void SetFont(int pane, const QFont* font) { change(pane, [&](XPaneInfo& p) { p.SetFont(font); }); }
  void SetFont(int pane, const char* face, int pointSize) { change(pane, [&](XPaneInfo& p) { p.SetFont(face, pointSize); }); }
  void SetFontSize(int pane, int size) { change(pane, [&](XPaneInfo& p) { p.SetFontSize(size); }); }
  void SetFontName(int pane, const char* face) { change(pane, [&](XPaneInfo& p) { p.SetFontName(face); }); }
  void SetMode(int pane, int mode) { change(pane, [&](XPaneInfo& p) { p.SetMode(mode); }); }
  void SetRange(int pane, int lower, int upper) { change(pane, [&](XPaneInfo& p) { p.SetRange(lower, upper); }); }
  int Increment(int pane, bool on) { int v = 0; change(pane, [&](XPaneInfo& p) { v = p.Increment(on); }); return v; }
  int Decrement(int pane, bool on) { int v = 0; change(pane, [&](XPaneInfo& p) { v = p.Decrement(on); }); return v; }
  int SetPos(int pane, int pos) { return valid(pane) ? m_panes[pane].SetPos(pos) : -1; }
  int OffsetPos(int pane, int delta) { return valid(pane) ? m_panes[pane].OffsetPos(delta) : -1; }
  int SetStep(int pane, int step) { return valid(pane) ? m_panes[pane].SetStep(step) : -1; }
  int StepIt(int pane) { return valid(pane) ? m_panes[pane].StepIt() : -1; }

  // Readers, without repainting.
  zov::gui::ColorRef GetFgColor(int pane, bool on) const { return info(pane).GetFgColor(on); }
  zov::gui::ColorRef GetBkColor(int pane, bool on) const { return info(pane).GetBkColor(on); }
  std::string GetText(int pane, bool on) const { return info(pane).GetText(on); }
  std::string GetAccessibleName(int pane) const { return info(pane).GetAccessibleName(); }
  std::string GetBitmap(int pane, bool on) const { return info(pane).GetBitmap(on); }
  int GetNumber(int pane, bool on) const { return info(pane).GetNumber(on); }
  zov::gui::LogFont GetFont(int pane) const { return info(pane).GetFont(); }
  std::string GetFontName(int pane) const { return info(pane).GetFontName(); }
  int GetFontSize(int pane) const { return info(pane).GetFontSize(); }
  int GetMode(int pane) const { return info(pane).GetMode(); }
  bool IsHScroll(int pane) const { return info(pane).IsHScroll(); }
  bool IsVScroll(int pane) const { return info(pane).IsVScroll(); }
  zov::gui::ProgressCtrl* GetProgressCtrl(int pane) const { return info(pane).GetProgressCtrl(); }

  /// Keeps a copy of the pane (without its progress control) unless one is kept already.
  void SavePane(int pane);
  /// Puts the kept copy back and forgets it; repaints in any case.
  void RestorePane(int pane);

  /// The first pane whose rectangle holds point (bar client coordinates; when the message
  /// target is a dialog, point comes in the dialog's and is converted in place); -1 for none.
  int GetPaneAtPosition(zov::gui::Point& point);

  /// The running animation timer's id, 0 when none.
  unsigned animation_timer() const { return m_animation_timer; }
  /// The bar's window timers (the animation timer among them).
  zov::gui::WindowTimers& timers() { return m_timers; }

  /// Draws every pane from its XPaneInfo; starts or stops the animation timer.
  void paint(zov::gui::Canvas& canvas) override;

  /// The panes as assistive tools see them, one part per pane.
  std::vector<zov::gui::AccessiblePart> accessible_parts() const override;

protected:
  XPaneInfo& _XPI(int pane);

  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  bool valid(int pane) const { return pane >= 0 && pane < int(m_panes.size()); }
  const XPaneInfo& info(int pane) const;
  template <class F>
  void change(int pane, F f) {
    if (!valid(pane))
      return;
    f(m_panes[pane]);
    fit_text(pane);
    update();
    notify_part_changed(this, pane);
  }
  // Widens a text or number pane that does not scroll to the widest of its texts in its font.
  void fit_text(int pane);

  // The text a text or number pane shows: its own text of the state, else the framework's.
  std::string text_shown(int pane) const;
  void draw_text_pane(zov::gui::Canvas& canvas, XPaneInfo& pane, zov::gui::Rect rect, std::string text);
  void draw_bitmap_pane(zov::gui::Canvas& canvas, XPaneInfo& pane, zov::gui::Rect rect);
  void place_progress(XPaneInfo& pane, zov::gui::Rect rect);
  void draw_size_grip(zov::gui::Canvas& canvas);
  void update_animation_timer(bool needed);
  void on_timer(unsigned id);
  void forward_mouse(QMouseEvent* event, unsigned message);

  std::vector<XPaneInfo> m_panes;
  std::map<int, XPaneInfo> m_backups;
  unsigned m_animation_timer = 0;
  bool m_drawing_on = true;
  QPointer<QWidget> m_message_target;
  zov::gui::WindowTimers m_timers;
  XPaneInfo m_scratch;       // what _XPI hands out for a pane that does not exist
  const XPaneInfo m_default; // what readers read for a pane that does not exist
};
