#pragma once
// Texts in the framework's archive form: the length as one byte below 255, else 0xFF and a
// 16-bit length below 0xFFFF, else 0xFF, 0xFFFF and a 32-bit length; then the bytes, no
// terminator. Numbers little-endian.

#include "editor/draw/stream.h"

#include <string>
#include <string_view>

namespace pentrix {

void write_archive_text(draw::StreamWriter& out, std::string_view text);
// The text; a length that the data cannot hold fails the reader (truncated).
std::string read_archive_text(draw::StreamReader& in);

} // namespace pentrix
