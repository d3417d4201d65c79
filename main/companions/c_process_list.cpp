/*
 * Builds a snapshot of the current user's living processes from the numbered folders below a
 * process folder, and answers name queries from it. For each folder, the status file decides
 * whether the process counts, then the comm file gives its name; a name long enough to have been
 * cut is completed from the executable link or the command line. A process whose files can't be
 * read is left out and the walk goes on. Queries see only the last enumeration, so enumerate must
 * run before contains or entries.
 */
#include "main/companions/c_process_list.h"

#include "platform/text/folder_search.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

// Bounds on what is read from /proc: the process count, and the bytes of each file read.
constexpr size_t MaxProcesses = 100000;
constexpr size_t MaxStatusBytes = 8192;
constexpr size_t MaxCommandLineBytes = 65536;
constexpr size_t MaxLinkBytes = 4096;
// The kernel keeps a process's name ("comm") cut to this many characters.
constexpr size_t CommLength = 15;
constexpr std::string_view ProgramExtension = ".exe";
constexpr std::string_view DeletedMark = " (deleted)";

// Reads at most limit bytes, without asking for the file's size first, since files in /proc
// commonly report a size of zero.
std::optional<std::string> read_bounded(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string bytes(limit, '\0');
  in.read(bytes.data(), std::streamsize(limit));
  // A file shorter than the limit leaves the stream in a failed state, yet gcount still tells how
  // many bytes arrived; the zero padding after them is cut off.
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

bool is_pid_name(const std::string& name) {
  // Nine digits at most keep the later std::stoi in range: 999999999 fits an int, while a longer
  // run of digits could make it throw.
  return !name.empty() && name.size() <= 9 && name.find_first_not_of("0123456789") == std::string::npos;
}

std::string_view file_name_of(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view without_program_extension(std::string_view name) {
  // The name must be longer than the extension, so a file called just ".exe" keeps its name
  // instead of becoming empty.
  if (name.size() > ProgramExtension.size() && zov::ends_with_ignoring_case(name, ProgramExtension))
    name.remove_suffix(ProgramExtension.size());
  return name;
}

// The value after "<key>:" in a status text, up to the end of its line.
std::string_view status_field(std::string_view status, std::string_view key) {
  for (size_t start = 0; start < status.size();) {
    size_t end = status.find('\n', start);
    if (end == std::string_view::npos)
      end = status.size();
    std::string_view line = status.substr(start, end - start);
    // The length test comes first so that the character after the key exists; the colon test keeps
    // a key from matching a longer one that begins with it.
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':')
      return line.substr(key.size() + 1);
    start = end + 1;
  }
  return {};
}

std::string_view first_word(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos)
    return {};
  text.remove_prefix(begin);
  return text.substr(0, text.find_first_of(" \t"));
}

// A living process of the current user, by its status file.
bool is_own_living_process(std::string_view status) {
  const std::string_view state = first_word(status_field(status, "State"));
  // The Uid line lists several ids, the real one first, so the first word is the one to compare.
  const std::string_view real_uid = first_word(status_field(status, "Uid"));
  return !state.empty() && state != "Z" && real_uid == std::to_string(getuid());
}

std::string executable_link(const std::string& process_folder) {
  std::string target(MaxLinkBytes, '\0');
  const ssize_t length = readlink((process_folder + "/exe").c_str(), target.data(), target.size());
  // readlink adds no terminator and cuts silently, so a result that fills the whole buffer may be
  // incomplete and is dropped.
  if (length <= 0 || size_t(length) >= target.size())
    return {};
  target.resize(size_t(length));
  // The kernel appends this mark once the executable's file has been removed or replaced, as an
  // update does while the program runs.
  if (target.size() > DeletedMark.size() && target.ends_with(DeletedMark))
    target.resize(target.size() - DeletedMark.size());
  return target;
}

// The kernel keeps only the first characters of a long name; the whole name is that of the
// executable, or, for a script, that of the script among the command line's arguments.
std::string complete_cut_name(const std::string& process_folder, const std::string& cut_name) {
  // For a script this is the interpreter, such as "sh", which normally fails the prefix test and
  // leads on to the arguments.
  const std::string executable(file_name_of(executable_link(process_folder)));
  if (executable.starts_with(cut_name))
    return executable;
  const auto command_line = read_bounded(process_folder + "/cmdline", MaxCommandLineBytes);
  for (size_t start = 0; command_line && start < command_line->size();) {
    size_t end = command_line->find('\0', start);
    if (end == std::string::npos)
      end = command_line->size();
    const std::string_view argument = file_name_of(std::string_view(*command_line).substr(start, end - start));
    if (argument.starts_with(cut_name))
      return std::string(argument);
    start = end + 1;
  }
  // Nothing matched, so the process stays listed under its cut name.
  return cut_name;
}

std::optional<c_process_entry> read_process(const std::string& process_folder, int pid) {
  const auto status = read_bounded(process_folder + "/status", MaxStatusBytes);
  if (!status || !is_own_living_process(*status))
    return std::nullopt;
  // Two bytes beyond the longest name: 15 characters and the newline make 16, and a 17th byte
  // shows that the content is too long, which the size check below rejects.
  auto name = read_bounded(process_folder + "/comm", CommLength + 2);
  if (!name)
    return std::nullopt;
  if (!name->empty() && name->back() == '\n')
    name->pop_back();
  if (name->empty() || name->size() > CommLength)
    return std::nullopt;
  // A name of exactly 15 characters may be whole or cut: "ZOV_Comm_Dispatcher" arrives as
  // "ZOV_Comm_Dispat". Shorter names are complete and need no further reads.
  if (name->size() == CommLength)
    *name = complete_cut_name(process_folder, *name);
  return c_process_entry{pid, std::move(*name)};
}

} // namespace

c_process_list::c_process_list(std::string proc_folder) : m_proc_folder(std::move(proc_folder)) {}

bool c_process_list::enumerate() {
  m_entries.clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(m_proc_folder, ec);
  if (ec)
    return false;
  size_t seen = 0;
  for (; !ec && it != std::filesystem::directory_iterator() && seen < MaxProcesses; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!is_pid_name(name))
      continue;
    // Counts every numbered folder, including those read_process turns down, so the bound limits
    // the work done and not just the entries kept.
    ++seen;
    if (auto entry = read_process(it->path().string(), std::stoi(name)))
      m_entries.push_back(std::move(*entry));
  }
  return true;
}

bool c_process_list::contains(std::string_view program_name) const {
  const std::string_view wanted = without_program_extension(program_name);
  for (const c_process_entry& entry : m_entries)
    if (zov::equal_ignoring_case(without_program_extension(entry.executable_name), wanted))
      return true;
  return false;
}
