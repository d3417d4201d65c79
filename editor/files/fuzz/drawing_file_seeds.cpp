// Writes the seeds of the drawing file's fuzz target: a new drawing saved plain, saved with
// a write lock, and cut after the lock (the oldest tail).
// Usage: <program> <folder>

#include "editor/draw/shapes.h"
#include "editor/files/drawing_file.h"
#include "editor/files/write_lock_crc.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>
#include <string_view>

namespace {

std::string_view as_text(const std::vector<std::uint8_t>& bytes, std::size_t cut = 0) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size() - cut};
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    zov::fuzz::quiet_ui();
    pentrix::CExtDataModel model;
    model.AddInformationShapes();
    model.CreateLine(103, {{0, 150}, {50, 150}, {50, 170}});
    model.set_device_type(4);
    model.set_device_version("03.00.01");
    model.set_version_info({"Ann", "15.12.2026", "08:30", "first issue"});
    const std::vector<std::uint8_t> plain = pentrix::DrawingFileBytes(model);
    model.set_protection(1, pentrix::write_lock_crc("abc"));
    const std::vector<std::uint8_t> locked = pentrix::DrawingFileBytes(model);
    // The version information, the device type and its version follow the lock.
    const std::size_t after_lock = 1 + 3 + 1 + 10 + 1 + 5 + 1 + 11 + 4 + 1 + 8;
    return zov::fuzz::write_file(folder + "plain.dra", as_text(plain)) &&
           zov::fuzz::write_file(folder + "locked.dra", as_text(locked)) &&
           zov::fuzz::write_file(folder + "oldest.dra", as_text(locked, after_lock));
  });
}
