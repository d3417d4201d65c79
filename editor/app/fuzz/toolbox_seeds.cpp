// Writes seeds of the toolbox fuzz target: the authored pages as the editor writes them, and
// an index with every kind of line. Usage: pentrix_toolbox_fuzz_seed_writer <folder>

#include "editor/app/toolbox_index.h"
#include "editor/app/toolbox_symbols.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    bool written = zov::fuzz::write_file(
        folder + "index", std::string(1, '\0') + "Switchgear#switchgear.pxt\r\nElements#elements.pxt\n\n"
                                                 "A#B#c.pxt\n#none\nOut#../x.pxt\nDrive#C:x.pxt\n");
    for (const pentrix::AuthoredPage& page : pentrix::authored_toolbox_pages()) {
      const std::string path = folder + "page_" + page.file;
      written = written && pentrix::write_toolbox_page_file(path, page.page) == 0;
      std::ifstream in(path, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      written = written && zov::fuzz::write_file(path, std::string(1, '\1') + bytes);
    }
    return written;
  });
}
