// How long a full scan of the 16 slots takes when no relay answers: the scan must cost no
// more than the communication library's time-out per slot, plus 10 %. Runs the scan thread
// over the relay simulator's "RPC_KUV_002" with an empty bus whose time-out is set.
//
//   scan_bench [--smoke] [timeout-ms]     (default 100 ms; --smoke: 2 ms, no judgement)

#include "platform/core/tests/own_home.h"
#include "scan/c_bus_scan_thread.h"
#include "scan/c_kuv_client_library.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class silent_events final : public c_scan_events {
public:
  void slots_reset() override {}
  void slot_started(int) override {}
  void slot_finished(int) override {}
  void slot_connected(int) override {}
  void slot_answered(int, const c_slot_device&, bool) override { ++answers; }
  void scan_ended() override {}
  int answers = 0;
};

std::string write_bus_file(int timeout_ms) {
  char path[] = "/tmp/scan_bench_bus_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0)
    return {};
  close(fd);
  std::ofstream(path) << "# no relay answers\ntimeout " << timeout_ms << "\n";
  return path;
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  const int timeout_ms = smoke ? 2 : (argc > 1 ? std::atoi(argv[1]) : 100);
  if (timeout_ms <= 0) {
    std::fprintf(stderr, "usage: scan_bench [--smoke] [timeout-ms]\n");
    return 2;
  }
  const std::string bus = write_bus_file(timeout_ms);
  if (bus.empty() || setenv("ZOV_RELAY_BUS", bus.c_str(), 1) != 0) {
    std::fprintf(stderr, "scan_bench: cannot write the bus file\n");
    return 1;
  }
  c_kuv_client_library clients;
  if (!clients.is_loaded()) {
    std::fprintf(stderr, "scan_bench: RPC_KUV_002 cannot be loaded from the program folder\n");
    return 1;
  }
  silent_events events;
  c_bus_scan_thread scan(clients, events);
  const auto begun = std::chrono::steady_clock::now();
  scan.start({});
  scan.join();
  const double took_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
  std::remove(bus.c_str());

  const double limit_ms = 16 * timeout_ms * 1.10;
  std::printf("full scan, 16 silent slots, time-out %d ms: %.1f ms (limit 16 x time-out + 10 %% = %.1f ms, "
              "scanner's own share %.2f ms)\n",
              timeout_ms, took_ms, limit_ms, took_ms - 16.0 * timeout_ms);
  if (events.answers != 0) {
    std::fprintf(stderr, "scan_bench: a slot answered on an empty bus\n");
    return 1;
  }
  return smoke || took_ms <= limit_ms ? 0 : 1;
}
