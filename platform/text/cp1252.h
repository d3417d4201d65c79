#pragma once
// Windows-1252, the encoding of device texts, file contents and language files, and UTF-8,
// the encoding of everything a person sees.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the code points of the same value, so every byte string survives a round trip.

#include <string>
#include <string_view>

namespace zov {

std::string cp1252_to_utf8(std::string_view cp1252);

// Characters without a Windows-1252 byte become '?'; so does each broken part of
// invalid UTF-8 (stray continuation bytes, cut or overlong sequences, surrogates).
std::string utf8_to_cp1252(std::string_view utf8);

} // namespace zov
