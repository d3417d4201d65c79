/*
 * Carries parameter sets between files and the relay by way of a CKUVParameter image, and tells
 * the user about results in message boxes. The checks for loading sit in small functions that
 * return false to stop; copy_file_to_device joins them with ||, so the first refusal ends the run
 * before anything is written. load_and_write takes a shorter path with just the load and model
 * checks. The saving side tests the file name first and then lets read_and_save fetch the whole
 * image before it saves.
 */
#include "plugin/core/c_offline_file_steps.h"

#include "common/device_prefs/c_sw_version.h"
#include "common/kuv_file/c_kuv_file_header.h"
#include "platform/core/atomic_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/paths.h"
#include "platform/text/text_fill.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_kuv_parameter.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_restart_watch.h"
#include "plugin/core/plugin_ids.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace offline_file_steps {
namespace {

// The model this plug-in serves.
constexpr uint32_t ModelT = 6;
constexpr uint32_t ActiveSetParameter = 297;

namespace text = plugin_ids::text;

void tell(unsigned id) { zov::message_box(zov::load_string(id), "", zov::mb::Ok); }

bool ask(unsigned id) {
  return zov::message_box(zov::load_string(id), "", zov::mb::YesNo | zov::mb::IconQuestion) == zov::IdYes;
}

// Loads the file; a refusal is told: entries of other parameters do not fit the model, any
// other refusal is a damaged file.
bool load_told(CKUVParameter& image, const std::string& path) {
  if (image.load(path))
    return true;
  tell(image.load_result() == kuv_file::read_result::other_keys ? text::OfflineNotCompatible : text::OfflineDamagedFile);
  return false;
}

// The type comes out of the loaded image, so load_told has to succeed before this is called.
bool is_model_t(const CKUVParameter& image) {
  uint32_t type = 0;
  image.get_result(&type);
  if (type == ModelT)
    return true;
  tell(text::OfflineNotCompatible);
  return false;
}

// The file's software against the newest the installation knows and against the relay's;
// a file older than the relay is written only when the user agrees.
bool versions_fit(const std::string& path) {
  uint32_t type = 0;
  dt_sw_version file;
  if (!c_kuv_file_header().read_device_ident(path.c_str(), type, file))
    return false;
  dt_sw_version supported;
  if (!c_sw_version().read(int(type), supported)) {
    tell(text::OfflineNoSupportedVersion);
    return false;
  }
  file.bugfix = 0;
  if (!c_sw_version::is_at_least(supported, file)) {
    tell(text::OfflineNeedsNewerProgram);
    return false;
  }
  const c_device_version& relay = device_software_version();
  const dt_sw_version device{relay.ss, relay.major, relay.minor, 0};
  if (c_sw_version::is_equal(file, device))
    return true;
  if (c_sw_version::is_greater(file, device)) {
    tell(text::OfflineNewerThanDevice);
    return false;
  }
  return ask(text::OfflineOlderThanDevice);
}

int active_protection_set() {
  c_parameter active(ActiveSetParameter);
  active.select_set(1);
  return static_cast<int>(active.get_value());
}

bool overwrites_agreed(const set_choice& choice) {
  const int active = active_protection_set();
  if (choice.system && !ask(text::OfflineOverwriteSystem))
    return false;
  // The range test guards the index: set 3 looks at protection[2], while a value such as 0 or 5
  // asks nothing. The question comes up only when the active set is among those chosen.
  if (active >= 1 && active <= 4 && choice.protection[active - 1] && !ask(text::OfflineOverwriteActive))
    return false;
  return true;
}

bool any_chosen(const set_choice& choice) {
  if (choice.system)
    return true;
  for (bool set : choice.protection)
    if (set)
      return true;
  return false;
}

// The folder a typed file name names when that folder does not exist; empty otherwise.
std::string missing_folder(const std::string& path) {
  // A bare name such as a.kuv has an empty parent path and therefore counts as having no missing
  // folder.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (folder.empty() || std::filesystem::exists(folder, error))
    return {};
  return folder.string();
}

bool file_exists(const std::string& path) {
  // The error_code form does not throw; a path that cannot be examined counts as no file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

} // namespace

void load_and_write(const std::string& path) {
  CKUVParameter image;
  if (!load_told(image, path) || !is_model_t(image))
    return;
  if (!image.write_all_to_device())
    tell(text::OfflineWriteFailed);
}

bool read_and_save(const std::string& path) {
  CKUVParameter image;
  if (!image.read_from_device()) {
    tell(text::OfflineReadFailed);
    return false;
  }
  if (!image.save(path)) {
    zov::message_box(zov::with_reason(zov::load_string(text::OfflineNotWritten), errno), "", zov::mb::Ok);
    return false;
  }
  return true;
}

// A name with a pattern ("*.kuv") is a filter of the file dialogs, never a file's.
bool can_create(const std::string& path) {
  std::error_code error;
  if (path.empty() || zov::names_a_pattern(path) || std::filesystem::is_directory(path, error))
    return false;
  return bool(zov::create_beside(path)); // the probe is removed when it goes
}

save_outcome copy_device_to_file(const std::string& path) {
  const c_exe_wait_cursor wait;
  // This goes before can_create, which would refuse the same path too but only with the general
  // text about an invalid name; here the message can name the folder.
  if (const std::string folder = missing_folder(path); !folder.empty()) {
    zov::message_box(zov::fill_placeholders(zov::load_string(text::OfflineFolderMissing), {folder}), "", zov::mb::Ok);
    return save_outcome::invalid_name;
  }
  if (!can_create(path)) {
    tell(plugin_ids::text::InvalidFileName);
    return save_outcome::invalid_name;
  }
  return read_and_save(path) ? save_outcome::saved : save_outcome::not_saved;
}

copy_outcome copy_file_to_device(const std::string& path, const set_choice& choice) {
  const c_exe_wait_cursor wait;
  CKUVParameter image;
  if (!file_exists(path)) {
    tell(text::OfflineFileMissing);
    return copy_outcome::stopped;
  }
  if (!any_chosen(choice)) {
    tell(text::OfflineChooseSets);
    return copy_outcome::stopped;
  }
  // The order matters: the model is read from the image that load_told filled, and the steps that
  // may ask a question come last, so nobody is asked about a file that the earlier checks refuse.
  if (!load_told(image, path) || !is_model_t(image) || !versions_fit(path) || !overwrites_agreed(choice))
    return copy_outcome::stopped;
  const auto& p = choice.protection;
  if (!image.write_to_device(choice.system, p[0], p[1], p[2], p[3])) {
    tell(text::OfflineWriteFailed);
    return copy_outcome::write_failed;
  }
  // Reached only after a successful write, so a failed one announces no restart.
  if (choice.system)
    c_restart_watch::restart_asked(); // the relay restarts with the system set it took
  tell(plugin_ids::text::SetCopied);
  return copy_outcome::written;
}

} // namespace offline_file_steps
