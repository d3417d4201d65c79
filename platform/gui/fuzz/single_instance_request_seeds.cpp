// Writes the seed of the single-instance request's fuzz target: the request a later start
// sends. Usage: <program> <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/gui/single_instance.h"

#include <string>

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    return zov::fuzz::write_file(folder + "activate.bin", std::string(zov::gui::ActivationRequest::Message));
  });
}
