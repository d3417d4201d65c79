// libFuzzer target: the fuzzer's bytes are the HKEY_CURRENT_USER store file from which the
// viewer reads its recent-file list. Whatever the file holds, the list has at most its four
// entries, none empty, too long or twice; a file remembered then comes first, followed by the
// others in their order. A crash, a sanitizer report or a broken promise (trap) is a finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "viewer/app/recent_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using zov::fuzz::require;

namespace {

constexpr size_t longest_entry = 4096; // as the list reads its entries

bool well_formed(const std::vector<std::string>& files) {
  if (files.size() > viewer::recent_file_count)
    return false;
  for (auto entry = files.begin(); entry != files.end(); ++entry)
    if (entry->empty() || entry->size() > longest_entry || std::find(files.begin(), entry, *entry) != entry)
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  require(zov::fuzz::store_registry_file("HKEY_CURRENT_USER.reg", data, size));
  const std::vector<std::string> read = viewer::read_recent_files();
  require(well_formed(read));

  const std::string opened = "/records/opened.cfg";
  if (!viewer::remember_recent_file(opened))
    return 0; // a store that cannot be written keeps its list
  std::vector<std::string> expected = read;
  std::erase(expected, opened);
  expected.insert(expected.begin(), opened);
  expected.resize(std::min(expected.size(), viewer::recent_file_count));
  require(viewer::read_recent_files() == expected);
  return 0;
}
