/*
 * Turns the drawing into the relay's panel file in two stages: the shapes are flattened into the
 * model's record lists, then the header, the lists and the interlocking matrix are encoded as
 * 16-bit words and strings and written as blocks. The export command settles the path first,
 * rebuilds the lists, clears and gathers the matrix, and writes last. Lists and matrix live in the
 * model, so nothing may change them between building and writing, or the file no longer matches
 * the drawing. The bytes are completed in memory first, so a block that fails leaves the target
 * file untouched.
 */
#include "editor/model/sl_export.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_memory.h"
#include "editor/draw/shapes.h"
#include "editor/model/c_plonder_circe_shape.h"
#include "editor/model/editor_ids.h"
#include "platform/core/atomic_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace pentrix {

namespace {

constexpr std::size_t max_base_name = 8;
constexpr std::string_view insertion_caption = "INSERT_POINT";

// These values are the block subtypes stored in the file, 0 to 8, so a name inserted or moved here
// changes the format.
enum subtype : std::uint16_t { header = 0, lines, arcs, rects, texts, text_strings, points, point_strings, matrix };

// Keeps the low 16 bits, so a coordinate of -1 is stored as 65535.
std::uint16_t low16(std::int32_t value) { return static_cast<std::uint16_t>(value); }

// The switchgear number a symbol's children carry: the first character of its insertion
// point's name, for a composite with a switchgear label.
std::uint16_t switchgear_number(draw::Shape& composite, std::uint16_t inherited) {
  // A nested group without a label of its own keeps the number of the symbol around it.
  if (!first_label(composite))
    return inherited;
  const std::string name = GetInsertPointName(composite);
  // A labelled symbol whose insertion point is absent or unnamed gets 0; the name "2SFCQ0,3" gives
  // 2.
  return name.empty() ? 0 : low16(static_cast<unsigned char>(name[0]) - '0');
}

// A text, rectangle or ellipse turns inside its frame: the panel shows it in the frame turned
// with it, so a text starts and a rectangle stands where that turned frame lies on the page.
// (A circle's centre and largest radius are the same however it is turned.)
draw::Rect as_shown(const draw::Shape& shape) { return draw::turned_bounds(shape); }

// Record and string are pushed together, so entry i of texts has its characters in entry i of
// text_strings. A comment text adds neither.
void add_text(SlLists& out, const draw::TextShape& text) {
  if (const std::optional<sl_text> record = sl_text_record(text)) {
    out.texts.push_back(*record);
    out.text_strings.push_back(text.props().caption);
  }
}

// The shift by one unit depends on the direction of the line. A horizontal line moves up by one
// and its right end comes in by one: with reorder, (50,150) to (0,150) is stored as (0,149) to
// (49,149).
sl_line line_record(draw::Point a, draw::Point b, bool reorder, std::uint16_t width, std::uint16_t swg) {
  if (a.y == b.y) {
    if (reorder && a.x > b.x)
      std::swap(a, b);
    return {low16(a.x), low16(a.y - 1), low16(b.x - 1), low16(b.y - 1), width, swg, 0};
  }
  // A vertical line moves only in x: (50,150) to (50,170) is stored as (49,150) to (49,170).
  if (a.x == b.x) {
    if (reorder && a.y > b.y)
      std::swap(a, b);
    return {low16(a.x - 1), low16(a.y), low16(b.x - 1), low16(b.y), width, swg, 0};
  }
  return {low16(a.x - 1), low16(a.y - 1), low16(b.x - 1), low16(b.y - 1), width, swg, 0};
}

// An insertion point adds its attribute and is still drawn as a line, since the segments below are
// written for it too.
void add_line(SlLists& out, const draw::LineShape& line, std::uint16_t swg) {
  const std::vector<draw::Point>& p = line.points();
  if (p.size() < 2)
    return;
  if (trim_blanks(line.props().caption) == insertion_caption) {
    const std::string& name = line.props().name;
    // The name "1SFCQ0,3$ON..." gives the attribute "$1SFCQ0". Without a comma, find returns npos
    // and substr takes the whole name.
    const std::string attribute = "$" + name.substr(0, name.find(','));
    // The point is placed at the smaller y of the first two points. The length, 7 for "$1SFCQ0",
    // leaves out the zero byte that bytes_of appends to the string.
    out.insert_points.push_back({low16(p[0].x), low16(std::min(p[0].y, p[1].y)), low16(std::int32_t(attribute.size()))});
    out.insert_point_strings.push_back(attribute);
  }
  const std::uint16_t width = low16(line.props().line_width);
  // n points give n - 1 records. Only a line of two points may have its ends swapped; the segments
  // of a longer one keep their drawn direction.
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    out.lines.push_back(line_record(p[i], p[i + 1], p.size() == 2, width, swg));
}

// The semicircle's angle as the table of quarter turns knows it, in (-180, 180]. The arc's
// points face 45 degrees anticlockwise of the unturned panel arc, so that much is taken off;
// an angle between quarter turns takes the nearest.
int semicircle_quarter(const CPlonderCirceShape& arc) {
  // The angle is held in tenths of a degree: 1350 is 135 degrees, less 45 is 90, which is one
  // quarter turn.
  const double degrees = arc.angle() / 10.0 - 45.0;
  // The remainder is a multiple of 90 between -270 and 270, so one correction is enough: 270
  // becomes -90 and -180 becomes 180.
  int quarter = static_cast<int>(std::lround(degrees / 90.0)) * 90 % 360;
  if (quarter <= -180)
    quarter += 360;
  if (quarter > 180)
    quarter -= 360;
  return quarter;
}

// The quarter turn selects the start and end angle, and its orientation decides on which edge of
// the frame the centre lies.
void add_semicircle(SlLists& out, const CPlonderCirceShape& arc, std::uint16_t swg) {
  struct Row {
    int angle, start, end, orientation;
  };
  // semicircle_quarter returns 0, 90, 180 or -90 and each has a row here, so the search below
  // finds a match; a change to one must be made in the other.
  static constexpr Row rows[] = {{0, 270, 90, 2}, {90, 180, 360, 4}, {180, 90, 270, 3}, {-90, 0, 180, 1}};
  const int quarter = semicircle_quarter(arc);
  Row row = rows[0];
  for (const Row& r : rows)
    if (r.angle == quarter)
      row = r;
  const draw::Rect r = arc.rect();
  const double w = r.width() / 2.0, h = r.height() / 2.0;
  double radius, cx, cy;
  // Half the longer side is the radius. A frame 40 wide and 20 high gives radius 20 with the
  // centre in the middle of the width, at the top edge, or 20 below it for orientation 1. Equal
  // sides take the second branch.
  if (w > h) {
    radius = w;
    cx = r.left + w;
    cy = row.orientation == 1 ? r.top + w : r.top;
  } else {
    radius = h;
    cx = row.orientation == 3 ? r.left + h : r.left;
    cy = r.top + h;
  }
  // The cast drops the half that an odd width or height leaves, so 10.5 becomes 10.
  auto whole = [](double v) { return low16(static_cast<std::int32_t>(v)); };
  out.arcs.push_back({whole(cx), whole(cy), low16(row.start), low16(row.end), whole(radius),
                      low16(arc.props().line_width), 0, swg, 0});
}

// The record knows only filled or not, so the kinds of brush above 0 all become 1.
std::uint16_t fill_of(const draw::Shape& shape) { return shape.props().brush_type > 0 ? 1 : 0; }

// A circle is stored as an arc from 0 to 360 degrees. The larger half side is the radius, so an
// ellipse of 40 by 20 becomes a circle of radius 20.
void add_circle(SlLists& out, const draw::EllipseShape& circle, std::uint16_t swg) {
  const draw::Rect r = circle.rect();
  const std::int32_t cx = r.width(), cy = r.height();
  out.arcs.push_back({low16(r.left + cx / 2), low16(r.top + cy / 2), 0, 360, low16(std::max(cx / 2, cy / 2)),
                      low16(circle.props().line_width), fill_of(circle), swg, 0});
}

void add_rect(SlLists& out, const draw::RectShape& rect, std::uint16_t swg) {
  const draw::Rect r = as_shown(rect);
  // Right and bottom are stored one unit further out: a frame from x = 10 to x = 50 gives 10 and
  // 51.
  out.rects.push_back({low16(r.left), low16(r.top), low16(r.right + 1), low16(r.bottom + 1),
                       low16(rect.props().line_width), fill_of(rect), swg, 0});
}

// Every shape adds its records with the switchgear number of the symbol it belongs to; a
// group is walked into, so the plain shapes of nested groups are not lost.
void add_records(SlLists& out, draw::Shape& shape, std::uint16_t swg) {
  switch (shape.kind()) {
  case draw::ShapeKind::text: add_text(out, static_cast<const draw::TextShape&>(shape)); break;
  case draw::ShapeKind::line: add_line(out, static_cast<const draw::LineShape&>(shape), swg); break;
  case draw::ShapeKind::ellipse: add_circle(out, static_cast<const draw::EllipseShape&>(shape), swg); break;
  case draw::ShapeKind::rectangle: add_rect(out, static_cast<const draw::RectShape&>(shape), swg); break;
  // Of the bezier shapes only the semicircle has a record; another curve adds nothing to the file.
  case draw::ShapeKind::bezier:
    if (const auto* arc = dynamic_cast<const CPlonderCirceShape*>(&shape))
      add_semicircle(out, *arc, swg);
    break;
  case draw::ShapeKind::composite: {
    const std::uint16_t number = switchgear_number(shape, swg);
    for (draw::Shape* child : shape.children())
      add_records(out, *child, number);
    break;
  }
  case draw::ShapeKind::port: break;
  }
}

// The format pads with blanks and cuts at eight characters, so the nine copied bytes are eight
// characters and a zero: "1.2" is followed by five blanks and the zero. The caller must have nine
// bytes free at out.
void put_fixed_text(std::uint8_t* out, const std::string& text) {
  char field[10];
  std::snprintf(field, sizeof field, "%-8.8s", text.c_str());
  std::memcpy(out, field, 9);
}

// The callback lists the fields in file order and each becomes two bytes, so the order in the
// bytes_of arrays below fixes the file's layout, not the order of the struct's members.
template <class Record, class Fields>
std::vector<std::uint8_t> encode(const Record& record, Fields fields) {
  const auto values = fields(record);
  std::vector<std::uint8_t> bytes(values.size() * 2);
  for (std::size_t i = 0; i < values.size(); ++i)
    binfile::put_u16(bytes.data() + 2 * i, values[i]);
  return bytes;
}

std::vector<std::uint8_t> bytes_of(const sl_line& r) {
  return encode(r, [](const sl_line& l) { return std::array{l.x1, l.y1, l.x2, l.y2, l.line_width, l.switchgear, l.reserved}; });
}
std::vector<std::uint8_t> bytes_of(const sl_arc& r) {
  return encode(r, [](const sl_arc& a) {
    return std::array{a.centre_x, a.centre_y, a.start_angle, a.end_angle, a.radius, a.line_width, a.fill, a.switchgear, a.reserved};
  });
}
std::vector<std::uint8_t> bytes_of(const sl_rect& r) {
  return encode(r, [](const sl_rect& b) { return std::array{b.left, b.top, b.right, b.bottom, b.line_width, b.fill, b.switchgear, b.reserved}; });
}
std::vector<std::uint8_t> bytes_of(const sl_text& r) {
  return encode(r, [](const sl_text& t) { return std::array{t.x, t.y, t.length}; });
}
std::vector<std::uint8_t> bytes_of(const sl_insert_point& r) {
  return encode(r, [](const sl_insert_point& p) { return std::array{p.x, p.y, p.length}; });
}
// The zero byte separates a string from the next one in the same block, and it counts in the
// block's length.
std::vector<std::uint8_t> bytes_of(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// One block of records: its length declared first, then one write per record.
template <class Record>
int write_records(dt_block_writer& writer, std::uint16_t sub, const std::vector<Record>& records) {
  // All records are encoded before the block begins, because begin_block needs the total: three
  // lines declare 3 * 14 = 42 bytes. An empty list still writes its block, with length 0.
  std::vector<std::vector<std::uint8_t>> encoded;
  std::uint32_t length = 0;
  for (const Record& record : records) {
    encoded.push_back(bytes_of(record));
    length += static_cast<std::uint32_t>(encoded.back().size());
  }
  if (writer.begin_block(sl_block_type, sub, length, 0) != 0)
    return -1;
  for (const auto& bytes : encoded)
    if (writer.write(static_cast<std::uint32_t>(bytes.size()), bytes.data(), nullptr) != 0)
      return -1;
  return writer.end_block();
}

// Each switchgear gives 1 + 25 + 25 words, or 102 bytes, so the five blocks make 510 bytes.
std::vector<std::uint8_t> matrix_bytes(const dt_binfile_logic& matrix) {
  std::vector<std::uint8_t> bytes;
  for (const dt_binfile_logic_block& block : matrix.blocks) {
    std::uint8_t word[2];
    auto put = [&](std::uint16_t value) {
      binfile::put_u16(word, value);
      bytes.insert(bytes.end(), word, word + 2);
    };
    put(block.header);
    for (std::uint16_t code : block.on)
      put(code);
    for (std::uint16_t code : block.off)
      put(code);
  }
  return bytes;
}

int write_blocks(dt_block_writer& writer, const CExtDataModel& model) {
  const SlLists& lists = model.export_lists();
  const sl_header_bytes header = FillSlHeader(model);
  const std::vector<std::uint8_t> logic = matrix_bytes(model.interlocking());
  // The order of this array is the order of the blocks in the file. The steps are callables so
  // that a block is written only after the one before it succeeded.
  const std::function<int()> steps[] = {
      [&] { return writer.write_block(sl_block_type, subtype::header, sl_header_size, 0, header.data()); },
      [&] { return write_records(writer, subtype::lines, lists.lines); },
      [&] { return write_records(writer, subtype::arcs, lists.arcs); },
      [&] { return write_records(writer, subtype::rects, lists.rects); },
      [&] { return write_records(writer, subtype::texts, lists.texts); },
      [&] { return write_records(writer, subtype::text_strings, lists.text_strings); },
      [&] { return write_records(writer, subtype::points, lists.insert_points); },
      [&] { return write_records(writer, subtype::point_strings, lists.insert_point_strings); },
      [&] { return writer.write_block(sl_block_type, subtype::matrix, std::uint32_t(logic.size()), 0, logic.data()); },
  };
  for (const auto& step : steps)
    if (step() != 0)
      return -1;
  return 0;
}

} // namespace

// The record's x is one less and its y one more than the shown corner; relay_text_origin undoes
// exactly this, so the two must change together. The length counts the caption's bytes.
std::optional<sl_text> sl_text_record(const draw::TextShape& text) {
  if (text.props().name == comment_text_name)
    return std::nullopt;
  const draw::Rect box = as_shown(text);
  return sl_text{low16(box.left - 1), low16(box.top + 1), low16(std::int32_t(text.props().caption.size()))};
}

// The signed cast brings negative coordinates back: a left edge of -5 is stored as -6, that is
// 65530, and returns as -5.
draw::Point relay_text_origin(const sl_text& record) {
  return {std::int16_t(record.x) + 1, std::int16_t(record.y) - 1};
}

// The codes do not simply follow the type: 1 to 3 map to the next number, but 4 maps to 6.
std::uint16_t sl_device_code(std::int32_t device_type) {
  switch (device_type) {
  case 1: return 2;
  case 2: return 3;
  case 3: return 4;
  case 4: return 6;
  default: return 0;
  }
}

std::optional<std::string> sl_export_path(std::string_view chosen) {
  // Only the part behind the last slash is judged, so a dot in a folder name is not taken for an
  // extension: "/a.b/panel" becomes "/a.b/panel.sl".
  const std::size_t slash = chosen.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? chosen : chosen.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) {
    if (name.empty() || name.size() > max_base_name)
      return std::nullopt;
    return std::string(chosen) + ".sl";
  }
  // The position of the last dot is also the length of the base name: "PANEL123.sl" has it at 8
  // and passes, while ".sl" has it at 0 and is refused.
  if (dot == 0 || dot > max_base_name || !equal_no_case(name.substr(dot + 1), "sl"))
    return std::nullopt;
  return std::string(chosen);
}

// Emptying the lists first keeps a second export from doubling the records. Top-level shapes start
// with switchgear number 0, and a labelled symbol replaces it for its children.
void BuildSlRecords(CExtDataModel& model) {
  model.ClearExportLists();
  for (const auto& shape : model.shapes())
    add_records(model.export_lists(), *shape, 0);
}

sl_header_bytes FillSlHeader(const CExtDataModel& model) {
  const SlLists& lists = model.export_lists();
  sl_header_bytes out{};
  // The counts have their own order, with texts second, unlike the blocks, where texts follow the
  // rectangles. The sixth word is always 0.
  const std::size_t counts[] = {lists.lines.size(), lists.texts.size(), lists.arcs.size(), lists.rects.size(),
                                lists.insert_points.size(), 0};
  for (std::size_t i = 0; i < std::size(counts); ++i)
    binfile::put_u16(out.data() + 2 * i, static_cast<std::uint16_t>(counts[i]));
  // The six counts fill bytes 0 to 11 and the device code 12 and 13; the two texts of nine bytes
  // at 14 and 23 then end exactly at 32.
  binfile::put_u16(out.data() + 12, sl_device_code(model.device_type()));
  put_fixed_text(out.data() + 14, model.device_version());
  put_fixed_text(out.data() + 23, model.format_version());
  return out;
}

// An empty string means failure, which WriteSlFile relies on.
std::string SlFileBytes(const CExtDataModel& model) {
  dt_file_object_memory file;
  dt_block_writer writer;
  if (writer.attach(&file) != 0)
    return {};
  const int result = write_blocks(writer, model);
  writer.detach();
  return result == 0 ? file.bytes() : std::string();
}

int WriteSlFile(const CExtDataModel& model, const std::string& path) {
  const std::string bytes = SlFileBytes(model);
  // SlFileBytes gives no error number with its empty string, so EIO is reported for it.
  if (bytes.empty())
    return EIO;
  return zov::replace_file(path, bytes, zov::missing_folders::refuse);
}

SlExportResult ExportToDeviceFormat(CExtDataModel& model) {
  zov::FileChoice choice;
  choice.title = zov::load_string(ids::export_title);
  choice.file_name = ".SL";
  choice.filter = zov::load_string(ids::sl_filter);
  std::optional<std::string> path;
  // Asks again until sl_export_path accepts the name. Cancelling is the other way out, and it
  // leaves the lists and the matrix as they were.
  while (!path) {
    const std::optional<std::string> chosen = zov::ui_port().choose_save_file(choice);
    if (!chosen)
      return SlExportResult::cancelled;
    path = sl_export_path(*chosen);
    if (!path)
      zov::message_box(zov::load_string(ids::sl_name_refused), "", zov::mb::Ok | zov::mb::IconWarning);
  }
  BuildSlRecords(model);
  // The gathering starts from zeros because gather_insertion_point fills only the block of the
  // number it is given and leaves the others alone.
  model.interlocking().clear();
  // On this return the lists and the matrix have already changed, but no file has been written.
  if (!model.GatherInterlockingData()) {
    zov::message_box(zov::load_string(ids::invalid_switchgear), "", zov::mb::Ok | zov::mb::IconWarning);
    return SlExportResult::invalid_switchgear;
  }
  if (const int error = WriteSlFile(model, *path); error != 0) {
    zov::message_box(zov::fill_placeholders(zov::load_string(ids::sl_write_failed), {*path, std::strerror(error)}), "",
                     zov::mb::Ok | zov::mb::IconError);
    return SlExportResult::write_failed;
  }
  return SlExportResult::written;
}

} // namespace pentrix
