/*
 * Keeps a window's frame size as two registry values; each call opens the key itself and closes it
 * again once both sides are handled.
 */
#include "plugin/core/c_window_sizes.h"

#include "common/registry/registry.h"

namespace {

constexpr char WidthValue[] = "Width";
constexpr char HeightValue[] = "Height";

// One side of a stored size, when it exists and lies in the range that is used.
std::optional<int> read_side(CRegistry& registry, const char* name) {
  unsigned long side = 0;
  // The range is tested while the value is still unsigned, so a huge stored number is refused
  // before the cast to int; 10 and 1001 are refused, 11 and 1000 pass.
  if (!registry.Read(name, side) || side < unsigned(smallest_window_side) || side > unsigned(largest_window_side))
    return std::nullopt;
  return int(side);
}

} // namespace

std::string window_key(std::string_view window_name) {
  std::string key(window_key_prefix);
  key += '\\';
  key += window_name;
  return key;
}

std::optional<c_window_size> read_window_size(const std::string& key) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.Open(HKEY_LOCAL_MACHINE, key.c_str()))
    return std::nullopt;
  const std::optional<int> width = read_side(registry, WidthValue);
  const std::optional<int> height = read_side(registry, HeightValue);
  registry.Close();
  if (!width || !height)
    return std::nullopt;
  return c_window_size{*width, *height};
}

int write_window_size(const std::string& key, c_window_size size) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, key.c_str()))
    return 0;
  // A failed width write skips the height. No range is checked here: a width of 1200 is stored,
  // but read_window_size() then returns none.
  const bool written = registry.Write(WidthValue, size.width) && registry.Write(HeightValue, size.height);
  registry.Close();
  return written ? 1 : 0;
}
