#pragma once
// The lines of a readable table file, as the build-time generators read them: blank lines
// and lines whose first non-blank character is '#' are skipped, and every error names the
// file and the line. split_csv reads a line of comma-separated fields: a field may be
// enclosed in double quotes, which keeps its blanks and commas ("" stands for one quote);
// an unquoted field loses its leading and trailing blanks.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tables {

class table_lines {
public:
  // Opens the file; throws std::runtime_error naming it when it cannot be opened.
  explicit table_lines(const std::filesystem::path& path);

  // The next line that is neither blank nor a comment, without blanks at either end;
  // false at the end of the file.
  bool next(std::string& line);

  // The fields of a line of comma-separated values.
  std::vector<std::string> split_csv(const std::string& line) const;

  // Throws std::runtime_error naming the file and the current line.
  [[noreturn]] void fail(const std::string& message) const;

private:
  std::filesystem::path m_path;
  std::ifstream m_in;
  int m_line = 0;
};

// The text without blanks, tabs and carriage returns at either end.
std::string trim(const std::string& text);

} // namespace tables
