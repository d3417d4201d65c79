// CHalvaneApp: the offline parameter files. Loading one starts an offline connection for the
// file's model and data version and hands the file to the plug-in; saving hands the plug-in a
// path and names the file in the title once it was written.

#include "main/app/halvane_app.h"

#include "common/device_prefs/c_sw_version.h"
#include "common/kuv_file/c_kuv_file_header.h"
#include "common/kuv_file/kuv_file.h"
#include "common/prefs/c_prefs.h"
#include "interfaces/c_dll_interface.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/connect/c_connect_steps.h"
#include "main/ui/app_messages.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/paths.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

constexpr char ProposedFileName[] = "parameter.kuv";

bool folder_has_entries(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) &&
         std::filesystem::directory_iterator(folder, error) != std::filesystem::directory_iterator();
}

// What a file at a path is now: whether it exists and when it was last written.
struct file_stamp {
  bool exists = false;
  std::filesystem::file_time_type written{};

  static file_stamp of(const std::string& path) {
    std::error_code error;
    file_stamp stamp;
    stamp.written = std::filesystem::last_write_time(path, error);
    stamp.exists = !error;
    return stamp;
  }
  bool operator==(const file_stamp&) const = default;
};

// The plug-in answers nothing: a save succeeded when a new offline parameter file stands at
// path, whose identification reads.
bool newly_saved(const std::string& path, const file_stamp& before) {
  const file_stamp after = file_stamp::of(path);
  uint32_t type = 0;
  dt_sw_version version;
  return after.exists && after != before && c_kuv_file_header().read_device_ident(path.c_str(), type, version) == 1;
}

// The file's model and data version, when the installation can open it; each refusal is told.
struct file_identity {
  uint32_t device_type = 0;
  uint16_t data_version = 0;
};

std::optional<file_identity> identify_offline_file(const std::string& path) {
  const c_kuv_file_header header;
  file_identity identity;
  dt_sw_version file;
  if (!header.read_device_ident(path.c_str(), identity.device_type, file) ||
      kuv_file::check(path) != kuv_file::read_result::done) {
    halvane::app_message(halvane::ids::UnknownFormat);
    return std::nullopt;
  }
  dt_sw_version supported;
  if (!c_sw_version().read(int(identity.device_type), supported)) {
    halvane::app_message(c_connect_steps::NoSupportedVersion);
    return std::nullopt;
  }
  file.bugfix = 0;
  if (!c_sw_version::is_at_least(supported, file)) {
    halvane::app_message(c_connect_steps::DeviceTooNew);
    return std::nullopt;
  }
  if (!header.read_range_count(path.c_str(), identity.data_version))
    return std::nullopt;
  return identity;
}

} // namespace

void CHalvaneApp::register_offline_file_commands() {
  namespace cmd = halvane::cmd;
  for (unsigned id : {cmd::LoadOffline, cmd::LoadOfflineTool})
    add_command(id, [this] { load_offline_file(); });
  add_command(cmd::SaveOffline, [this] {
    if (c_dll_interface_v02* plugin = plugin_v02())
      plugin->save_offline_parameters();
  });
  add_command(cmd::SaveOfflineAs, [this] { offer_offline_save({}); });
}

// A file that is not sound is refused before anything is connected; the title names the file
// only once the offline connection stands.
void CHalvaneApp::load_offline_file() {
  zov::FileChoice choice;
  const std::string folder = zov::native_path(c_prefs().get_predefined_dir());
  choice.folder = open_start_folder(folder);
  choice.file_name = (std::filesystem::path(choice.folder) / ProposedFileName).string();
  choice.default_ext = "kuv";
  choice.filter = zov::load_string(halvane::ids::KuvFileFilter);
  const std::optional<std::string> path = zov::ui_port().choose_open_file(choice);
  if (!path)
    return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*path, error)) {
    halvane::app_message(halvane::ids::InvalidFileName);
    return;
  }
  m_last_offline_file = *path;
  const std::optional<file_identity> identity = identify_offline_file(*path);
  if (!identity)
    return;
  if (!Connect(0, int(identity->device_type), Offline, 1, halvane::OfflineTreeCode, identity->data_version))
    return;
  if (m_main_frame)
    m_main_frame->set_title(m_main_title + *path);
  if (c_dll_interface_v02* plugin = plugin_v02())
    plugin->load_offline_parameters(path->c_str());
  m_state = Offline;
}

// The data folder; where it is missing, the folder the last offline file was loaded from or
// saved into, so that the file just saved is found again.
std::string CHalvaneApp::open_start_folder(const std::string& data_folder) const {
  std::error_code error;
  if (std::filesystem::is_directory(data_folder, error) || m_last_offline_file.empty())
    return data_folder;
  return std::filesystem::path(m_last_offline_file).parent_path().string();
}

std::string CHalvaneApp::proposed_offline_file() {
  const std::string folder = zov::native_path(c_prefs().get_predefined_dir());
  if (!folder_has_entries(folder))
    return {};
  return (std::filesystem::path(folder) / ProposedFileName).string();
}

// An empty folder exists too: only a missing one refuses the save.
bool CHalvaneApp::folder_exists(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && std::filesystem::is_directory(folder, error))
    return true;
  halvane::app_message(halvane::ids::FolderMissing);
  return false;
}

void CHalvaneApp::offer_offline_save(const std::string& first_choice) {
  zov::FileChoice choice;
  choice.folder = zov::native_path(c_prefs().get_predefined_dir());
  choice.file_name = first_choice.empty() ? proposed_offline_file() : first_choice;
  choice.default_ext = "kuv";
  choice.filter = zov::load_string(halvane::ids::KuvFileFilter);
  const std::optional<std::string> path = zov::ui_port().choose_save_file(choice);
  if (!path || !folder_exists(*path))
    return;
  c_dll_interface_v02* plugin = plugin_v02();
  if (!plugin)
    return;
  const file_stamp before = file_stamp::of(*path);
  plugin->save_offline_parameters_as(path->c_str());
  if (!newly_saved(*path, before))
    return;
  if (m_main_frame)
    m_main_frame->set_title(m_main_title + *path);
  m_last_offline_file = *path;
  m_offline_changes_unsaved = false;
}

bool CHalvaneApp::offline_changes_settled() {
  if (m_state != Offline || !m_offline_changes_unsaved)
    return true;
  switch (halvane::app_message(halvane::ids::OfflineChangesUnsaved, zov::mb::YesNoCancel | zov::mb::IconQuestion)) {
  case zov::IdYes:
    offer_offline_save(m_last_offline_file);
    return !m_offline_changes_unsaved;
  case zov::IdNo:
    return true;
  default:
    return false;
  }
}
