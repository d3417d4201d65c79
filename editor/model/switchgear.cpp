/*
 * Keeps switchgear data in the names of shapes and converts it to and from the interlocking
 * matrix. A symbol is recognised by its direct children: a text whose name starts with "SWG" is a
 * label, and a line captioned "INSERT_POINT" is the insertion point. The configuration text behind
 * "#" goes into the insertion point's name, followed by the operand codes, and
 * gather_insertion_point reads that name into one block of the matrix. codes_text goes the other
 * way and writes a block in the same form.
 */
#include "editor/model/switchgear.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace pentrix {

namespace {

constexpr std::string_view label_prefix = "SWG";
constexpr std::string_view insertion_point_caption = "INSERT_POINT";

// The value of a decimal digit; 0 for any other character.
int digit_value(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The character at index, or 0 past the end.
char at(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

std::string zero_codes() {
  const std::string zeros(2 * operand_codes, '0');
  return "$ON" + zeros + "$OFF" + zeros;
}

// Two-digit codes from the text: code j from characters 2j and 2j + 1.
void read_codes(std::string_view text, std::uint16_t (&codes)[operand_codes]) {
  // A missing or non-digit character counts as 0, so "1107" gives the codes 11 and 7 and then
  // zeros.
  for (int j = 0; j < operand_codes; ++j)
    codes[j] = static_cast<std::uint16_t>(digit_value(at(text, 2 * j)) * 10 + digit_value(at(text, 2 * j + 1)));
}

void append_codes(std::string& out, const std::uint16_t (&codes)[operand_codes]) {
  for (std::uint16_t code : codes) {
    char digits[8];
    // Two digits per code are what read_codes expects. A code above 99 would print a third digit
    // and shift the codes behind it.
    std::snprintf(digits, sizeof digits, "%.2d", static_cast<int>(code));
    out += digits;
  }
}

} // namespace

std::string trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks only must stop here, because substr would throw for a start at npos.
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

bool equal_no_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, hence the casts for
           // bytes above 127.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool is_switchgear_label(const draw::Shape& shape) {
  return shape.kind() == draw::ShapeKind::text && shape.props().name.starts_with(label_prefix);
}

std::vector<draw::Shape*> switchgear_labels(draw::Shape& symbol) {
  std::vector<draw::Shape*> labels;
  for (draw::Shape* child : symbol.children())
    if (is_switchgear_label(*child))
      labels.push_back(child);
  return labels;
}

// Looks at direct children only, so a label inside a nested group does not make the outer group a
// switchgear.
draw::Shape* first_label(draw::Shape& symbol) {
  for (draw::Shape* child : symbol.children())
    if (is_switchgear_label(*child))
      return child;
  return nullptr;
}

draw::Shape* insertion_point(draw::Shape& symbol) {
  for (draw::Shape* child : symbol.children())
    if (child->kind() == draw::ShapeKind::line && trim_blanks(child->props().caption) == insertion_point_caption)
      return child;
  return nullptr;
}

namespace {

// Searches all levels below the shape, where first_label stops at the direct children.
bool holds_switchgear(draw::Shape& shape) {
  if (first_label(shape))
    return true;
  for (draw::Shape* child : shape.children())
    if (holds_switchgear(*child))
      return true;
  return false;
}

} // namespace

// One label at any depth refuses the whole selection; an empty selection passes.
bool may_group(const std::vector<draw::Shape*>& shapes) {
  return std::none_of(shapes.begin(), shapes.end(), [](draw::Shape* shape) { return holds_switchgear(*shape); });
}

std::string GetInsertPointName(draw::Shape& symbol) {
  draw::Shape* point = insertion_point(symbol);
  return point ? point->props().name : std::string();
}

// Returns 1 when the name already had a status, 0 when one was added and -1 when the change is
// refused, with the name unchanged. Status 3 turns "SWG,ConfigStatus=2,#S1" into
// "SWG,ConfigStatus=3,#S1".
int SetSwgConfigStatus(std::string& name, int status) {
  const std::size_t equals = name.find('=');
  const std::size_t hash = name.find('#');
  const std::string new_status = std::to_string(status);
  if (equals != std::string::npos) {
    // The digit after "=", when there is one; a name that ends in "=" has no old status.
    const int old_status = digit_value(at(name, equals + 1));
    if (old_status == 2 && status == 1)
      return -1;
    if (hash == std::string::npos)
      return -1;
    // Going from 3 to 2 keeps the name as it is but still returns 1.
    if (!(old_status == 3 && status == 2))
      name = name.substr(0, equals) + "=" + new_status + "," + trim_blanks(std::string_view(name).substr(hash));
    return 1;
  }
  if (hash == std::string::npos)
    return -1;
  name = name.substr(0, hash) + ",ConfigStatus=" + new_status + "," + trim_blanks(std::string_view(name).substr(hash));
  return 0;
}

std::optional<std::string> insertion_point_text(std::string_view config, std::string_view current, bool take_codes) {
  const std::size_t hash = config.find('#');
  if (hash == std::string_view::npos)
    return std::nullopt;
  // The "#" and the letter after it are skipped.
  const std::string base = trim_blanks(hash + 2 <= config.size() ? config.substr(hash + 2) : std::string_view());
  const std::size_t dollar = current.find('$');
  // A reset name or one without codes gets zeros, even when take_codes is set. Otherwise
  // take_codes returns the base without codes, and its absence carries the current codes over from
  // the first "$".
  if (current == interlock_reset_name || dollar == std::string_view::npos)
    return base + zero_codes();
  if (take_codes)
    return base;
  return base + std::string(current.substr(dollar));
}

draw::Shape* SetInsertPointName(draw::Shape& symbol, std::string_view config, bool take_codes) {
  draw::Shape* point = insertion_point(symbol);
  if (!point)
    return nullptr;
  // The new name is built from the old one, so it is complete before the assignment; when nullptr
  // is returned the symbol is unchanged.
  std::optional<std::string> name = insertion_point_text(config, point->props().name, take_codes);
  if (!name)
    return nullptr;
  point->props().name = std::move(*name);
  return point;
}

void SetSwgTextColour(draw::Shape& symbol, std::uint32_t colour) {
  symbol.props().font.colour = colour;
  for (draw::Shape* child : symbol.children())
    if (child->kind() == draw::ShapeKind::text)
      child->props().font.colour = colour;
}

std::string codes_text(const dt_binfile_logic& matrix, int n) {
  if (n < 1 || n > switchgear_blocks)
    return {};
  const dt_binfile_logic_block& block = matrix.blocks[n - 1];
  std::string text = "$ON";
  append_codes(text, block.on);
  text += "$OFF";
  append_codes(text, block.off);
  return text;
}

// False is returned only for a number outside 1 to 5. A name starting "2SFCQ0,3$ON" and holding
// both marks fills blocks[1] and sets its header to 3.
bool gather_insertion_point(std::string_view name, dt_binfile_logic& matrix) {
  const int n = digit_value(at(name, 0));
  if (n < 1 || n > switchgear_blocks)
    return false;
  dt_binfile_logic_block& block = matrix.blocks[n - 1];
  const std::size_t on_mark = name.find('$');
  const std::size_t off_mark = on_mark == std::string_view::npos ? on_mark : name.find('$', on_mark + 1);
  // Without both marks the block keeps its contents, and the name still counts as valid.
  if (off_mark == std::string_view::npos)
    return true;
  const std::size_t comma = name.find(',');
  block.header = static_cast<std::uint16_t>(comma == std::string_view::npos ? 0 : digit_value(at(name, comma + 1)));
  // The limit matters when fewer than three characters stand before the second "$": the length
  // would otherwise wrap below zero.
  const std::size_t on_start = std::min(on_mark + 3, off_mark);
  read_codes(name.substr(on_start, off_mark - on_start), block.on);
  const std::size_t off_start = std::min(off_mark + 4, name.size());
  std::string_view off = name.substr(off_start);
  off = off.substr(0, off.find_last_not_of(' ') == std::string_view::npos ? 0 : off.find_last_not_of(' ') + 1);
  read_codes(off, block.off);
  return true;
}

} // namespace pentrix
