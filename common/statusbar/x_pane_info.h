#pragma once
// XPaneInfo: everything the owner-drawn status bar needs to draw one pane: a colour pair and
// a text per state (index 0 off, 1 on), the kind of content, font, layout flags and the
// scrolling offsets. A progress pane owns its progress control, a child of the most recently
// built status bar.

#include "platform/gui/gdi_types.h"

#include <QPointer>

#include <string>

class QFont;

namespace zov::gui {
class ProgressCtrl;
}

// The bits of a pane's mode.
namespace pane_mode {
inline constexpr int LayoutMask = 0x000FFFFF;  // text layout flags (dt::); bitmap alignment
inline constexpr int KindMask = 0x00F00000;
inline constexpr int Text = 0x00100000;
inline constexpr int Number = 0x00200000;
inline constexpr int Bitmap = 0x00400000;
inline constexpr int Progress = 0x00800000;
inline constexpr int HScroll = 0x01000000;
inline constexpr int VScroll = 0x02000000;
inline constexpr int AnimationMask = 0x0F000000; // any bit keeps the animation timer running
inline constexpr int Repeat = 0x10000000;
inline constexpr int Stretch = 0x20000000;
inline constexpr int Smooth = 0x40000000;
} // namespace pane_mode

// The colour value that asks for the default colour of the off state.
inline constexpr zov::gui::ColorRef DefaultColor = 0xFFFFFFFF;

class XPaneInfo {
public:
  XPaneInfo();
  /// Copies colours, texts, accessible name, font, mode and scroll offsets; never the progress
  /// control.
  XPaneInfo(const XPaneInfo& other);
  /// As the copy constructor; the target's own progress control is destroyed.
  XPaneInfo& operator=(const XPaneInfo& other);
  virtual ~XPaneInfo();

  /// Menu colours, mode text, the ANSI variable font, no progress control; texts unchanged.
  void SetDefault();

  /// Stores mode. The progress kind bit creates the progress control once (as a child of
  /// the most recently built bar); without it an existing control is destroyed.
  void SetMode(int mode);
  int GetMode() const { return m_mode; }

  void SetFgColor(zov::gui::ColorRef on, zov::gui::ColorRef off = DefaultColor);
  void SetBkColor(zov::gui::ColorRef on, zov::gui::ColorRef off = DefaultColor);
  zov::gui::ColorRef GetFgColor(bool on) const { return m_fg[on]; }
  zov::gui::ColorRef GetBkColor(bool on) const { return m_bk[on]; }

  /// Texts (UTF-8) of the on and off state; null is an empty text.
  void SetText(const char* on, const char* off = nullptr);
  void SetBitmap(const char* on, const char* off = nullptr) { SetText(on, off); }
  std::string GetText(bool on) const { return m_text[on]; }
  std::string GetBitmap(bool on) const { return m_text[on]; }

  /// The pane's name for assistive tools (UTF-8): what the pane is for. A progress pane's
  /// control carries it as its accessible name.
  void SetAccessibleName(const char* name);
  std::string GetAccessibleName() const { return m_accessible_name; }

  void SetNumber(int on, int off = 0);
  /// The state's text as a decimal number (0 for text that is no number).
  int GetNumber(bool on) const;
  int Increment(bool on);
  int Decrement(bool on);

  void SetFont(const zov::gui::LogFont& font) { m_font = font; }
  void SetFont(const QFont& font);
  void SetFont(const QFont* font);
  /// A point font: face and size in tenths of a point.
  void SetFont(const char* face, int pointSize);
  void SetFontSize(int height) { m_font.height = height; }
  void SetFontName(const char* face);
  zov::gui::LogFont& GetFont() { return m_font; }
  const zov::gui::LogFont& GetFont() const { return m_font; }
  std::string GetFontName() const { return m_font.face(); }
  int GetFontSize() const { return m_font.height; }

  bool IsHScroll() const { return (m_mode & pane_mode::HScroll) != 0; }
  bool IsVScroll() const { return (m_mode & pane_mode::VScroll) != 0; }

  zov::gui::ProgressCtrl* GetProgressCtrl() const;
  void SetRange(int lower, int upper);
  /// Forward to the control and answer its previous position (step), or -1 without one.
  int SetPos(int pos);
  int OffsetPos(int delta);
  int SetStep(int step);
  int StepIt();

  /// One scrolling step: the offset grows by one, restarts at restart when it passes limit,
  /// and moves the rectangle's left (top) edge back by the offset.
  void HScroll(zov::gui::Rect& rect, int limit, int restart);
  void VScroll(zov::gui::Rect& rect, int limit, int restart);

private:
  void copy_from(const XPaneInfo& other);
  void destroy_progress();
  void set_number_text(bool on, int value);

  zov::gui::ColorRef m_fg[2] = {};
  zov::gui::ColorRef m_bk[2] = {};
  std::string m_text[2];
  std::string m_accessible_name;
  // Guarded: the control is a child of a bar, and goes when that bar goes.
  QPointer<zov::gui::ProgressCtrl> m_progress;
  zov::gui::LogFont m_font;
  int m_mode = 0;
  int m_hscroll = 0;
  int m_vscroll = 0;
};
