/*
 * Turns a window placement into one line of registry text and back. Reading fetches the entry's
 * string and hands it to the parser; storing formats first and creates the key if need be.
 * Formatter and parser must keep the same field order, since the text carries no names.
 */
#include "viewer/app/frame_placement.h"

#include "common/registry/registry.h"
#include "platform/registry/stored_geometry.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace viewer {
namespace {

// The framework's profile of the program: the application's key, its title, the section.
constexpr char placement_key[] = "Software\\ZOV\\Ombrel\\Kelvara\\Mainwinow";
constexpr char placement_entry[] = "Position";

} // namespace

std::string format_placement(const frame_placement& p) {
  // Ten 32-bit integers of at most 11 characters, nine commas and the terminator come to 120, so
  // the text is not cut off.
  char text[200];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", p.show, p.flags, p.min_position.x,
                p.min_position.y, p.max_position.x, p.max_position.y, p.normal.left, p.normal.right, p.normal.top,
                p.normal.bottom);
  return text;
}

std::optional<frame_placement> parse_placement(const std::string& text) {
  std::array<int, 10> n{};
  std::istringstream in(text);
  for (size_t i = 0; i < n.size(); ++i) {
    if (!(in >> n[i]))
      return std::nullopt;
    // No comma is asked for after the tenth number, so whatever follows it is ignored.
    if (i + 1 < n.size() && in.get() != ',')
      return std::nullopt;
  }
  if (!zov::checked_place(n[6], n[8], n[7], n[9]))
    return std::nullopt;
  // The text has left, right, top, bottom, the rectangle left, top, right, bottom: "10,810,20,620"
  // at the end becomes {10, 20, 810, 620}.
  return frame_placement{n[0], n[1], {n[2], n[3]}, {n[4], n[5]}, {n[6], n[8], n[7], n[9]}};
}

std::optional<frame_placement> read_stored_placement() {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.Open(HKEY_CURRENT_USER, placement_key))
    return std::nullopt;
  CString text;
  const bool read = registry.Read(placement_entry, text);
  registry.Close();
  return read ? parse_placement(std::string(text)) : std::nullopt;
}

bool store_placement(const frame_placement& placement) {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.OpenOrCreate(HKEY_CURRENT_USER, placement_key))
    return false;
  const bool written = registry.Write(placement_entry, format_placement(placement).c_str());
  registry.Close();
  return written;
}

} // namespace viewer
