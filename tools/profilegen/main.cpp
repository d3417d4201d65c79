// zov_profilegen <output.cpp> <profile folder>...
// Reads each folder's readable tables and writes the engine's compiled profiles.

#include "tools/profilegen/profile_images.h"
#include "tools/profilegen/profile_reader.h"
#include "tools/profilegen/profile_writer.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: zov_profilegen <output.cpp> <profile folder>...\n";
    return 2;
  }
  try {
    std::vector<profilegen::Profile> profiles;
    for (int i = 2; i < argc; ++i) {
      profiles.push_back(profilegen::read_profile(argv[i]));
      // Works on the stored copy, whose images write_profiles needs later.
      profilegen::build_images(profiles.back());
    }
    // The whole text is made in memory first. A profile that fails to read or build throws before
    // the output is opened, so an existing file is not truncated.
    std::ostringstream text;
    profilegen::write_profiles(text, profiles);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text.str();
    // Catches a file that could not be opened as well as a write that failed.
    if (!out.flush()) {
      std::cerr << argv[1] << ": cannot be written\n";
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "zov_profilegen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
