// Writes the authored toolbox pages into the folder given: pentrix_toolbox_pages <folder>.

#include "editor/app/toolbox_index.h"
#include "editor/app/toolbox_symbols.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pentrix_toolbox_pages <folder>\n");
    return 2;
  }
  for (const pentrix::AuthoredPage& page : pentrix::authored_toolbox_pages())
    if (pentrix::write_toolbox_page_file(std::string(argv[1]) + "/" + page.file, page.page) != 0) {
      std::fprintf(stderr, "cannot write %s\n", page.file.c_str());
      return 1;
    }
  return 0;
}
