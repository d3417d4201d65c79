/*
 * Turns a snapshot of the program's situation into a command's enabled and check state. The rule
 * derives connection flags from the snapshot, then selects by command id; copying sets also goes
 * through the version test. Nothing is kept between calls.
 */
#include "main/app/command_rules.h"

#include "common/prefs/prefs_names.h"
#include "main/app/halvane_ids.h"

namespace halvane {

namespace {

command_state enabled_if(bool on) { return {on, std::nullopt}; }

} // namespace

bool device_can_copy_sets(const command_situation& s) {
  if (!s.device_major)
    return false;
  // The minor number counts only for major 2: 2.7 fails, 2.8 passes, and 3.0 passes although its
  // minor is below 8.
  return *s.device_major > 2 || (*s.device_major == 2 && s.device_minor >= 8);
}

command_state command_rule(unsigned id, const command_situation& s) {
  using namespace cmd;
  const bool connected = s.state == 1 || s.state == 2;
  const bool online_idle = s.state == 1 && !s.parameter_mode;
  const bool offline_idle = s.state == 2 && !s.parameter_mode;
  switch (id) {
  case Measure: return {online_idle, s.measuring ? 1 : 0};
  // Tests connected rather than an idle flag, because the same command also leaves parameter mode
  // and must stay enabled during it.
  case ParameterMode: return {connected, s.parameter_mode ? 1 : 0};
  case ViewToolBar: return {true, s.tool_bar_shown ? 1 : 0};
  case ConnectTool:
  case Connect:
  case OfflineNotAvailable:
  case NewOffline:
  case NewOfflineTool:
  case LoadOffline:
  case LoadOfflineTool: return enabled_if(s.state == 0);
  case DisconnectTool:
  case Disconnect:
  case CopyParameters: return enabled_if(online_idle);
  case TileHorzTool:
  case TileVertTool:
  case CascadeTool:
  case NextWindowTool:
  case CloseAllTool:
  case SavePositionsTool:
  case PrintTool:
  case PrintAll: return enabled_if(connected);
  case CloseOffline:
  case CloseOfflineTool:
  case SaveOfflineAs: return enabled_if(offline_idle);
  case SaveOffline:
  case InPreparation: return enabled_if(false);
  case FeederPicture: return enabled_if(s.state == 1);
  case CopyDeviceToPc:
  case CopyOfflineToDevice: return enabled_if(online_idle && device_can_copy_sets(s));
  case LanguageEnglish: return enabled_if(s.stored_language != prefs::language_english);
  case LanguageGerman: return enabled_if(s.stored_language != prefs::language_german);
  // Allowed while online because run_bus_scan disconnects first; an offline connection must be
  // closed beforehand.
  case BusScan: return enabled_if((s.state == 0 || s.state == 1) && !s.parameter_mode);
  default: return enabled_if(true);
  }
}

} // namespace halvane
