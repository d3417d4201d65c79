/*
 * Takes the copying of parameter sets from the user's choice to the finished transfer. The flows
 * check the kind or the target first, ask what they need to ask, and start and stop the animation
 * around the transfer. After a successful write to the relay, an overwritten active set is
 * followed by a set switch, and system or all sets by a reset and restart.
 */
#include "plugin/core/c_copy_flows.h"

#include "common/prefs/c_prefs.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/paths.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/c_set_copy.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <filesystem>
#include <optional>

namespace copy_flows {
namespace {

namespace text = plugin_ids::text;

void tell(const std::string& shown, unsigned caption = 0) {
  zov::message_box(shown, caption ? zov::load_string(caption) : std::string(), zov::mb::Ok | zov::mb::IconWarning);
}

// All sets (5) use the same record as the system set (0); both callers also hand the kind itself
// to the copy.
std::string set_record_of(int kind) { return c_para_file::set_record(kind == AllSetsKind ? 0 : kind); }

// The proposed PC file: parameter2.crc for set 2, parameter.crc for all sets.
zov::FileChoice set_file_choice(int kind) {
  zov::FileChoice choice;
  choice.folder = data_folder();
  // The system set carries its number too: kind 0 gives parameter0.crc.
  choice.file_name = "parameter" + (kind == AllSetsKind ? std::string() : std::to_string(kind)) + ".crc";
  choice.default_ext = "crc";
  return choice;
}

bool is_set_kind(int kind) { return kind >= 0 && kind <= AllSetsKind; }

} // namespace

std::string data_folder() {
  const std::string folder = zov::native_path(c_prefs().get_predefined_dir());
  std::error_code ignored;
  // This form reports through the error code instead of throwing; if the folder cannot be made,
  // its path is returned all the same.
  std::filesystem::create_directory(folder, ignored);
  return folder;
}

bool confirm_set_copy(c_copy_flow_view& view, uint16_t source, uint16_t target, bool& active_overwritten) {
  // Cleared first so that every refusal leaves it false; it turns true only once the user accepts
  // the warning.
  active_overwritten = false;
  // Source 0 means the data comes from a PC file, so there is no set to compare with.
  if (source != 0 && source == target) {
    tell(zov::load_string(text::SourceIsTarget), text::ErrorCaption);
    return false;
  }
  uint16_t active = 0;
  switch (check_set_target(target, active)) {
  case set_target_check::not_read:
    tell(zov::load_string(text::DeviceReadError));
    return false;
  case set_target_check::active_not_switchable:
    tell(zov::fill_placeholders(zov::load_string(text::ActiveSetNotSwitchable), {std::to_string(active)}));
    return false;
  case set_target_check::warn_active:
    if (!view.confirm_warning(active, 0))
      return false;
    active_overwritten = true;
    return true;
  case set_target_check::go:
    break;
  }
  return true;
}

void copy_within_device(c_copy_flow_view& view, uint16_t source, uint16_t target) {
  bool active_overwritten = false;
  if (!confirm_set_copy(view, source, target, active_overwritten))
    return;
  view.animate(true, false);
  const bool copied = copy_set_through_files(source, target);
  // Stopped before the result is looked at, so the animation ends after a failed copy too.
  view.animate(false, false);
  if (copied && active_overwritten)
    view.run_set_switch(source, target);
}

void save_sets_to_pc(c_copy_flow_view& view, int kind) {
  if (!is_set_kind(kind))
    return;
  const std::optional<std::string> path = zov::ui_port().choose_save_file(set_file_choice(kind));
  if (!path)
    return;
  view.animate(true, false);
  const std::string failure = c_para_file().copy_sets_to_pc(set_record_of(kind), *path, kind);
  view.animate(false, false);
  if (!failure.empty())
    tell(failure);
}

void load_sets_from_pc(c_copy_flow_view& view, int kind) {
  if (!is_set_kind(kind))
    return;
  bool active_overwritten = false;
  // Kinds 0 and 5 skip confirm_set_copy, so active_overwritten stays false and they reach the
  // reset branch at the end.
  const bool reset_follows = kind == 0 || kind == AllSetsKind;
  if (reset_follows) {
    if (!view.confirm_warning(0, kind == 0 ? text::SystemSetWarning : text::AllSetsWarning))
      return;
  } else if (!confirm_set_copy(view, 0, static_cast<uint16_t>(kind), active_overwritten)) {
    return;
  }
  const std::optional<std::string> path = zov::ui_port().choose_open_file(set_file_choice(kind));
  if (!path)
    return;
  view.animate(true, true);
  const std::string failure = c_para_file().copy_sets_to_device(set_record_of(kind), *path, kind);
  view.animate(false, true);
  if (!failure.empty())
    return tell(failure);
  // The first set must differ from the loaded one, or the relay would not leave it: kind 2 goes to
  // 3 and back to 2, while kind 4 gives 5, which wraps to 1, then back to 4.
  if (active_overwritten)
    view.run_set_switch(static_cast<uint16_t>(kind + 1 > 4 ? 1 : kind + 1), static_cast<uint16_t>(kind));
  else if (reset_follows && view.run_device_reset(ResetRelay))
    view.run_restart();
}

} // namespace copy_flows
