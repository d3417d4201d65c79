// Writes seeds of the parameter-set copy check's fuzz target: the relay (set kind, device
// type, version words), then a copy with the header the plug-in writes for that relay: a
// protection set and the system set of a model T relay, a copy of an older relay, and a copy
// for a model the plug-in does not know.
// Usage: para_set_copy_fuzz_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "plugin/core/c_para_file.h"

#include <cstring>
#include <string>

namespace {

bool write(const std::string& path, int kind, int32_t device_type, const dt_sw_version& version,
           const std::string& set_bytes) {
  std::string seed(1, char(kind));
  seed += char(device_type);
  seed.append(reinterpret_cast<const char*>(&version), sizeof version);
  const auto header = c_para_file::make_header(device_type, kind, version);
  seed.append(header.data(), header.size());
  return zov::fuzz::write_file(path, seed + set_bytes);
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const dt_sw_version t{0, 3, 0, 2};
    const dt_sw_version older{0, 0, 0, 5};
    const std::string set(64, '\x11');
    return write(folder + "t_set1", 1, 6, t, set) && write(folder + "t_system", 0, 6, t, std::string(200, '\0')) &&
           write(folder + "older_set4", 4, 3, older, set) && write(folder + "unknown_model", 2, 9, t, set);
  });
}
