#pragma once
// Shortening a label to the room its row gives it: characters go from its end, one after the
// other, and "..." follows, until the text fits; the first character always stays. The
// label may have any length.

#include <functional>
#include <string>

namespace proptree {

// The label as drawn in room pixels; width(text) is the drawn width of a text. A label fits
// when its width + 1 is within room. Characters are UTF-8 sequences, never split.
std::string fit_label(const std::string& label, int room, const std::function<int(const std::string&)>& width);

} // namespace proptree
