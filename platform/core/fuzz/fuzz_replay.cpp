// Runs a fuzz target without libFuzzer, so every build can run it as a test: each seed, then
// a fixed number of inputs made from the seeds by stacked mutations drawn from a seeded
// generator, each under a watchdog. The same arguments give the same inputs on every run.
//
// Usage: <program> [--mutations N] [--seed S] [--watchdog SECONDS] [--verbose]
//                  [--dump K FILE] <seed file or folder>...
// --dump writes input K (as numbered in the messages) to FILE instead of running anything.

#include "platform/core/tests/own_home.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using bytes = std::vector<std::uint8_t>;

struct seed {
  std::string name;
  bytes data;
};

struct options {
  std::uint64_t mutations = 2000;
  std::uint64_t generator_seed = 1;
  unsigned watchdog_seconds = 10;
  bool verbose = false;
  long dump_input = -1;
  std::string dump_file;
  std::vector<std::string> seed_paths;
};

// The generator of the mutations: small, and the same on every system.
class splitmix64 {
public:
  explicit splitmix64(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number below bound (bound > 0).
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

private:
  std::uint64_t m_state;
};

// What the signal handlers print: the input that was running.
char g_current[512] = "no input yet";

void write_error(const char* text) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

extern "C" void on_watchdog(int) {
  write_error("fuzz replay: ");
  write_error(g_current);
  write_error(" ran longer than the watchdog allows; --dump writes it to a file\n");
  ::_exit(3);
}

extern "C" void on_crash(int signal_number) {
  write_error("fuzz replay: ");
  write_error(g_current);
  write_error(" crashed; --dump writes it to a file\n");
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOV_REPLAY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZOV_REPLAY_SANITIZED 1
#endif

void install_handlers() {
  std::signal(SIGALRM, on_watchdog);
#ifndef ZOV_REPLAY_SANITIZED // the sanitizers report crashes themselves, with more to say
  for (int signal_number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
    std::signal(signal_number, on_crash);
#endif
}

bytes read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<seed> read_seeds(const std::vector<std::string>& paths) {
  std::vector<seed> seeds;
  for (const std::string& path : paths) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file())
          files.push_back(entry.path());
      std::sort(files.begin(), files.end()); // directory order differs between systems
    } else {
      files.push_back(path);
    }
    for (const auto& file : files)
      seeds.push_back({file.filename().string(), read_file(file)});
  }
  return seeds;
}

// Integers at the edges of what readers check: counts, lengths, signs.
constexpr std::uint32_t edge_values[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, 0x7FFFFFFF,
                                         0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};

void put_edge_value(bytes& data, splitmix64& random) {
  const std::size_t width = std::size_t{1} << random.below(3); // 1, 2 or 4 bytes
  if (data.size() < width)
    return;
  std::uint32_t value = edge_values[random.below(std::size(edge_values))];
  const std::size_t at = random.below(data.size() - width + 1);
  const bool big_endian = random.below(4) == 0;
  for (std::size_t i = 0; i < width; ++i) {
    data[big_endian ? at + width - 1 - i : at + i] = static_cast<std::uint8_t>(value);
    value >>= 8;
  }
}

// One mutation of data, another seed at hand for splicing.
void mutate_once(bytes& data, const bytes& other, splitmix64& random) {
  const std::size_t size = data.size();
  switch (random.below(8)) {
  case 0: // flip a bit
    if (size)
      data[random.below(size)] ^= static_cast<std::uint8_t>(1u << random.below(8));
    break;
  case 1: // any byte
    if (size)
      data[random.below(size)] = static_cast<std::uint8_t>(random.next());
    break;
  case 2:
    put_edge_value(data, random);
    break;
  case 3: { // insert a few bytes
    const std::size_t count = 1 + random.below(8);
    bytes inserted(count);
    for (auto& b : inserted)
      b = static_cast<std::uint8_t>(random.next());
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(random.below(size + 1)), inserted.begin(), inserted.end());
    break;
  }
  case 4: { // remove a stretch
    if (!size)
      break;
    const std::size_t at = random.below(size);
    const std::size_t count = std::min(size - at, 1 + random.below(32));
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + count));
    break;
  }
  case 5: { // repeat a stretch elsewhere
    if (!size)
      break;
    const std::size_t from = random.below(size);
    const std::size_t count = std::min(size - from, 1 + random.below(256));
    const bytes stretch(data.begin() + static_cast<std::ptrdiff_t>(from),
                        data.begin() + static_cast<std::ptrdiff_t>(from + count));
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(random.below(size + 1)), stretch.begin(), stretch.end());
    break;
  }
  case 6: // cut the end off
    data.resize(random.below(size + 1));
    break;
  default: { // the start of this seed and the rest of another
    const std::size_t keep = random.below(size + 1);
    const std::size_t from = random.below(other.size() + 1);
    data.resize(keep);
    data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
    break;
  }
  }
}

// Input k: seeds first, then the mutations. Each mutated input has its own generator, so
// any one can be made again without the ones before it.
bytes make_input(const std::vector<seed>& seeds, const options& opts, std::size_t k, std::string& description) {
  if (k < seeds.size()) {
    description = "input " + std::to_string(k) + " (seed " + seeds[k].name + ")";
    return seeds[k].data;
  }
  splitmix64 random(opts.generator_seed * 0x100000001B3ull + k);
  const seed& base = seeds[random.below(seeds.size())];
  const seed& other = seeds[random.below(seeds.size())];
  bytes data = base.data;
  const std::size_t limit = 2 * std::max(base.data.size(), other.data.size()) + 64;
  for (std::size_t n = 1 + random.below(4); n > 0; --n) {
    mutate_once(data, other.data, random);
    if (data.size() > limit)
      data.resize(limit);
  }
  description = "input " + std::to_string(k) + " (mutation of seed " + base.name + ")";
  return data;
}

bool parse_options(int argc, char** argv, options& opts) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--mutations" && has_value)
      opts.mutations = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--seed" && has_value)
      opts.generator_seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--watchdog" && has_value)
      opts.watchdog_seconds = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--verbose")
      opts.verbose = true;
    else if (arg == "--dump" && i + 2 < argc) {
      opts.dump_input = std::strtol(argv[++i], nullptr, 10);
      opts.dump_file = argv[++i];
    } else if (arg.starts_with("--"))
      return false;
    else
      opts.seed_paths.push_back(arg);
  }
  return !opts.seed_paths.empty() && opts.watchdog_seconds > 0;
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  options opts;
  if (!parse_options(argc, argv, opts)) {
    std::fprintf(stderr,
                 "usage: %s [--mutations N] [--seed S] [--watchdog SECONDS] [--verbose] [--dump K FILE] "
                 "<seed file or folder>...\n",
                 argv[0]);
    return 2;
  }
  const std::vector<seed> seeds = read_seeds(opts.seed_paths);
  if (seeds.empty()) {
    std::fprintf(stderr, "fuzz replay: no seeds found\n");
    return 2;
  }
  const std::size_t total = seeds.size() + opts.mutations;
  std::string description;
  if (opts.dump_input >= 0) {
    const bytes data = make_input(seeds, opts, static_cast<std::size_t>(opts.dump_input), description);
    std::ofstream(opts.dump_file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    std::printf("%s written to %s\n", description.c_str(), opts.dump_file.c_str());
    return 0;
  }
  install_handlers();
  for (std::size_t k = 0; k < total; ++k) {
    const bytes data = make_input(seeds, opts, k, description);
    std::snprintf(g_current, sizeof g_current, "%s, %zu bytes", description.c_str(), data.size());
    if (opts.verbose)
      std::fprintf(stderr, "%s\n", g_current);
    ::alarm(opts.watchdog_seconds);
    LLVMFuzzerTestOneInput(data.data(), data.size());
    ::alarm(0);
  }
  std::printf("fuzz replay: %zu seeds and %llu mutations ran, each under %u s\n", seeds.size(),
              static_cast<unsigned long long>(opts.mutations), opts.watchdog_seconds);
  return 0;
}
