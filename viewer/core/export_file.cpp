#include "viewer/core/export_file.h"

#include "platform/core/atomic_file.h"
#include "platform/core/ui_port.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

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

} // namespace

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

} // namespace viewer
