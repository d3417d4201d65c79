// Fuzz target of the function-text cache files (.fct): the fuzzer's bytes are the file. The
// reader refuses it or gives at most the bounded number of texts, each short enough for a
// record, and the writer makes the same bytes again from what it read. The bytes go through
// a file only when they make a cache file (the file reader is the parser behind a bounded
// read), which keeps each run in memory and fast.

#include "plugin/core/c_fct_file_format.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using zov::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<fct_contents> parsed = parse_fct_image(bytes);
  if (!parsed)
    return 0;
  require(parsed->texts.size() <= fct_max_texts);
  for (const std::string& text : parsed->texts)
    require(text.size() <= fct_max_text_length && text.find('\0') == std::string::npos);
  require(make_fct_image(parsed->header, parsed->texts) == bytes);
  const std::string path = zov::fuzz::store_input(data, size);
  if (!path.empty()) {
    const std::optional<fct_contents> read = read_fct_file(path);
    require(read && read->header == parsed->header && read->texts == parsed->texts);
  }
  return 0;
}
