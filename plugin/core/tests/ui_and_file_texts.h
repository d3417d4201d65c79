#pragma once
// What a test reads back: the texts of the message boxes a scripted UI port was shown, and the
// bytes of a file (empty when it cannot be read).

#include "platform/core/scripted_ui_port.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plugin_test {

inline std::vector<std::string> box_texts(const zov::ScriptedUiPort& ui) {
  std::vector<std::string> texts;
  for (const auto& box : ui.boxes())
    texts.push_back(box.text);
  return texts;
}

inline std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace plugin_test
