/*
 * Takes an export from the dialog's answer to the bytes on disk. choose_export yields a path and
 * channel flags, may_write_export vets the target paths against the loaded record and the files
 * already there, and one of the two writers stores the bytes. The functions share no state and the
 * writers repeat none of the checks, so may_write_export has to be asked before either of them.
 * Failures are shown to the user here; the caller only gets false or nothing.
 */
#include "viewer/core/export_file.h"

#include "platform/core/atomic_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <unistd.h>
#include <utility>

namespace viewer {
namespace {

// Looks only at the last three characters, in either case, so "a.CFG" matches. The size test keeps
// the pointer from starting before the string.
bool is_comtrade(const std::string& path) {
  return path.size() >= 3 && strcasecmp(path.c_str() + path.size() - 3, "cfg") == 0;
}

// equivalent compares the files themselves, so it sees through links, but it fails when a file is
// missing. The normalised paths then decide: "/a/../b/x.cfg" equals "/b/x.cfg".
bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error))
    return true;
  const auto normal = [](const std::string& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(path, ignored);
  };
  return normal(a) == normal(b);
}

// The refusal of an export, with the system's reason (an errno value) below it.
void tell_not_written(int error) { show_text(zov::with_reason(viewer_text(ids::OutputFileError), error)); }

} // namespace

std::optional<export_selection> choose_export(CRecorder& model, CExportChooser& chooser, unsigned filter,
                                              unsigned title, const std::string& default_extension) {
  std::vector<std::string> names;
  // Channel 0 is not listed, so flags[i] of the answer belongs to AllChannels()[i + 1].
  for (size_t i = 1; i < model.AllChannels().size(); ++i)
    names.push_back(model.AllChannels()[i]->ShownName());
  auto chosen = chooser.Choose(names, zov::load_string(filter), zov::load_string(title), default_extension);
  if (!chosen)
    return std::nullopt;
  if (chosen->flags.size() != names.size()) {
    show_message(ids::InternalError);
    return std::nullopt;
  }
  if (std::none_of(chosen->flags.begin(), chosen->flags.end(), [](int flag) { return flag != 0; }))
    return std::nullopt;
  return chosen;
}

std::vector<std::string> record_files(const CRecorder& model) {
  const std::string& record = model.GetRecordPath();
  if (record.empty())
    return {};
  std::vector<std::string> files{record};
  if (is_comtrade(record))
    files.push_back(CRecordLoader::DataFileOf(record));
  return files;
}

bool may_write_export(const CRecorder& model, const std::vector<std::string>& paths) {
  const std::vector<std::string> own = record_files(model);
  // All paths are checked against the record before the first question, so nobody agrees to
  // replace one file and then sees another refused.
  for (const std::string& path : paths)
    for (const std::string& file : own)
      if (same_file(path, file)) {
        show_message(ids::ExportOwnFile, {path}, zov::mb::IconWarning);
        return false;
      }
  for (const std::string& path : paths) {
    std::error_code error;
    // When exists fails it answers false, so no question is asked and the write reports the
    // trouble. Any answer but Yes refuses the whole export, not just this path.
    if (std::filesystem::exists(path, error) &&
        show_message(ids::ExportReplace, {path}, zov::mb::YesNo | zov::mb::IconQuestion | zov::mb::DefButton2) !=
            zov::IdYes)
      return false;
  }
  return true;
}

bool write_export_file(const std::string& path, std::string_view bytes) {
  zov::file_replacement file = zov::create_beside(path);
  if (!file) {
    tell_not_written(errno);
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.file()) != bytes.size()) {
    // Kept before discard, whose own system calls may change errno.
    const int error = errno;
    file.discard();
    tell_not_written(error);
    return false;
  }
  if (const int error = file.put_in_place()) {
    tell_not_written(error);
    return false;
  }
  return true;
}

bool write_export_pair(const export_part& opened, const export_part& companion) {
  // The opened file first: the platform's group writer puts it in place last.
  const zov::file_in_group pair[] = {{opened.path, opened.bytes}, {companion.path, companion.bytes}};
  const int result = zov::replace_file_group(pair);
  if (result != 0)
    tell_not_written(result);
  return result == 0;
}

} // namespace viewer
