#include "common/proptree/label_fit.h"

#include <vector>

namespace proptree {
namespace {

// The byte offsets where the label's characters end.
std::vector<std::size_t> character_ends(const std::string& text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ends.push_back(i);
  return ends;
}

} // namespace

std::string fit_label(const std::string& label, int room, const std::function<int(const std::string&)>& width) {
  if (label.empty() || width(label) + 1 <= room)
    return label;
  const std::vector<std::size_t> ends = character_ends(label);
  auto shortened = [&](std::size_t kept) { return label.substr(0, ends[kept - 1]) + "..."; };
  // The drawn width grows with the characters kept, so the longest prefix that fits is found
  // by halving (a long label is not measured once per character).
  std::size_t low = 1;               // always kept
  std::size_t high = ends.size() - 1; // at least one character goes
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (width(shortened(middle)) + 1 <= room)
      low = middle;
    else
      high = middle - 1;
  }
  return shortened(low);
}

} // namespace proptree
