#pragma once
// The one bound of every text a caller hands the dispatcher: a client's or a monitor's name, a
// mapping's destination and type, an event name. A longer text is refused (the method answers
// FALSE) before anything is made of it, so what a caller can make the dispatcher hold stays
// small whatever it sends.

#include <cstddef>
#include <string_view>

namespace dispatcher {

inline constexpr size_t MaxTextLength = 4096;

constexpr bool within_text_bound(std::string_view text) { return text.size() <= MaxTextLength; }

} // namespace dispatcher
