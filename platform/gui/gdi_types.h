#pragma once
// Plain drawing types with the system's conventions: rectangles by their four edges
// (right and bottom exclusive), colours as 0x00BBGGRR, logical fonts with a 32-byte face.

#include <cstdint>
#include <string>
#include <string_view>

namespace zov::gui {

using ColorRef = std::uint32_t;

constexpr ColorRef rgb(int r, int g, int b) {
  return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
constexpr int red_of(ColorRef c) { return int(c & 0xFF); }
constexpr int green_of(ColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int blue_of(ColorRef c) { return int((c >> 16) & 0xFF); }

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool is_empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  void offset(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void deflate(int d) { left += d; top += d; right -= d; bottom -= d; }
  void inflate(int d) { deflate(-d); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The logical font record. Height in logical units: negative for the character height,
// positive for the cell height, 0 for the default size.
struct LogFont {
  static constexpr std::size_t FaceSize = 32;

  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0; // 0 default, 400 normal, 700 bold
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strike_out = 0;
  std::uint8_t char_set = 0;
  char face_name[FaceSize] = {};

  // Copies at most 31 bytes of face and always ends the name with a zero.
  void set_face(std::string_view face);
  std::string face() const;
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

// Text layout flags of draw_text, with the system's values.
namespace dt {
inline constexpr unsigned Left = 0x0;
inline constexpr unsigned Top = 0x0;
inline constexpr unsigned Center = 0x1;
inline constexpr unsigned Right = 0x2;
inline constexpr unsigned VCenter = 0x4;
inline constexpr unsigned Bottom = 0x8;
inline constexpr unsigned WordBreak = 0x10;
inline constexpr unsigned SingleLine = 0x20;
inline constexpr unsigned ExpandTabs = 0x40;
inline constexpr unsigned NoClip = 0x100;
inline constexpr unsigned CalcRect = 0x400;
inline constexpr unsigned NoPrefix = 0x800;
inline constexpr unsigned EndEllipsis = 0x8000;
} // namespace dt

enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, Null = 5 };

struct Pen {
  ColorRef color = 0;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

enum class BkMode { Transparent = 1, Opaque = 2 };

// System colour indexes, with the system's values.
namespace sys_color_index {
inline constexpr int Menu = 4;
inline constexpr int Window = 5;
inline constexpr int MenuText = 7;
inline constexpr int WindowText = 8;
inline constexpr int Highlight = 13;
inline constexpr int HighlightText = 14;
inline constexpr int BtnFace = 15;
inline constexpr int BtnShadow = 16;
inline constexpr int GrayText = 17;
inline constexpr int BtnText = 18;
inline constexpr int BtnHighlight = 20;
inline constexpr int DarkShadow3d = 21;
inline constexpr int Light3d = 22;
} // namespace sys_color_index

// The colour of a system colour index, taken from the application's palette.
ColorRef sys_color(int index);

enum class StockFont { AnsiVar, DefaultGui };

// The logical font of a stock font: the application's font at screen resolution.
LogFont stock_font(StockFont font);

// The logical font of a point font: face and size in tenths of a point, at screen resolution.
LogFont point_font(std::string_view face, int tenths_of_point);

} // namespace zov::gui
