// How long after its start Halvane shows its first window (the splash screen), side by side
// with a bare Qt main window on the same display. Each round starts both programs one after
// the other and times each from its start to the first window the X server maps; the program
// is then ended. Prints the medians and their ratio.
//
//   Xvfb :77 & DISPLAY=:77 ZOV_PROGRAM_DIR=$PWD/build/bin build/bench/startup_bench [rounds]
//
// Without an X display (DISPLAY) there is nothing to time: the program says so and ends.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;
constexpr int WaitLimitMs = 20000;

// The X server's announcements of windows made and shown on the screen's root.
class map_watch {
public:
  map_watch() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection))
      return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    m_ready = true;
  }
  ~map_watch() { xcb_disconnect(m_connection); }
  bool ready() const { return m_ready; }

  void drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
      std::free(event);
  }

  // Waits for the next top-level window to be mapped; false after the wait limit.
  bool wait_for_map(clock_type::time_point deadline) {
    const int fd = xcb_get_file_descriptor(m_connection);
    while (clock_type::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped)
          return true;
      }
      pollfd wait{fd, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
      poll(&wait, 1, int(std::max<int64_t>(1, left.count())));
    }
    return false;
  }

private:
  xcb_connection_t* m_connection;
  bool m_ready = false;
};

// Milliseconds from starting the program to its first window on the screen.
std::optional<double> time_to_first_window(map_watch& watch, const std::string& program) {
  watch.drain();
  char* args[] = {const_cast<char*>(program.c_str()), nullptr};
  const auto start = clock_type::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0)
    return std::nullopt;
  const bool shown = watch.wait_for_map(start + std::chrono::milliseconds(WaitLimitMs));
  const double ms = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  usleep(200 * 1000); // the windows of the ended program are gone before the next one starts
  watch.drain();
  if (!shown)
    return std::nullopt;
  return ms;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string program_folder() {
  if (const char* folder = std::getenv("ZOV_PROGRAM_DIR"))
    return folder;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string() + "/bin";
}

} // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  const int rounds = smoke ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("startup_bench: no X display (DISPLAY is not set); nothing to time\n");
    return 0;
  }
  map_watch watch;
  if (!watch.ready()) {
    std::fprintf(stderr, "startup_bench: cannot reach the X display %s\n", display);
    return 1;
  }
  unsetenv("QT_QPA_PLATFORM"); // both programs on the display, as a person starts them
  // Halvane's settings in a folder of the benchmark's own: the same store at every round.
  char registry[] = "/tmp/startup_bench_XXXXXX";
  if (!mkdtemp(registry))
    return 1;
  setenv("ZOV_REGISTRY", registry, 1);

  const std::string bare = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/bare_window";
  const std::string halvane = program_folder() + "/Halvane";
  std::vector<double> bare_ms, halvane_ms;
  for (int round = 0; round < rounds; ++round) {
    for (auto [program, times] : {std::pair{&bare, &bare_ms}, std::pair{&halvane, &halvane_ms}}) {
      const std::optional<double> ms = time_to_first_window(watch, *program);
      if (!ms) {
        std::fprintf(stderr, "startup_bench: %s showed no window\n", program->c_str());
        std::filesystem::remove_all(registry);
        return 1;
      }
      times->push_back(*ms);
    }
  }
  std::filesystem::remove_all(registry);
  const double bare_median = median(bare_ms);
  const double halvane_median = median(halvane_ms);
  std::printf("rounds %d\nbare Qt main window: median %.1f ms\nHalvane splash:      median %.1f ms\nratio %.2f\n",
              rounds, bare_median, halvane_median, halvane_median / bare_median);
  return 0;
}
