#include "platform/registry/reg_file_store.h"

#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"
#include "platform/core/ui_port.h"
#include "platform/registry/reg_file_trust.h"
#include "platform/registry/registry.h"
#include "platform/text/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ctime>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

constexpr uint64_t MaxFileSize = uint64_t{16} << 20;

int32_t error_of(int err, int32_t otherwise) {
  switch (err) {
  case EACCES:
  case EPERM:
  case EROFS:
    return ERROR_ACCESS_DENIED;
  case ENOSPC:
  case EDQUOT:
    return ERROR_DISK_FULL;
  default:
    return otherwise;
  }
}

enum class lock_taken { yes, busy, failed };

// Takes the exclusive lock on an open lock file (closing the file releases it), trying again
// after each pause while another process holds it, up to LockTries times.
lock_taken lock_exclusive(int lock_file, RegFileStore::Sleeper sleep) {
  for (int attempt = 1;; ++attempt) {
    if (::flock(lock_file, LOCK_EX | LOCK_NB) == 0)
      return lock_taken::yes;
    if (errno == EINTR)
      continue;
    if (errno != EWOULDBLOCK)
      return lock_taken::failed;
    if (attempt == RegFileStore::LockTries)
      return lock_taken::busy;
    sleep(RegFileStore::LockPauseNs);
  }
}

// The lock file, made when missing. One that is there is opened for reading only (flock needs
// no more), so that whose it is can be told where it cannot be written too, and where the system
// lets nobody open another user's file in a sticky folder with O_CREAT.
opened_store_file open_lock_file(const std::string& path, struct stat& info) {
  opened_store_file existing = open_store_file(path, O_RDONLY, 0, info);
  if (existing.error != ENOENT)
    return existing;
  return open_store_file(path, O_RDWR | O_CREAT, 0600, info);
}

void sleep_ns(int64_t ns) {
  timespec pause{time_t(ns / 1000000000), long(ns % 1000000000)};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

struct FileRead {
  int32_t code = ERROR_SUCCESS;
  bool exists = false;
  uint64_t too_large_size = 0;
  std::string text;
  file_stamp stamp;
  std::optional<StoreText> distrust; // the file is there, but not to be used, and why
};

int64_t real_time_ns() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The damaged file stays whole under the name copy: a second name for the same file, which
// the replacement that follows leaves as it is (no bytes are copied, so nothing of a file too
// large to read is lost).
// Both names are taken by the writer's rules (link_into_place): no link another user could
// have planted, nor a folder swapped meanwhile, leads the second name elsewhere. 0 or the errno
// of the step that failed.
int keep_copy(const std::string& path, const std::string& copy) { return link_into_place(path, copy, 0600); }

// The file is read from the handle it was checked on. What is not a regular file (a FIFO, a
// device) is refused without waiting on it; a file that cannot be trusted is not read. A file
// found readable by others is tightened, on the same handle (its folder keeps its mode).
FileRead read_file(const std::string& path) {
  FileRead result;
  struct stat info {};
  const opened_store_file opened = open_store_file(path, O_RDONLY, 0, info);
  result.exists = opened.error != ENOENT;
  result.distrust = opened.distrust;
  if (opened.descriptor < 0) {
    if (opened.error != 0 && opened.error != ENOENT)
      result.code = error_of(opened.error, ERROR_CANTREAD);
    return result;
  }
  if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid() && ::fchmod(opened.descriptor, 0600) == 0)
    ::fstat(opened.descriptor, &info); // the stamp of the version read is the one after the change
  file_bytes file = read_open_file(opened.descriptor, info, MaxFileSize);
  if (file.error == EFBIG)
    result.too_large_size = std::max<uint64_t>(uint64_t(info.st_size), MaxFileSize + 1);
  else if (file.error != 0)
    result.code = error_of(file.error, ERROR_CANTREAD);
  result.text = std::move(file.bytes);
  result.stamp = file.stamp;
  return result;
}

// The store's file or its kept copy cannot be trusted (reg_file_trust.h).
StoreText distrusted_file_message(const std::string& path, const StoreText& reason) {
  return {StoreTextId::FileNotUsed, {path, reason}};
}

// Why the file at path is not to be used; nothing when it may be, or cannot be opened.
std::optional<StoreText> distrust_of(const std::string& path) {
  struct stat info {};
  return open_store_file(path, O_RDONLY, 0, info).distrust;
}

StoreText distrusted_lock_message(const std::string& path, const StoreText& reason) {
  return {StoreTextId::LockFileNotUsed, {path, reason}};
}

StoreText lock_busy_reason() {
  return {StoreTextId::LockHeld,
          {std::to_string(RegFileStore::LockTries * RegFileStore::LockPauseNs / 1000000000)}};
}

StoreText lock_busy_message(const std::string& path) { return {StoreTextId::LockFileBusy, {path, lock_busy_reason()}}; }

StoreText too_large_message(const std::string& path) {
  return {StoreTextId::FileTooLarge, {path, std::to_string(MaxFileSize)}};
}

StoreText damage_message(const std::string& path, const std::vector<RegFileError>& errors) {
  const RegFileError& first = errors.front();
  const StoreText more =
      errors.size() > 1 ? StoreText(StoreTextId::MoreDamagedLines, {std::to_string(errors.size() - 1)}) : StoreText();
  if (first.line > 0)
    return {StoreTextId::DamagedAtLine, {path, std::to_string(first.line), first.reason, more, path}};
  return {StoreTextId::Damaged, {path, first.reason, more, path}};
}

} // namespace

std::string registry_folder() {
  const char* folder = std::getenv("ZOV_REGISTRY");
  if (folder && *folder)
    return folder;
  return config_folder() + "/registry";
}

std::string_view reg_root_name(RegRoot root) {
  return root == RegRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::string reg_root_file(RegRoot root) { return registry_folder() + "/" + std::string(reg_root_name(root)) + ".reg"; }

std::optional<std::string> reg_root_distrust(RegRoot root) {
  const std::optional<StoreText> distrust = distrust_of(reg_root_file(root));
  return distrust ? std::optional(distrust->composed()) : std::nullopt;
}

RegFileStore& RegFileStore::instance() {
  static RegFileStore store;
  return store;
}

RegFileStore::RegFileStore() : m_clock(real_time_ns), m_sleep(sleep_ns) {}

RegFileStore::Sleeper RegFileStore::use_sleeper(Sleeper sleep) {
  const std::lock_guard lock(m_mutex);
  return std::exchange(m_sleep, sleep ? sleep : sleep_ns);
}

RegFileStore::Clock RegFileStore::use_clock(Clock clock) {
  const std::lock_guard lock(m_mutex);
  return std::exchange(m_clock, clock ? clock : real_time_ns);
}

int32_t RegFileStore::read(RegRoot root, const ReadOp& op) {
  int32_t result;
  {
    const std::lock_guard lock(m_mutex);
    Content* content = nullptr;
    result = load(reg_root_file(root), root, content);
    if (result == ERROR_SUCCESS)
      result = op(*content->root);
  }
  post_pending_messages();
  return result;
}

int32_t RegFileStore::write(RegRoot root, const WriteOp& op) {
  int32_t result;
  {
    const std::lock_guard lock(m_mutex);
    result = write_locked(reg_root_file(root), root, op);
  }
  post_pending_messages();
  return result;
}

std::string registry_write_failure() { return RegFileStore::instance().last_write_failure(); }

std::string RegFileStore::last_write_failure() {
  const std::lock_guard lock(m_mutex);
  if (m_last_write_failure_path.empty())
    return {};
  return m_last_write_failure_path + ": " + m_last_write_failure.composed();
}

void RegFileStore::note_write_failure(const std::string& path, StoreText reason) {
  m_last_write_failure_path = path;
  m_last_write_failure = std::move(reason);
}

uint64_t RegFileStore::file_reads() {
  const std::lock_guard lock(m_mutex);
  return m_file_reads;
}

int32_t RegFileStore::write_failed(const std::string& path, int error, int32_t otherwise) {
  note_write_failure(path, std::string(std::strerror(error)));
  return error_of(error, otherwise);
}

int32_t RegFileStore::write_refused(const std::string& path, StoreText reason) {
  note_write_failure(path, std::move(reason));
  return ERROR_FILE_TOO_LARGE;
}

// A file of the store that is not used: the user is told once per file and reason.
int32_t RegFileStore::refuse(const std::string& path, const StoreText& reason, StoreText message, int32_t code) {
  note_write_failure(path, reason);
  if (m_reported_refusals.insert({path, reason.in(StoreLanguage::english)}).second)
    m_pending_messages.push_back(std::move(message));
  return code;
}

int32_t RegFileStore::refuse_file(const std::string& path, const StoreText& reason) {
  return refuse(path, reason, distrusted_file_message(path, reason), ERROR_ACCESS_DENIED);
}

// The checks of the store's file and its lock come before anything is made or tightened: a
// file the store does not trust is left as it is, its owner and mode too (root as well takes
// over no file it did not make).
int32_t RegFileStore::write_locked(const std::string& path, RegRoot root, const WriteOp& op) {
  if (const std::optional<StoreText> distrust = distrust_of(path))
    return refuse_file(path, *distrust);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (const int error = make_private(path)) {
    if (error != EPERM)
      return write_failed(folder, error, ERROR_CANTWRITE);
    note_write_failure(path, StoreTextId::CannotMakePrivate);
    return ERROR_ACCESS_DENIED;
  }
  const std::string lock_path = path + ".lock";
  struct stat info {};
  const opened_store_file lock_file = open_lock_file(lock_path, info);
  if (lock_file.distrust)
    return refuse(lock_path, *lock_file.distrust, distrusted_lock_message(lock_path, *lock_file.distrust),
                  ERROR_ACCESS_DENIED);
  if (lock_file.descriptor < 0)
    return write_failed(lock_path, lock_file.error, ERROR_CANTWRITE);
  switch (lock_exclusive(lock_file.descriptor, m_sleep)) {
  case lock_taken::yes: break;
  case lock_taken::busy: return refuse(lock_path, lock_busy_reason(), lock_busy_message(lock_path), ERROR_CANTWRITE);
  case lock_taken::failed: return write_failed(lock_path, errno, ERROR_CANTWRITE);
  }
  Content* content = nullptr;
  if (const int32_t result = load(path, root, content))
    return result;
  if (content->distrust)
    return refuse_file(path, *content->distrust);
  if (content->too_large_size)
    return write_refused(path, StoreText(StoreTextId::WriteOverTooLarge, {std::to_string(MaxFileSize)}));

  int32_t result = op(*content->root);
  if (result == ERROR_SUCCESS) {
    std::string text = format_reg_file(*content->root);
    if (text.size() > MaxFileSize)
      result = write_refused(path, StoreText(StoreTextId::WriteWouldBeTooLarge, {std::to_string(MaxFileSize)}));
    if (result == ERROR_SUCCESS && !content->errors.empty())
      result = keep_damaged(path);
    if (result == ERROR_SUCCESS && !(content->exists && text == content->text)) {
      if (const int error = replace_private_file(path, text))
        result = write_failed(path, error, ERROR_CANTWRITE);
      content->settled = false; // another version now: read it again until it has settled
    }
    if (result == ERROR_SUCCESS) {
      content->exists = true;
      content->too_large_size = 0;
      content->text = std::move(text);
      content->errors.clear();
    }
  }
  if (result != ERROR_SUCCESS)
    content->root.reset(); // may now differ from the file: read it again next time
  return result;
}

// The copy of a damaged file is made over an older copy only when that is one the store trusts.
int32_t RegFileStore::keep_damaged(const std::string& path) {
  const std::string copy = path + ".bad";
  if (const std::optional<StoreText> distrust = distrust_of(copy))
    return refuse_file(copy, *distrust);
  if (const int error = keep_copy(path, copy))
    return write_failed(copy, error, ERROR_CANTWRITE);
  return ERROR_SUCCESS;
}

// The version read last is still the file's: it was missing and still is, or the file's stamp
// is the one read and had settled then. A file found open to others, or not to be trusted, is
// looked at again by a reading.
bool RegFileStore::unchanged(const std::string& path, const Content& content) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT && !content.exists;
  const bool to_tighten = (info.st_mode & 077) != 0 && info.st_uid == ::geteuid();
  if (!content.exists || !content.settled || content.distrust || to_tighten)
    return false;
  return stamp_of(info) == content.stamp;
}

// A file that cannot be trusted is read as an empty root: the programs see their defaults.
int32_t RegFileStore::load(const std::string& path, RegRoot root, Content*& content) {
  content = &m_contents[path];
  if (content->root && unchanged(path, *content))
    return ERROR_SUCCESS;
  ++m_file_reads;
  FileRead file = read_file(path);
  if (file.code != ERROR_SUCCESS)
    return file.code;
  if (file.distrust) {
    *content = Content{};
    content->exists = true;
    content->distrust = file.distrust;
    content->root = std::make_unique<RegKeyNode>(std::string(reg_root_name(root)));
    refuse_file(path, *file.distrust);
    return ERROR_SUCCESS;
  }
  content->stamp = file.stamp;
  const int64_t read_at = m_clock();
  content->settled = read_at - file.stamp.modified_ns > SettleMarginNs && read_at - file.stamp.changed_ns > SettleMarginNs;
  if (content->root && content->exists == file.exists && content->too_large_size == file.too_large_size &&
      content->text == file.text)
    return ERROR_SUCCESS;

  content->exists = file.exists;
  content->distrust.reset();
  content->too_large_size = file.too_large_size;
  content->text = std::move(file.text);
  if (content->too_large_size) {
    content->root = std::make_unique<RegKeyNode>(std::string(reg_root_name(root)));
    content->errors = {{0, StoreText(StoreTextId::WriteOverTooLarge, {std::to_string(MaxFileSize)})}};
  } else {
    RegFileContent parsed = parse_reg_file(content->text, reg_root_name(root));
    content->root = std::move(parsed.root);
    content->errors = std::move(parsed.errors);
  }
  note_damage(path, *content);
  return ERROR_SUCCESS;
}

void RegFileStore::note_damage(const std::string& path, const Content& content) {
  if (content.errors.empty())
    return;
  const size_t fingerprint = std::hash<std::string>{}(content.text) ^ std::hash<uint64_t>{}(content.too_large_size);
  if (m_reported_damage.insert({path, fingerprint}).second)
    m_pending_messages.push_back(content.too_large_size ? too_large_message(path)
                                                        : damage_message(path, content.errors));
}

// Shown later from the event loop, never here: the caller may hold a lock of its own or be
// serving a call, and a modal box's loop would run the next call into it. Its texts are
// composed as it shows, in the language the program has chosen by then.
void RegFileStore::post_pending_messages() {
  std::vector<StoreText> messages;
  {
    const std::lock_guard lock(m_mutex);
    messages.swap(m_pending_messages);
  }
  for (StoreText& message : messages)
    post_composed_box(
        [message = std::move(message)] {
          return BoxTexts{message.composed(), StoreText(StoreTextId::Title).composed()};
        },
        mb::Ok | mb::IconWarning);
}

} // namespace zov
