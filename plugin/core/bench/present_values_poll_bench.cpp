// What one polling step of the present measured values costs the plug-in itself: the data
// polls a simulated relay in this process, and the time spent inside the relay's client is
// taken off each step. The figure the code must keep: a median under 1 ms a step.
//
//   present_values_poll_bench [steps]   (default 10000)
//   present_values_poll_bench --smoke   one round of 47 steps, no figure judged

#include "platform/core/tests/own_home.h"
#include "plugin/core/c_akt_mess_data.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "standins/relay_sim/bus_description.h"
#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using bench_clock = std::chrono::steady_clock;
using nanoseconds = std::chrono::nanoseconds;

// Passes the measured values on to the relay's client and adds up the time spent there.
class timed_client final : public refusing_rpc_kuv {
public:
  explicit timed_client(dt_rpc_kuv& inner) : m_inner(inner) {}

  int32_t get_measured_value(int32_t index, int32_t mode, dt_kuv_measured_value* value) override {
    const auto begin = bench_clock::now();
    const int32_t result = m_inner.get_measured_value(index, mode, value);
    inside += bench_clock::now() - begin;
    return result;
  }

  nanoseconds inside{0};

private:
  dt_rpc_kuv& m_inner;
};

// A view as the present-value view uses the data: the value of the item just read, both modes.
class reading_view final : public c_akt_mess_observer {
public:
  explicit reading_view(c_akt_mess_data& data) : m_data(data) {}
  void show_values(int, uint16_t index) override {
    c_mess_item& item = *m_data.get_mess_item(index);
    shown += item.get_value(rpc_display_mode::relative) + item.get_value(rpc_display_mode::absolute);
  }
  double shown = 0;

private:
  c_akt_mess_data& m_data;
};

// A folder of its own for the relay's flash disk, removed at the end.
class temporary_folder {
public:
  temporary_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zov_bench_XXXXXX").string();
    if (const char* made = mkdtemp(pattern.data()))
      m_path = made;
  }
  ~temporary_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
};

double microseconds(nanoseconds time) { return std::chrono::duration<double, std::micro>(time).count(); }

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int steps = smoke ? c_akt_mess_data::item_count : argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;

  temporary_folder folder;
  if (folder.path().empty()) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 2;
  }
  relay_sim::relay_description description;
  description.row = {606, 607, 602, 603};
  description.profile = &relay_sim::default_profile();
  description.device_type = 6;
  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  relay_sim::relay_device relay(description, clock, folder.path());
  dt_rpc_kuv_relay relay_client(&relay);
  timed_client client(relay_client);
  const plugin_test::attached_host host(&client);

  c_akt_mess_data data;
  reading_view view(data);
  data.add_observer(&view);
  std::vector<nanoseconds> own(steps);
  for (int step = 0; step < steps; ++step) {
    clock.advance(100); // the relay's values move on between steps
    const nanoseconds inside_before = client.inside;
    const auto begin = bench_clock::now();
    data.poll();
    own[step] = bench_clock::now() - begin - (client.inside - inside_before);
  }
  data.remove_observer(&view);

  std::sort(own.begin(), own.end());
  const nanoseconds median = own[own.size() / 2];
  const nanoseconds p99 = own[own.size() * 99 / 100];
  std::printf("present values, one poll step, plug-in's own time over %d steps: median %.2f us, 99%% %.2f us, "
              "max %.2f us (relay's client: %.2f us a step)\n",
              steps, microseconds(median), microseconds(p99), microseconds(own.back()),
              microseconds(client.inside) / steps);
  if (smoke)
    return 0;
  if (median >= std::chrono::milliseconds(1)) {
    std::printf("FAILED: the median step takes 1 ms or more\n");
    return 1;
  }
  return 0;
}
