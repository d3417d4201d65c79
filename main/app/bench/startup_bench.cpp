// How long after its start each program of the suite shows its main window, against a bare Qt
// main window on the same display: Halvane's main frame (its splash screen comes first and is
// passed over), Kelvara, Pentrix, the dispatcher and Brenlow. Each round runs, for every
// program in turn, the bare window and then the program, one right after the other (paired,
// interleaved), and times each from its start to the moment the X server maps its main
// window; the program is then ended. Prints per program the medians, the median of the
// per-pair ratios, and the program's fastest and slowest round.
//
// Run over all programs, it times Qt's own windows of the same kinds the same way, for
// reference (bench/reference_window): a main window with a menu bar, a tool bar and a status
// bar (the kind of Halvane's and Kelvara's) and a dialog with a text field and a button
// (Pentrix's New dialog, Brenlow's, the dispatcher's). Their ratios are what the kind of
// window costs against the bare one, before any code of the suite's own.
//
//   Xvfb :77 & DISPLAY=:77 dbus-run-session -- build/bench/startup_bench [rounds] [program...]
//   DISPLAY=:77 build/bench/startup_bench --record <absolute path> [rounds]
//
// With --record, Kelvara alone opens the record given: it is timed from its start until its
// main window's title names the record, which the window sets once the record is loaded and
// the chart laid out for drawing. Then the peak memory (resident, the most the process held) of
// the bare window and of Kelvara is printed too, beside the record's size on disk (a COMTRADE
// configuration with its data file).
//
// The dispatcher needs a session bus (dbus-run-session above). Brenlow runs only while the
// store holds its first-run marker: the benchmark runs brenlow_first_run in its own store first.
// Without an X display (DISPLAY) there is nothing to time: the program says so and ends.

#include "platform/core/tests/own_home.h"
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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

// The X server's announcements of windows shown on the screen's root.
class map_watch {
public:
  map_watch() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection))
      return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    m_window_type = atom("_NET_WM_WINDOW_TYPE");
    m_splash_type = atom("_NET_WM_WINDOW_TYPE_SPLASH");
    xcb_flush(m_connection);
    m_ready = true;
  }
  ~map_watch() { xcb_disconnect(m_connection); }
  bool ready() const { return m_ready; }

  void drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
      std::free(event);
  }

  // Waits for the next top-level window that is not a splash screen to be mapped; false after
  // the deadline.
  std::optional<xcb_window_t> wait_for_main_window(clock_type::time_point deadline) {
    while (clock_type::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        std::optional<xcb_window_t> mapped;
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
          mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        std::free(event);
        if (mapped && !is_splash(*mapped))
          return mapped;
      }
      wait_for_events(deadline);
    }
    return std::nullopt;
  }

  // Waits until the window's title holds the text; false after the deadline.
  bool wait_for_title(xcb_window_t window, const std::string& part, clock_type::time_point deadline) {
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    while (clock_type::now() < deadline) {
      if (title(window).find(part) != std::string::npos)
        return true;
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
      wait_for_events(deadline);
    }
    return false;
  }

private:
  void wait_for_events(clock_type::time_point deadline) {
    pollfd wait{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
    poll(&wait, 1, int(std::max<int64_t>(1, left.count())));
  }

  std::string title(xcb_window_t window) {
    const xcb_atom_t name = atom("_NET_WM_NAME");
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string text;
    if (reply) {
      text.assign(static_cast<const char*>(xcb_get_property_value(reply)), size_t(xcb_get_property_value_length(reply)));
      std::free(reply);
    }
    return text;
  }

  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
  }

  bool is_splash(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_window_type, XCB_ATOM_ATOM, 0, 16), nullptr);
    bool splash = false;
    if (reply) {
      const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
      splash = std::find(types, types + count, m_splash_type) != types + count;
      std::free(reply);
    }
    return splash;
  }

  xcb_connection_t* m_connection;
  xcb_atom_t m_window_type = XCB_ATOM_NONE;
  xcb_atom_t m_splash_type = XCB_ATOM_NONE;
  bool m_ready = false;
};

bool run_to_end(const std::string& program) {
  char* args[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0)
    return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status);
}

// The most memory the process has held resident, in megabytes (0 when unknown).
double peak_megabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

// Megabytes of the record's files: a COMTRADE configuration with its data file beside it.
double record_megabytes(const std::string& record) {
  std::error_code error;
  double bytes = static_cast<double>(std::filesystem::file_size(record, error));
  const std::filesystem::path path(record);
  if (path.extension() == ".cfg" || path.extension() == ".CFG")
    for (const char* data : {".dat", ".DAT"}) {
      const auto size = std::filesystem::file_size(std::filesystem::path(path).replace_extension(data), error);
      if (!error) {
        bytes += static_cast<double>(size);
        break;
      }
    }
  return bytes / (1024.0 * 1024.0);
}

// Milliseconds from starting the program to its main window on the screen; with a record, to
// the main window's title naming the record. peak receives the process's peak memory then.
std::optional<double> time_to_main_window(map_watch& watch, const std::string& program, double& peak,
                                          const std::string& argument = {}, const std::string& record = {}) {
  watch.drain();
  std::vector<char*> args{const_cast<char*>(program.c_str())};
  for (const std::string* extra : {&argument, &record})
    if (!extra->empty())
      args.push_back(const_cast<char*>(extra->c_str()));
  args.push_back(nullptr);
  const auto start = clock_type::now();
  const auto deadline = start + std::chrono::milliseconds(WaitLimitMs);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0)
    return std::nullopt;
  const std::optional<xcb_window_t> window = watch.wait_for_main_window(deadline);
  const bool shown =
      window && (record.empty() ||
                 watch.wait_for_title(*window, std::filesystem::path(record).filename().string(), deadline));
  const double ms = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
  peak = peak_megabytes(pid);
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

struct timings {
  std::vector<double> bare, program, ratio, bare_peak, program_peak;
};

// What one row times: a program of the suite, or a reference window of a kind.
struct subject {
  std::string name, path, argument;
};

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  std::string record;
  if (argc > 2 && std::strcmp(argv[1], "--record") == 0) {
    record = argv[2];
    argv += 2;
    argc -= 2;
  }
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  const int rounds = smoke ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i)
    names.emplace_back(argv[i]);
  if (!record.empty())
    names = {"Kelvara"};
  const bool with_references = names.empty();
  if (names.empty())
    names = {"Halvane", "Kelvara", "Pentrix", "ZOV_Comm_Dispatcher", "Brenlow"};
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
  unsetenv("QT_QPA_PLATFORM"); // every program on the display, as a person starts them
  // The programs' settings in a folder of the benchmark's own: the same store at every round.
  char registry[] = "/tmp/startup_bench_XXXXXX";
  if (!mkdtemp(registry))
    return 1;
  setenv("ZOV_REGISTRY", registry, 1);
  const std::string folder = program_folder();
  if (!run_to_end(folder + "/brenlow_first_run"))
    std::fprintf(stderr, "startup_bench: brenlow_first_run did not run; Brenlow may refuse\n");

  const std::string bench_folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  const std::string bare = bench_folder + "/bare_window";
  std::vector<subject> subjects;
  for (const std::string& name : names)
    subjects.push_back({name, folder + "/" + name, {}});
  if (with_references)
    for (const char* kind : {"menu", "dialog"})
      subjects.push_back({std::string("Qt ") + kind + " window", bench_folder + "/reference_window", kind});
  std::map<std::string, timings> times;
  for (int round = 0; round < rounds; ++round)
    for (const subject& s : subjects) {
      double bare_peak = 0, program_peak = 0;
      const std::optional<double> bare_ms = time_to_main_window(watch, bare, bare_peak);
      const std::optional<double> program_ms = time_to_main_window(watch, s.path, program_peak, s.argument, record);
      if (!bare_ms || !program_ms) {
        std::fprintf(stderr, "startup_bench: %s showed no main window\n", (bare_ms ? s.name : bare).c_str());
        std::filesystem::remove_all(registry);
        return 1;
      }
      timings& t = times[s.name];
      t.bare.push_back(*bare_ms);
      t.program.push_back(*program_ms);
      t.ratio.push_back(*program_ms / *bare_ms);
      t.bare_peak.push_back(bare_peak);
      t.program_peak.push_back(program_peak);
    }
  std::filesystem::remove_all(registry);
  std::printf("rounds %d (each: the bare Qt main window, then the program)\n", rounds);
  std::printf("%-22s %12s %12s %14s %24s\n", "program", "bare ms", "program ms", "paired ratio", "program ms min .. max");
  for (const subject& s : subjects) {
    const timings& t = times[s.name];
    const auto [fastest, slowest] = std::minmax_element(t.program.begin(), t.program.end());
    std::printf("%-22s %12.1f %12.1f %14.2f %12.1f .. %8.1f\n", s.name.c_str(), median(t.bare), median(t.program),
                median(t.ratio), *fastest, *slowest);
  }
  if (!record.empty()) {
    const timings& t = times["Kelvara"];
    const double file = record_megabytes(record), beyond_bare = median(t.program_peak) - median(t.bare_peak);
    std::printf("peak memory: bare window %.1f MB, Kelvara with the record %.1f MB (%.1f MB beyond the bare window); "
                "record on disk %.1f MB; Kelvara/file %.2f, beyond the bare window/file %.2f\n",
                median(t.bare_peak), median(t.program_peak), beyond_bare, file, median(t.program_peak) / file,
                beyond_bare / file);
  }
  return 0;
}
