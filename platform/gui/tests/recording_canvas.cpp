/*
 * Turns each drawing call into an entry of an ordered list, so a test can check what was drawn
 * without looking at pixels. The drawing methods start from a common entry holding kind, rectangle
 * and current clip, then add their own values. Entries are copies: state has to be set before the
 * call it should affect, and later changes leave recorded entries alone.
 */
#include "platform/gui/tests/recording_canvas.h"

#include <QImage>

#include <cstdio>

namespace zov::gui {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "Größe" has 7 bytes but gives
// 5.
int code_points(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    n += (c & 0xC0) != 0x80;
  return n;
}

const char* kind_name(RecordingCanvas::Kind kind) {
  // Indexed by the enum's value, so the order must match Kind and a new kind needs its name at the
  // same position.
  static const char* names[] = {"line", "rectangle", "fill", "text", "image", "stretch"};
  return names[int(kind)];
}

} // namespace

RecordingCanvas::Op RecordingCanvas::make(Kind kind, const Rect& rect) const {
  Op op;
  op.kind = kind;
  op.rect = rect;
  op.clip = m_clip;
  return op;
}

void RecordingCanvas::draw_line(Point from, Point to) {
  // The ends are stored unsorted, so a line drawn leftwards has left greater than right.
  Op op = make(Kind::Line, {from.x, from.y, to.x, to.y});
  op.color = m_pen.color;
  m_ops.push_back(op);
}

void RecordingCanvas::rectangle(const Rect& rect) {
  Op op = make(Kind::Rectangle, rect);
  op.color = m_pen.color;
  m_ops.push_back(op);
}

void RecordingCanvas::fill_rect(const Rect& rect, ColorRef color) {
  Op op = make(Kind::Fill, rect);
  op.color = color;
  m_ops.push_back(op);
}

Size RecordingCanvas::text_extent(std::string_view text) {
  // A font height may be negative, so its size counts; zero falls back to the fixed line height.
  // With the default metrics and no font set, "abc" measures 18 by 13.
  const int line = m_font.height != 0 ? std::abs(m_font.height) : m_line_height;
  return {code_points(text) * m_char_width, line};
}

int RecordingCanvas::draw_text(std::string_view text, Rect& rect, unsigned flags) {
  const Size extent = text_extent(text);
  // Measuring only: the rectangle is resized from its left top corner and nothing is recorded.
  if (flags & dt::CalcRect) {
    rect.right = rect.left + extent.cx;
    rect.bottom = rect.top + extent.cy;
    return extent.cy;
  }
  Op op = make(Kind::Text, rect);
  op.text = std::string(text);
  op.color = m_text_color;
  op.flags = flags;
  op.font = m_font;
  m_ops.push_back(op);
  return extent.cy;
}

void RecordingCanvas::draw_image(const QImage& image, const Rect& target, Point source) {
  Op op = make(Kind::Image, target);
  op.source = source;
  op.image_size = {image.width(), image.height()};
  m_ops.push_back(op);
}

void RecordingCanvas::stretch_image(const QImage& image, const Rect& target) {
  Op op = make(Kind::StretchImage, target);
  op.image_size = {image.width(), image.height()};
  m_ops.push_back(op);
}

std::vector<RecordingCanvas::Op> RecordingCanvas::texts() const {
  std::vector<Op> out;
  for (const Op& op : m_ops)
    if (op.kind == Kind::Text)
      out.push_back(op);
  return out;
}

std::string RecordingCanvas::describe() const {
  std::string out;
  char line[160];
  for (const Op& op : m_ops) {
    std::snprintf(line, sizeof line, "%s (%d,%d,%d,%d) colour %06x flags %x ", kind_name(op.kind), op.rect.left,
                  op.rect.top, op.rect.right, op.rect.bottom, op.color, op.flags);
    out += line;
    // Appended outside the fixed buffer, so long texts are not cut.
    out += op.text;
    out += '\n';
  }
  return out;
}

} // namespace zov::gui
