#pragma once
// The records of the panel picture that the export builds from the drawing and writes
// (all fields little-endian u16 in the file; coordinates keep their low 16 bits).

#include <cstdint>
#include <string>
#include <vector>

namespace pentrix {

struct sl_line {
  std::uint16_t x1, y1, x2, y2, line_width, switchgear, reserved;
  friend bool operator==(const sl_line&, const sl_line&) = default;
};
static_assert(sizeof(sl_line) == 14);

struct sl_text {
  std::uint16_t x, y, length;
  friend bool operator==(const sl_text&, const sl_text&) = default;
};
static_assert(sizeof(sl_text) == 6);

struct sl_arc {
  std::uint16_t centre_x, centre_y, start_angle, end_angle, radius, line_width, fill, switchgear, reserved;
  friend bool operator==(const sl_arc&, const sl_arc&) = default;
};
static_assert(sizeof(sl_arc) == 18);

struct sl_rect {
  std::uint16_t left, top, right, bottom, line_width, fill, switchgear, reserved;
  friend bool operator==(const sl_rect&, const sl_rect&) = default;
};
static_assert(sizeof(sl_rect) == 16);

struct sl_insert_point {
  std::uint16_t x, y, length;
  friend bool operator==(const sl_insert_point&, const sl_insert_point&) = default;
};
static_assert(sizeof(sl_insert_point) == 6);

// The lists the export fills and the collection of switchgears uses.
struct SlLists {
  std::vector<std::string> swg_label_names;
  std::vector<std::string> composite_names;
  std::vector<std::string> swg_label_captions;
  std::vector<sl_line> lines;
  std::vector<sl_text> texts;
  std::vector<sl_arc> arcs;
  std::vector<sl_rect> rects;
  std::vector<std::string> text_strings;
  std::vector<sl_insert_point> insert_points;
  std::vector<std::string> insert_point_strings;
};

} // namespace pentrix
