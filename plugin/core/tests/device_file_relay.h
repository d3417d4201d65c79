#pragma once
// A simulated model T relay lent to the logged-in plug-in with both clients wrapped so that a
// test can make one call fail: the flash-file client (failing_ffs) and the device client
// (failing_rpc_kuv, the operations of the set copies and the restart request). Calls are
// counted from the test's start; fail_at = k makes the k-th call answer "no answer".

#include "plugin/core/tests/service_relay.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace plugin_test {

class call_counter {
public:
  int calls = 0;
  int fail_at = 0; // 0: no call fails

  std::function<void()> before_call; // runs before every call

  std::string failed_call; // the name of the call that failed

  // Counts a call; true when this one is to fail.
  bool failing(const char* name) {
    if (before_call)
      before_call();
    if (++calls != fail_at)
      return false;
    failed_call = name;
    return true;
  }
};

class failing_ffs final : public dt_rpc_ffs, public call_counter {
public:
  explicit failing_ffs(dt_rpc_ffs& inner) : m_inner(inner) {}

  int reads = 0;
  bool rename_refused = false;             // the device cannot rename
  std::optional<uint32_t> stores_at_most; // a write stores no more bytes than this

  int get_version() override { return m_inner.get_version(); }
  int open(uint16_t drive, uint16_t mode, const char* path, uint16_t& status, uint16_t& handle) override {
    return failing("open") ? fail(status) : m_inner.open(drive, mode, path, status, handle);
  }
  int read(uint16_t handle, uint32_t max_count, void* buffer, uint32_t& count, uint16_t& status) override {
    ++reads;
    return failing("read") ? fail(status) : m_inner.read(handle, max_count, buffer, count, status);
  }
  int write(uint16_t handle, uint32_t count, const void* data, uint32_t& written, uint16_t& status) override {
    if (failing("write"))
      return fail(status);
    return m_inner.write(handle, stores_at_most ? std::min(count, *stores_at_most) : count, data, written, status);
  }
  // A failing close still closes: the relay did, only its answer was lost.
  int close(uint16_t handle, uint16_t& status) override {
    const bool lost = failing("close");
    const int result = m_inner.close(handle, status);
    return lost ? fail(status) : result;
  }
  int find_first(uint16_t drive, const char* pattern, uint16_t& search, char* name, uint16_t& status) override {
    return failing("find_first") ? fail(status) : m_inner.find_first(drive, pattern, search, name, status);
  }
  int find_next(uint16_t search, char* name, uint16_t& status) override {
    return failing("find_next") ? fail(status) : m_inner.find_next(search, name, status);
  }
  int remove(uint16_t drive, const char* path, uint16_t& status) override {
    return failing("remove") ? fail(status) : m_inner.remove(drive, path, status);
  }
  int rename(uint16_t drive, const char* from, const char* to, uint16_t& status) override {
    if (failing("rename") || rename_refused)
      return fail(status);
    return m_inner.rename(drive, from, to, status);
  }
  int reserved_slot_2() override { return m_inner.reserved_slot_2(); }
  int get_disk_info(uint16_t drive, dt_ffs_disk_info& info, uint16_t& status) override {
    return failing("get_disk_info") ? fail(status) : m_inner.get_disk_info(drive, info, status);
  }

private:
  static int fail(uint16_t& status) {
    status = 1;
    return 1;
  }
  dt_rpc_ffs& m_inner;
};

class failing_rpc_kuv final : public refusing_rpc_kuv, public call_counter {
public:
  explicit failing_rpc_kuv(dt_rpc_kuv& inner) : m_inner(inner) {}

  std::optional<int32_t> restart_answer;     // answered instead of the relay's
  std::optional<int32_t> refused_parameter;  // its writes are refused (written 0)

  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* s_ss, uint16_t* s_major, uint16_t* s_minor,
                          uint16_t* s_bugfix) override {
    return m_inner.get_device_info(type, language, ss, major, minor, bugfix, s_ss, s_major, s_minor, s_bugfix);
  }
  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    return m_inner.read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    return m_inner.get_parameter_choice_text(type, selector, value, buffer, length);
  }
  int32_t begin_edit(uint16_t set, int32_t user, int32_t* ok) override {
    return failing("begin_edit") ? rpc_result::no_answer : m_inner.begin_edit(set, user, ok);
  }
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    if (failing("write_parameter"))
      return rpc_result::no_answer;
    if (refused_parameter == code) {
      *written = 0;
      return rpc_result::done;
    }
    return m_inner.write_parameter(user, code, element, value, written, corrected);
  }
  int32_t finish_edit(int32_t save, int32_t user, int32_t* ok) override {
    return failing("finish_edit") ? rpc_result::no_answer : m_inner.finish_edit(save, user, ok);
  }
  int32_t get_edit_state(int32_t user, int32_t* state) override {
    return failing("get_edit_state") ? rpc_result::no_answer : m_inner.get_edit_state(user, state);
  }
  int32_t switch_active_set(uint16_t set, int32_t user, int32_t* ok) override {
    return m_inner.switch_active_set(set, user, ok);
  }
  int32_t request_restart(int32_t kind) override {
    return restart_answer ? *restart_answer : m_inner.request_restart(kind);
  }

private:
  dt_rpc_kuv& m_inner;
};

inline std::string file_contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The relay with its wrapped clients, lent to the logged-in plug-in for the length of a test.
struct device_file_relay {
  explicit device_file_relay(relay_sim::relay_description description = simulated_t_relay())
      : block_time_ms(description.block_time_ms),
        relay(std::make_unique<relay_sim::relay_device>(description, clock, folder.path())) {
    host.client = &client;
    host.ffs = &ffs;
    c_dll_interface_v00* out = nullptr;
    EXPECT_EQ(LOG_IN(&host, &out), 1);
    c_comm_lock::forget_mutex();
  }
  ~device_file_relay() {
    LOG_OUT();
    c_comm_lock::forget_mutex();
    plugin_state() = c_plugin_state{};
  }
  device_file_relay(const device_file_relay&) = delete;
  device_file_relay& operator=(const device_file_relay&) = delete;

  std::string flash_folder() const { return folder.path() + "/" + relay_sim::flash_subfolder; }
  std::string set_file(int set) const {
    return flash_folder() + "/PARAMS/" + (set == 0 ? "PARSYS0.CRC" : "PARSET" + std::to_string(set) + ".CRC");
  }
  // Every file of the flash disk a device name reaches, by its path below the disk, with its
  // bytes (the disk's own hidden files left out).
  std::map<std::string, std::string> disk_files() const {
    disk_image files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(flash_folder()))
      if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
        files[std::filesystem::relative(entry.path(), flash_folder()).string()] = file_contents(entry.path().string());
    return files;
  }

  using disk_image = std::map<std::string, std::string>;

  // Runs road once whole, then once for every call it made with that call failing (counted
  // by counter), each time on the disk as it was before; check(k, before, after) follows each
  // faulty run, after being the disk after the whole run.
  template <class Road, class Check>
  void with_each_call_failing(call_counter& counter, Road road, Check check) {
    const disk_image before = disk_files();
    counter.calls = 0;
    road();
    const int calls = counter.calls;
    const disk_image after = disk_files();
    ASSERT_TRUE(after != before) << "the whole run changes the disk";
    for (int k = 1; k <= calls; ++k) {
      for (const auto& [name, bytes] : before)
        zov::test::write_file(flash_folder() + "/" + name, bytes);
      counter.calls = 0;
      counter.fail_at = k;
      road();
      check(k, before, after);
    }
    counter.fail_at = 0;
  }

  // Changes the first protection parameter of set in an edit session the relay saves, so the
  // set's file differs from the other sets'.
  void change_set(uint16_t set) {
    constexpr int32_t user = 3, parameter = 14;
    int32_t ok = 0, valid = 0, type = 0, value = 0, minimum = 0, maximum = 0, written = 0, corrected = 0;
    uint16_t factor = 0;
    ASSERT_EQ(relay_client.read_parameter_info(parameter, set, 1, &valid, &type, &value, &minimum, &maximum, &factor),
              rpc_result::done);
    ASSERT_EQ(relay_client.begin_edit(set, user, &ok), rpc_result::done);
    ASSERT_EQ(relay_client.write_parameter(user, parameter, 1, value == minimum ? maximum : minimum, &written,
                                           &corrected),
              rpc_result::done);
    ASSERT_EQ(written, 1);
    ASSERT_EQ(relay_client.finish_edit(rpc_save, user, &ok), rpc_result::done);
  }

  int64_t block_time_ms; // of the relay's description: each flash-file block takes this long
  zov::test::TempFolder folder;
  relay_sim::manual_relay_clock clock{
      (relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day) + 9 * relay_sim::ms_per_hour};
  std::unique_ptr<relay_sim::relay_device> relay;
  dt_rpc_kuv_relay relay_client{relay.get()};
  failing_rpc_kuv client{relay_client};
  dt_rpc_ffs_relay disk_client{flash_folder(), block_time_ms};
  failing_ffs ffs{disk_client};
  service_host host;
};

} // namespace plugin_test
