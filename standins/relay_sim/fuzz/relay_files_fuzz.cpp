// Fuzz target of the simulated relay's readers of its own files. The first byte chooses the
// file the rest is:
//   0  a parameter set file (the second byte names the set): a file that is not taken is
//      moved aside whole, and the set's image is the file's only when it was taken;
//   1  the relay's memory (relay.state): whatever it holds, the relay's state stays in range;
//   2  a disturbance record file on the flash disk: it is listed with its size;
//   3  a device path of the flash disk: it maps to a path below the flash folder or none.

#include "offline/firmware/par_engine.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/core/regular_file.h"
#include "standins/relay_sim/bus_description.h"
#include "standins/relay_sim/dist_recorder.h"
#include "standins/relay_sim/flash_disk.h"
#include "standins/relay_sim/flash_names.h"
#include "standins/relay_sim/fw_env_relay.h"
#include "standins/relay_sim/parameter_store.h"
#include "standins/relay_sim/relay_memory.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using zov::fuzz::require;
using namespace relay_sim;

namespace {

enum which : std::uint8_t { set_file = 0, memory_file = 1, record_file = 2, device_path = 3, kinds = 4 };

const std::string& flash_root() {
  static const std::string root = zov::fuzz::scratch_folder() + "/flash";
  return root;
}

std::string read_back(const std::string& path) { return zov::read_regular_file(path, 1 << 20).bytes; }

void read_set_file(std::uint16_t set, std::string_view bytes) {
  static fw_env_relay env;
  static fw::par_engine engine(default_profile(), env);
  const flash_disk disk(flash_root());
  std::error_code ignored;
  std::filesystem::remove_all(flash_root() + "/" + parameter_store::set_path(set), ignored);
  require(zov::fuzz::write_file(flash_root() + "/" + parameter_store::set_path(set), bytes));
  engine.load_default_sets();
  const parameter_store::loading loading = parameter_store(disk).load(engine.sets());
  const bool taken = (loading.loaded >> set) & 1;
  require(taken != (loading.damaged.size() == 1));
  if (!taken) {
    require(loading.damaged[0].kept_as == parameter_store::damaged_path(set));
    require(read_back(flash_root() + "/" + parameter_store::damaged_path(set)) == bytes);
  }
}

void read_memory(std::string_view bytes) {
  const std::string path = zov::fuzz::scratch_folder() + "/relay.state";
  require(zov::fuzz::write_file(path, bytes));
  const relay_memory memory(path);
  require(memory.active_set() >= 1 && memory.active_set() <= 4);
}

void read_record(std::string_view bytes) {
  flash_disk disk(flash_root());
  require(zov::fuzz::write_file(flash_root() + "/REC00001.DSB", bytes));
  dist_recorder recorder(disk);
  const std::vector<dist_recorder::record> records = recorder.records(0);
  require(records.size() == 1 && records[0].name == "REC00001DSB");
  require(records[0].value == static_cast<int32_t>(bytes.size()));
}

void map_device_path(std::string_view bytes) {
  const std::string path(bytes); // zero-terminated by the string
  const std::optional<std::string> host = flash_names::host_path(path.c_str());
  if (!host)
    return;
  require(!host->empty() && host->front() != '/' && host->find("..") == std::string::npos);
  flash_disk disk(flash_root());
  uint16_t handle = 0;
  if (disk.open(dt_rpc_ffs::mode_read, path.c_str(), handle) == ffs_status::ok)
    disk.close(handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || flash_root().size() <= 6)
    return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  switch (data[0] % kinds) {
  case set_file: read_set_file(std::uint16_t(data[1] % parameter_store::set_count), rest); break;
  case memory_file: read_memory(rest); break;
  case record_file: read_record(rest); break;
  default: map_device_path(rest); break;
  }
  return 0;
}
