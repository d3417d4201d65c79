#pragma once
// What a colour label shows, without a widget: its text, text and background colours, font
// description, frame, the blink of its text or background, and the address a click opens.
// A colour left unset is the system's (window text, button face).

#include "platform/gui/gdi_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace zov::controls {

enum class BlinkKind { None = 0, Text = 1, Background = 2 };

class TextLabelModel {
public:
  static constexpr unsigned BlinkTimerId = 1;
  static constexpr unsigned BlinkPeriodMs = 500;
  // Longer addresses are refused.
  static constexpr std::size_t MaxLinkLength = 2048;

  // font: the description the label starts with (the default GUI font's).
  explicit TextLabelModel(const zov::gui::LogFont& font) : m_font(font) {}

  const std::string& text() const { return m_text; }
  void set_text(std::string text) { m_text = std::move(text); }
  // The text shown now: empty in the off phase of a text blink.
  std::string_view shown_text() const;

  std::optional<zov::gui::ColorRef> text_color() const { return m_text_color; }
  void set_text_color(zov::gui::ColorRef color) { m_text_color = color; }
  std::optional<zov::gui::ColorRef> background() const { return m_background; }
  void set_background(zov::gui::ColorRef color) { m_background = color; }
  // The background painted now: the blink colour (the system's) in the off phase of a
  // background blink.
  std::optional<zov::gui::ColorRef> painted_background() const;

  const zov::gui::LogFont& font() const { return m_font; }
  void set_bold(bool on) { m_font.weight = on ? 700 : 400; }
  void set_italic(bool on) { m_font.italic = on ? 1 : 0; }
  void set_underline(bool on) { m_font.underline = on ? 1 : 0; }
  // size: the character height in pixels.
  void set_height(int size) { m_font.height = -size; }
  void set_face_name(std::string_view face) { m_font.set_face(face); }
  void set_log_font(const zov::gui::LogFont& font) { m_font = font; }

  bool static_edge() const { return m_static_edge; }
  void set_static_edge(bool on) { m_static_edge = on; }
  bool frame() const { return m_frame; }
  void set_frame(bool on) { m_frame = on; }

  // Each stops a running blink first (the text and background come back), then starts its
  // own when on is set; the blink timer runs while blinking() holds.
  void blink_text(bool on);
  void blink_background(bool on);
  void on_blink_timer();
  bool blinking() const { return m_blink != BlinkKind::None; }
  BlinkKind blink_kind() const { return m_blink; }

  bool clickable() const { return m_clickable; }
  void set_clickable(bool on) { m_clickable = on; }
  // Only an absolute http or https address with a host is taken; anything else clears the
  // link and answers false.
  bool set_link(std::string_view address);
  const std::string& link() const { return m_link; }
  // What a click opens: the link of a clickable label, nothing otherwise.
  std::optional<std::string> click_target() const;

private:
  void start_blink(BlinkKind kind);

  std::string m_text;
  std::optional<zov::gui::ColorRef> m_text_color;
  std::optional<zov::gui::ColorRef> m_background;
  zov::gui::LogFont m_font;
  bool m_static_edge = false;
  bool m_frame = false;
  BlinkKind m_blink = BlinkKind::None;
  bool m_blink_phase = false; // inverted by each tick; a text blink hides the text while set
  bool m_clickable = false;
  std::string m_link; // fully encoded
};

} // namespace zov::controls
