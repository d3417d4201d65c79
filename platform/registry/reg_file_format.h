#pragma once
// The text form of one registry root: the regedit export format.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\Software\ZOV\Halvane\Prefs]
//   "Language"="ENG"
//   "KUV_Transmit"=dword:0000025e
//   "Window"=hex:05,00,...
//   "Other"=hex(7):41,00,00,00
//   @="the default value"
//
// The file is UTF-8; names and texts are Windows-1252 bytes in memory, so every byte
// survives the round trip. A REG_SZ that is not one plain line of text with a single
// terminating zero is written as hex(1). Hex values longer than a line continue with
// "\" on the next line; lines starting with ';' are comments.

#include "platform/registry/reg_key_node.h"
#include "platform/registry/store_texts.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

inline constexpr std::string_view RegFileHeader = "Windows Registry Editor Version 5.00";

// A line that could not be read (line 0: the file as a whole).
struct RegFileError {
  int line = 0;
  StoreText reason;
};

struct RegFileContent {
  std::unique_ptr<RegKeyNode> root; // named after the root key
  std::vector<RegFileError> errors; // empty when the file was read whole
};

// Reads the text of the root root_name ("HKEY_LOCAL_MACHINE"). Whatever can be read is
// kept; each line that cannot be read is skipped and listed.
RegFileContent parse_reg_file(std::string_view text, std::string_view root_name);

// The text of a root and everything below it.
std::string format_reg_file(const RegKeyNode& root);

} // namespace zov
