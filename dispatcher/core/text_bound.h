#pragma once
// The one bound of every text a caller hands the dispatcher: a client's or a monitor's name, a
// mapping's destination and type, an event name. A text is bounded by the bytes the caller sent
// (on the bus, its UTF-8 form): a longer one is refused (the method answers FALSE) before
// anything is made of it, so what a caller can make the dispatcher hold stays small whatever it
// sends.

#include <cstddef>
#include <string_view>

namespace dispatcher {

inline constexpr size_t MaxTextLength = 4096;

constexpr bool within_text_bound(std::string_view text) { return text.size() <= MaxTextLength; }

// A client's or monitor's name is held in Windows-1252, where a character outside that code page
// (and then every '&') is written "&#xHEX;": at most 6 bytes for each byte sent ('&' becomes
// "&#x26;"; a four-byte character at most "&#x10FFFF;"). The held form of a name within
// MaxTextLength keeps this bound, so every name the caller may send is taken.
inline constexpr size_t MaxHeldNameLength = 6 * MaxTextLength;

constexpr bool within_held_name_bound(std::string_view name) { return name.size() <= MaxHeldNameLength; }

} // namespace dispatcher
