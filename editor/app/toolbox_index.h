#pragma once
// The symbol toolbox's index file: one page a line, its caption, a "#" and the page file's
// name; only the last "#" splits, so a caption may hold "#". Blank lines and lines whose
// caption or file name is empty are skipped. A page file lies in the index file's folder: a
// name with a folder part (a separator, "..") is refused, so no line reaches a file
// elsewhere.

#include "editor/draw/serializer.h"
#include "editor/draw/shape.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentrix {

struct ToolboxEntry {
  std::string caption;
  std::string file;
  friend bool operator==(const ToolboxEntry&, const ToolboxEntry&) = default;
};

inline constexpr const char* toolbox_index_name = "index.dat";
// The most the reader takes of an index file and of a page file.
inline constexpr std::size_t max_index_bytes = 64 * 1024;
inline constexpr std::size_t max_page_bytes = 4 * 1024 * 1024;

std::optional<ToolboxEntry> parse_toolbox_line(std::string_view line);
std::vector<ToolboxEntry> parse_toolbox_index(std::string_view text);

// The entries of folder/index.dat; none when it cannot be read.
std::vector<ToolboxEntry> read_toolbox_index(const std::string& folder);
// The page folder/file; false when it cannot be read (the page then stays empty).
bool read_toolbox_page_file(const std::string& folder, const std::string& file, draw::ToolboxPage& page);
// Writes a page file through the one safe writer; 0, or the system's error number.
int write_toolbox_page_file(const std::string& path, const draw::ToolboxPage& page);

} // namespace pentrix
