// Fuzz target of the symbol toolbox's files: the bytes (after a first byte that picks which)
// are an index file or a page file. Every index entry has a caption and a file name that
// stays in the toolbox folder; a page that reads is written and reads again.

#include "editor/app/toolbox_index.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string_view>

namespace {

bool stays_in_folder(const std::string& file) {
  return file != "." && file != ".." && file.find_first_of("/\\:") == std::string::npos;
}

void read_index(std::string_view text) {
  for (const pentrix::ToolboxEntry& entry : pentrix::parse_toolbox_index(text))
    zov::fuzz::require(!entry.caption.empty() && !entry.file.empty() && stays_in_folder(entry.file));
}

void read_page(const uint8_t* data, size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  zov::fuzz::require(!path.empty());
  const size_t slash = path.rfind('/');
  draw::ToolboxPage page;
  if (!pentrix::read_toolbox_page_file(path.substr(0, slash), path.substr(slash + 1), page))
    return;
  const std::string again = zov::fuzz::scratch_folder() + "/again.pxt";
  zov::fuzz::require(pentrix::write_toolbox_page_file(again, page) == 0);
  draw::ToolboxPage reread;
  zov::fuzz::require(pentrix::read_toolbox_page_file(zov::fuzz::scratch_folder(), "again.pxt", reread));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  if (data[0] & 1)
    read_page(data + 1, size - 1);
  else
    read_index({reinterpret_cast<const char*>(data + 1), size - 1});
  return 0;
}
