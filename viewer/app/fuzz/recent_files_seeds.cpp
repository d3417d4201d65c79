// Writes the seeds of the recent-file list's fuzz target: store files as the viewer writes the
// list, with one file and with more files opened than it keeps. Usage: <program> <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "viewer/app/recent_files.h"

#include <string>

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    if (!zov::fuzz::point_at_scratch_folder("ZOV_REGISTRY"))
      return false;
    bool written = viewer::remember_recent_file("/home/engineer/records/feeder 3.cfg") &&
                   zov::fuzz::write_registry_seed("HKEY_CURRENT_USER.reg", folder + "one.reg");
    for (const char* path : {"/data/a.cfg", "/data/b.CFG", "/data/St\xf6rung.cfg", "/data/a.cfg", "/data/c.cfg"})
      written = viewer::remember_recent_file(path) && written;
    return zov::fuzz::write_registry_seed("HKEY_CURRENT_USER.reg", folder + "full.reg") && written;
  });
}
