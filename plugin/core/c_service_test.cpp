/*
 * Gives the service window two actions on the relay's flash disk, a display of its figures and a
 * test copy between two set files. Each action checks what it needs first, the host and its flash
 * client or the parameter mode, and leaves at the first missing piece with a message and an
 * outcome. The copy then asks the user, goes device to PC to device, and deletes the PC file
 * whether or not it succeeded.
 */
#include "plugin/core/c_service_test.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_ffs.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <string>
#include <system_error>
#include <unistd.h>

namespace service_test {
namespace {

namespace text = plugin_ids::text;

// The size the progress display of the copy is scaled to, as the copy dialogs pass it.
constexpr uint32_t progress_scale_bytes = 1000000000;

outcome tell(outcome result, unsigned message, unsigned flags = zov::mb::Ok) {
  zov::message_box(zov::load_string(message), "", flags);
  return result;
}

// A PC file name of this process's own, so two programs never share one.
std::filesystem::path temporary_copy_path(const std::filesystem::path& folder) {
  // Process 4711 gets PARSET1-4711.CRC.
  return folder / ("PARSET1-" + std::to_string(::getpid()) + ".CRC");
}

} // namespace

outcome show_disk_info() {
  c_exe_interface_v02* host = c_exe_interface_holder::get_interface_v02();
  if (!host)
    return tell(outcome::host_too_old, text::HostInterfaceTooOld);
  dt_rpc_ffs* ffs = host->get_rpc_ffs();
  if (!ffs)
    return tell(outcome::no_flash_client, text::ServiceInternalError);
  dt_ffs_disk_info info{};
  uint16_t status = 0;
  // The return value tells whether the exchange itself worked, status what came back with it; only
  // a failed exchange gives the user a message.
  if (ffs->get_disk_info(0, info, status) != 0)
    return tell(outcome::failed, text::CommunicationError);
  if (status != 0)
    return outcome::nothing_shown;
  const std::string shown = zov::fill_placeholders(
      zov::load_string(text::DiskInfoText),
      {std::to_string(info.bytes_per_sector), std::to_string(info.sectors_per_cluster),
       std::to_string(info.total_clusters), std::to_string(info.free_clusters)});
  zov::message_box(shown, zov::load_string(text::DiskInfoCaption), zov::mb::Ok | zov::mb::IconInformation);
  return outcome::done;
}

outcome copy_parameter_set(const std::filesystem::path& temp_folder) {
  const c_dll_module* module = device_module();
  if (!module || module->get_mode_flag() == 0)
    return tell(outcome::outside_parameter_mode, text::ParameterCopyOnlyInParameterMode,
                zov::mb::Ok | zov::mb::IconWarning);
  const std::string pc_path = temporary_copy_path(temp_folder).string();
  const std::string question = zov::fill_placeholders(zov::load_string(text::ParameterCopyQuestion), {pc_path});
  // No is the default button, and every answer but Yes counts as a refusal.
  if (zov::message_box(question, "", zov::mb::YesNo | zov::mb::IconQuestion | zov::mb::DefButton2) != zov::IdYes)
    return outcome::declined;
  const c_exe_wait_cursor wait;
  c_para_file file;
  // The second copy runs only after the first succeeded, so a failed read of PARSET1 never reaches
  // PARSET2.
  const bool copied =
      file.copy_device_to_pc(c_para_file::parameter_set_record("PARSET1"), pc_path, 0, progress_scale_bytes) &&
      file.copy_pc_to_device(pc_path, c_para_file::parameter_set_record("PARSET2"));
  // The overload with an error code does not throw, so a PC file that is missing or cannot be
  // deleted leaves the outcome as it was.
  std::error_code ignored;
  std::filesystem::remove(pc_path, ignored);
  return copied ? outcome::done : outcome::failed;
}

} // namespace service_test
