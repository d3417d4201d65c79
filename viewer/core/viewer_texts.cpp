#include "viewer/core/viewer_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "viewer/core/viewer_ids.h"

namespace viewer {

std::string fill_text(std::string_view pattern, std::initializer_list<std::string> values) {
  return fill_text_from(pattern, std::span<const std::string>(values.begin(), values.size()));
}

std::string fill_text_from(std::string_view pattern, std::span<const std::string> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      const char kind = pattern[i + 1];
      if (kind == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (kind == 's' || kind == 'd') {
        if (next != values.end())
          out += *next++;
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string viewer_text(unsigned id, std::initializer_list<std::string> values) {
  return fill_text(zov::load_string(id), values);
}

int show_message(unsigned id, std::initializer_list<std::string> values, unsigned flags) {
  return show_text(viewer_text(id, values), flags);
}

int show_text(std::string_view text, unsigned flags) {
  return zov::message_box(text, zov::load_string(ids::AppTitle), flags);
}

} // namespace viewer
