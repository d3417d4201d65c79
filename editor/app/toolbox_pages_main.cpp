// Writes the authored toolbox pages of a language and their index into the folder given:
// pentrix_toolbox_pages <folder> ENG|DEU.

#include "editor/app/toolbox_index.h"
#include "editor/app/toolbox_symbols.h"
#include "platform/core/atomic_file.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  // argc is tested first, so argv[2] is read only when it exists. Wrong usage exits with 2, a
  // failed write with 1.
  if (argc != 3 || (std::string_view(argv[2]) != "ENG" && std::string_view(argv[2]) != "DEU")) {
    std::fprintf(stderr, "usage: pentrix_toolbox_pages <folder> ENG|DEU\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string index;
  for (const pentrix::AuthoredPage& page : pentrix::authored_toolbox_pages(std::string_view(argv[2]) == "DEU")) {
    if (pentrix::write_toolbox_page_file(folder + "/" + page.file, page.page) != 0) {
      std::fprintf(stderr, "cannot write %s\n", page.file.c_str());
      return 1;
    }
    index += page.page.caption + "#" + page.file + "\n";
  }
  // The index goes last: a failed page returns before this point, so a new index is written only
  // once each page it names has been written.
  if (zov::replace_file(folder + "/" + pentrix::toolbox_index_name, index) != 0) {
    std::fprintf(stderr, "cannot write %s\n", pentrix::toolbox_index_name);
    return 1;
  }
  return 0;
}
