#include "viewer/core/export_file.h"
#include "viewer/core/test_seams.h"

#include "platform/core/atomic_file.h"
#include "platform/core/file_descriptor.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <unistd.h>
#include <utility>

namespace viewer {
namespace {

bool is_comtrade(const std::string& path) {
  return path.size() >= 3 && strcasecmp(path.c_str() + path.size() - 3, "cfg") == 0;
}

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

// A file written whole beside its target, not yet in its place.
struct staged_file {
  std::string target;
  std::string temporary;
  std::FILE* file = nullptr;
};

bool stage(const export_part& part, staged_file& staged) {
  staged.target = zov::write_target(part.path);
  staged.file = staged.target.empty() ? nullptr : zov::create_beside(staged.target, staged.temporary);
  return staged.file && std::fwrite(part.bytes.data(), 1, part.bytes.size(), staged.file) == part.bytes.size() &&
         std::fflush(staged.file) == 0 && ::fsync(::fileno(staged.file)) == 0;
}

void discard(staged_file& staged) {
  if (!staged.file)
    return;
  ::unlink(staged.temporary.c_str());
  std::fclose(staged.file);
  staged.file = nullptr;
}

// What a killed writer leaves: the hidden files, no longer locked.
void abandon(staged_file& staged) {
  if (staged.file)
    std::fclose(staged.file);
  staged.file = nullptr;
}

// Both files were synced when staged, so the pair is missing only for the renames.
bool place(staged_file& staged) {
  std::FILE* file = std::exchange(staged.file, nullptr);
  return zov::rename_synced_into_place(file, staged.temporary, staged.target) == 0;
}

void sync_folders(const staged_file& first, const staged_file& second) {
  zov::sync_folder_of(first.target);
  if (first.target.substr(0, first.target.rfind('/')) != second.target.substr(0, second.target.rfind('/')))
    zov::sync_folder_of(second.target);
}

bool remove_old(const std::string& target) { return ::unlink(target.c_str()) == 0 || errno == ENOENT; }

// The file a target names now, held open: a file whose last name goes is freed (its blocks
// given back to the disk) when nothing holds it any more, so while held its removal and its
// replacement are renames only and take no time.
zov::FileDescriptor hold_old(const std::string& target) {
  return zov::FileDescriptor(::open(target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

std::optional<export_selection> choose_export(CRecorder& model, CExportChooser& chooser, unsigned filter,
                                              unsigned title, const std::string& default_extension) {
  std::vector<std::string> names;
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
  for (const std::string& path : paths)
    for (const std::string& file : own)
      if (same_file(path, file)) {
        show_message(ids::ExportOwnFile, {path}, zov::mb::IconWarning);
        return false;
      }
  for (const std::string& path : paths) {
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        show_message(ids::ExportReplace, {path}, zov::mb::YesNo | zov::mb::IconQuestion | zov::mb::DefButton2) !=
            zov::IdYes)
      return false;
  }
  return true;
}

bool write_export_file(const std::string& path, std::string_view bytes) {
  const std::string target = zov::write_target(path);
  std::string temporary;
  std::FILE* file = target.empty() ? nullptr : zov::create_beside(target, temporary);
  if (!file) {
    show_message(ids::OutputFileError);
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    ::unlink(temporary.c_str());
    std::fclose(file);
    show_message(ids::OutputFileError);
    return false;
  }
  if (zov::put_in_place(file, temporary, target) != 0) {
    show_message(ids::OutputFileError);
    return false;
  }
  return true;
}

bool test_seam::write_export_pair_gated(const export_part& opened, const export_part& companion, CPairStepGate& gate) {
  staged_file first, second;
  const auto fail = [&] {
    discard(first);
    discard(second);
    show_message(ids::OutputFileError);
    return false;
  };
  const auto go_on = [&](test_seam::pair_step step) {
    if (gate.Before(step))
      return true;
    abandon(first);
    abandon(second);
    return false;
  };
  if (!stage(opened, first) || !stage(companion, second))
    return fail();
  const zov::FileDescriptor old_opened = hold_old(first.target), old_companion = hold_old(second.target);
  if (!go_on(test_seam::pair_step::remove_opened))
    return false;
  if (!remove_old(first.target))
    return fail();
  if (!go_on(test_seam::pair_step::place_companion))
    return false;
  if (!place(second))
    return fail();
  if (!go_on(test_seam::pair_step::place_opened))
    return false;
  if (!place(first))
    return fail();
  sync_folders(first, second);
  return true;
}

bool write_export_pair(const export_part& opened, const export_part& companion) {
  struct every_step final : test_seam::CPairStepGate {
    bool Before(test_seam::pair_step) override { return true; }
  } gate;
  return test_seam::write_export_pair_gated(opened, companion, gate);
}

} // namespace viewer
