/*
 * Turns a toolbox index into entries and loads or stores the page files it names. Index text is
 * read whole, cut at newlines and parsed line by line; rejected lines drop out without stopping
 * the rest. Page bytes go through the draw stream reader and writer. Both readers share one
 * bounded read, and the folder rule is applied when a line is parsed and again when a page is
 * opened.
 */
#include "editor/app/toolbox_index.h"

#include "editor/model/c_ext_data_model.h"
#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"

#include <iterator>

namespace pentrix {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool stays_in_folder(std::string_view file) {
  return file != "." && file != ".." && file.find_first_of("/\\") == std::string_view::npos &&
         file.find(':') == std::string_view::npos;
}

// Only a regular file is read (a FIFO in the toolbox folder would block the editor), in
// pieces: no buffer of the whole limit is filled before the first window.
std::optional<std::string> read_bounded(const std::string& path, std::size_t limit) {
  zov::file_bytes file = zov::read_regular_file(path, limit);
  if (file.error != 0)
    return std::nullopt;
  // A member is not moved implicitly on return, so without std::move the bytes would be copied.
  return std::move(file.bytes);
}

} // namespace

std::optional<ToolboxEntry> parse_toolbox_line(std::string_view line) {
  line = trimmed(line);
  // "Bay #2#elements.pxt" splits at the second "#" into caption "Bay #2" and file "elements.pxt".
  // Only the line's ends are trimmed, so blanks beside the "#" stay in the parts.
  const std::size_t split = line.rfind('#');
  if (line.empty() || split == std::string_view::npos)
    return std::nullopt;
  ToolboxEntry entry{std::string(line.substr(0, split)), std::string(line.substr(split + 1))};
  if (entry.caption.empty() || entry.file.empty() || !stays_in_folder(entry.file))
    return std::nullopt;
  return entry;
}

std::vector<ToolboxEntry> parse_toolbox_index(std::string_view text) {
  std::vector<ToolboxEntry> entries;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (auto entry = parse_toolbox_line(text.substr(0, end)))
      entries.push_back(std::move(*entry));
    // A last line without a newline must end the loop here: npos + 1 wraps to 0, and substr(0)
    // would yield the same text forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return entries;
}

std::vector<ToolboxEntry> read_toolbox_index(const std::string& folder) {
  const std::optional<std::string> text = read_bounded(folder + "/" + toolbox_index_name, max_index_bytes);
  return text ? parse_toolbox_index(*text) : std::vector<ToolboxEntry>{};
}

bool read_toolbox_page_file(const std::string& folder, const std::string& file, draw::ToolboxPage& page) {
  // Checked here too, since a caller may pass a name that never went through parse_toolbox_line.
  if (!stays_in_folder(file))
    return false;
  const std::optional<std::string> data = read_bounded(folder + "/" + file, max_page_bytes);
  if (!data)
    return false;
  draw::StreamReader reader(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
  return draw::read_toolbox_page(reader, CExtDataModel::shape_classes(), page).ok();
}

int write_toolbox_page_file(const std::string& path, const draw::ToolboxPage& page) {
  std::vector<std::uint8_t> bytes;
  draw::StreamWriter writer(bytes);
  draw::write_toolbox_page(page, writer);
  return zov::replace_file(path, bytes);
}

} // namespace pentrix
