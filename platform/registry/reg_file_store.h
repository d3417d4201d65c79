#pragma once
// The files behind the registry roots: reading them afresh when they changed, writing
// every change through at once under an exclusive lock, and reporting damaged files.
//
// A file is read again only when it is another version than the one read last: another file
// (a writer replaces it by rename), another size, or other times of change (file_stamp). A
// version whose content time lies within SettleMarginNs of its reading may still change
// within one tick of the file system's clock without showing it, so it is read again until it
// has settled.

#include "platform/core/regular_file.h"
#include "platform/registry/reg_file_format.h"
#include "platform/registry/store_texts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zov {

enum class RegRoot { CurrentUser, LocalMachine };

// Why the last write to the store failed, or the last file of it found not to be used, for
// the message a program shows: the file or folder and the system's reason
// ("/home/u/.config/zov/registry: Permission denied") or the store's ("<folder>/
// HKEY_LOCAL_MACHINE.reg: it belongs to the user nobody (65534)"); empty when there was none
// in this process.
std::string registry_write_failure();

std::string_view reg_root_name(RegRoot root);

// Why the root's file is not used (reg_file_trust.h: another user's, or others may write to it),
// for a program that must not take the missing values for the user's own; nothing when it is used
// or missing.
std::optional<std::string> reg_root_distrust(RegRoot root);

// "<folder>/<root name>.reg"
std::string reg_root_file(RegRoot root);

class RegFileStore {
public:
  using ReadOp = std::function<int32_t(const RegKeyNode& root)>;
  using WriteOp = std::function<int32_t(RegKeyNode& root)>;

  static RegFileStore& instance();

  // Runs op over the root's present content. Reads need no lock: a file is only ever
  // replaced whole, by rename.
  int32_t read(RegRoot root, const ReadOp& op);

  // Runs op over content read afresh under the exclusive lock; when it succeeds and has
  // changed anything, the file is written at once (a temporary file renamed over it, mode
  // 0600 in a folder of 0700). Before the first write over a damaged file, that file is kept
  // as "<file>.bad". A file too large to read is never written over, and a change that
  // would make the file too large to read back is refused: ERROR_FILE_TOO_LARGE.
  int32_t write(RegRoot root, const WriteOp& op);

  // The path and the system's reason of the last write that failed on the file system.
  std::string last_write_failure();

  // How many times this process has opened and read a root's file.
  uint64_t file_reads();

  static constexpr int64_t SettleMarginNs = int64_t{2} * 1000 * 1000 * 1000;

  // The clock that tells when a reading ended, in nanoseconds on the time scale of the file
  // system's times (the system's real-time clock); tests put in their own. Answers the clock
  // it replaces.
  using Clock = int64_t (*)();
  Clock use_clock(Clock clock);

  // A writer waits for the lock another process of this user holds by trying again after a
  // pause, LockTries times in all; then the write is refused and the user told. A lock file
  // the store does not trust (reg_file_trust.h) is never waited on.
  static constexpr int LockTries = 60;
  static constexpr int64_t LockPauseNs = int64_t{50} * 1000 * 1000;

  // The pause between tries; tests put in their own. Answers the one it replaces.
  using Sleeper = void (*)(int64_t ns);
  Sleeper use_sleeper(Sleeper sleep);

private:
  RegFileStore();

  struct Content {
    bool exists = false;
    file_stamp stamp;     // of the version read, when it exists
    bool settled = false; // read long enough after its last change to be told apart by its stamp
    uint64_t too_large_size = 0; // the file's size when it was too large to read
    std::string text;
    std::unique_ptr<RegKeyNode> root;
    std::vector<RegFileError> errors;
    std::optional<StoreText> distrust; // the file is not to be used, and why (read as empty)
  };

  int32_t load(const std::string& path, RegRoot root, Content*& content);
  static bool unchanged(const std::string& path, const Content& content);
  int32_t write_locked(const std::string& path, RegRoot root, const WriteOp& op);
  void note_damage(const std::string& path, const Content& content);
  void post_pending_messages();
  int32_t write_failed(const std::string& path, int error, int32_t otherwise);
  void note_write_failure(const std::string& path, StoreText reason);
  int32_t write_refused(const std::string& path, StoreText reason);
  int32_t refuse(const std::string& path, const StoreText& reason, StoreText message, int32_t code);
  int32_t refuse_file(const std::string& path, const StoreText& reason);
  int32_t keep_damaged(const std::string& path);

  std::mutex m_mutex;
  std::map<std::string, Content> m_contents;                  // by file path
  std::set<std::pair<std::string, size_t>> m_reported_damage; // file path, hash of its text
  std::set<std::pair<std::string, std::string>> m_reported_refusals; // file path, reason in English
  std::vector<StoreText> m_pending_messages;
  std::string m_last_write_failure_path;
  StoreText m_last_write_failure; // composed when asked, in the language spoken then
  uint64_t m_file_reads = 0;
  Clock m_clock;
  Sleeper m_sleep;
};

} // namespace zov
