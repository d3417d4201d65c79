// Writes the simulated relay's own files as seeds of their readers' fuzz target (the first
// two bytes choose the file, see relay_files_fuzz.cpp): every parameter set file as a relay
// saves it, the relay's memory, a disturbance record the recorder writes, and device paths.
// Usage: relay_files_fuzz_seed_writer <folder>

#include "offline/firmware/par_engine.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/core/regular_file.h"
#include "standins/relay_sim/bus_description.h"
#include "standins/relay_sim/dist_recorder.h"
#include "standins/relay_sim/flash_disk.h"
#include "standins/relay_sim/fw_env_relay.h"
#include "standins/relay_sim/parameter_store.h"
#include "standins/relay_sim/relay_memory.h"

#include <string>

using namespace relay_sim;
using namespace std::string_literals;

namespace {

std::string file(const std::string& path) { return zov::read_regular_file(path, 1 << 20).bytes; }

bool write_relay_files(const std::string& folder) {
  const std::string relay = zov::fuzz::scratch_folder();
  flash_disk disk(relay + "/flash");
  fw_env_relay env;
  fw::par_engine engine(default_profile(), env);
  engine.load_default_sets();
  bool written = parameter_store(disk).save(engine.sets());
  for (uint16_t set = 0; written && set < parameter_store::set_count; ++set)
    written = zov::fuzz::write_file(folder + "set" + std::to_string(set),
                                    "\x00"s + char(set) + file(disk.root() + "/" + parameter_store::set_path(set)));
  {
    relay_memory memory(relay + "/relay.state");
    memory.set_active_set(3);
    memory.set_reset_time(2, 123456789);
  }
  dist_recorder recorder(disk);
  written = written && recorder.trigger(1000);
  recorder.records(1000 + dist_recorder::recording_ms);
  return written && zov::fuzz::write_file(folder + "memory", "\x01\x00"s + file(relay + "/relay.state")) &&
         zov::fuzz::write_file(folder + "record", "\x02\x00"s + file(disk.root() + "/REC00001.DSB")) &&
         zov::fuzz::write_file(folder + "path_set", "\x03\x00PARAMS     PARSET1 CRC"s) &&
         zov::fuzz::write_file(folder + "path_root", "\x03\x00REC00001DSB"s);
}

} // namespace

int main(int argc, char** argv) { return zov::fuzz::write_seeds(argc, argv, write_relay_files); }
