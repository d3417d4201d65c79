/*
 * Compares file names by folding ASCII letters and searches a single folder with those
 * comparisons, without descending into subfolders. Both searches walk the folder through
 * for_each_entry, which hands every name to a callback that keeps the best one or collects all
 * that match. Since a directory is listed in no particular order, the results are chosen or sorted
 * by byte order to stay the same from run to run.
 */
#include "platform/text/folder_search.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

namespace zov {
namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Calls `visit` with the name of every entry of the folder.
void for_each_entry(const std::string& folder, const std::function<void(std::string)>& visit) {
  // With an error code the iterator reports failures instead of throwing. A folder that cannot be
  // opened gives no visits; an error midway ends the walk after the names already visited.
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    visit(it->path().filename().string());
}

} // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return fold(x) == fold(y); });
}

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && equal_ignoring_case(text.substr(text.size() - end.size()), end);
}

bool matches_wildcard(std::string_view name, std::string_view pattern) {
  // Greedy match with one backtrack point: the position after the last '*'.
  size_t n = 0, p = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // Lets the last '*' swallow one more character and retries from there. For "aab" against
      // "*ab", the 'b' fails on the second 'a', so the '*' takes the first 'a' and "ab" then
      // matches.
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  // The name is used up, so the rest of the pattern can only match if it is all '*', each standing
  // for nothing.
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::optional<std::string> find_entry_ignoring_case(const std::string& folder, std::string_view name) {
  std::optional<std::string> best;
  bool exact = false;
  for_each_entry(folder, [&](std::string entry) {
    if (exact || !equal_ignoring_case(entry, name))
      return;
    exact = entry == name;
    // Among names differing only in case the smallest wins: for "readme", "README" beats "Readme",
    // whichever is listed first.
    if (exact || !best || entry < *best)
      best = std::move(entry);
  });
  return best;
}

std::vector<std::string> find_entries_matching(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> names;
  for_each_entry(folder, [&](std::string entry) {
    if (matches_wildcard(entry, pattern))
      names.push_back(std::move(entry));
  });
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace zov
