#pragma once
// The framework's status bar: panes set up from indicator ids, each with an id, a style
// (sbps:: bits), a width measured from the indicator's string and a text. Pane 0 shows the
// frame's messages (menu prompts, the idle message). Painting goes through paint(Canvas&),
// which owner-drawn bars replace.

#include "platform/gui/gdi_types.h"

#include <QStatusBar>

#include <string>
#include <string_view>
#include <vector>

namespace zov::gui {

class Canvas;

namespace sbps {
inline constexpr unsigned Normal = 0x0000;
inline constexpr unsigned NoBorders = 0x0100;
inline constexpr unsigned Popout = 0x0200;
inline constexpr unsigned Disabled = 0x04000000;
inline constexpr unsigned Stretch = 0x08000000;
} // namespace sbps

inline constexpr unsigned SeparatorId = 0;      // a pane without an indicator string
inline constexpr unsigned StatusBarId = 0xE801; // the frame's status bar window id
inline constexpr unsigned IdleMessageId = 0xE001; // string of the idle message

class StatusBar : public QStatusBar {
  Q_OBJECT

public:
  explicit StatusBar(QWidget* parent = nullptr);
  ~StatusBar() override;

  /// Sets up count panes. Every id but SeparatorId needs a string (its sizing text and first
  /// pane text); false when one is missing or ids is null.
  virtual bool set_indicators(const unsigned* ids, int count);

  int pane_count() const { return int(m_panes.size()); }
  bool is_valid_pane(int pane) const { return pane >= 0 && pane < pane_count(); }
  /// Readers answer 0 or an empty text for a pane that does not exist; setters ignore it.
  unsigned pane_id(int pane) const;
  unsigned pane_style(int pane) const;
  int pane_width(int pane) const;
  std::string pane_text(int pane) const;
  /// Set the value and answer the previous one.
  unsigned set_pane_style(int pane, unsigned style);
  int set_pane_width(int pane, int width);
  void set_pane_text(int pane, std::string_view text);
  /// The index of the pane with indicator id, or -1.
  int command_to_index(unsigned id) const;

  /// The rectangle of a pane in the bar's client coordinates (empty for a bad index).
  Rect item_rect(int pane) const;
  /// Width kept free at the right edge for the size grip.
  int grip_width() const;

  /// The text pane 0 shows while no other message is shown.
  void set_idle_message(std::string_view text);

  /// Draws the bar. The paint event draws through a PainterCanvas on the widget.
  virtual void paint(Canvas& canvas);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  /// Draws one pane's border as its style asks (raised, sunken or none).
  void draw_pane_border(Canvas& canvas, const Rect& rect, unsigned style) const;

private:
  struct Pane {
    unsigned id = 0;
    unsigned style = 0;
    int width = 0;
    std::string text;
  };

  std::vector<Pane> m_panes;
  std::string m_idle_message;
};

} // namespace zov::gui
