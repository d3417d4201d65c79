// When the main program's commands are enabled: the rule of each command over the connection
// state, parameter mode, the relay's software version and the stored language.

#include "main/app/command_rules.h"

#include "main/app/halvane_ids.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using halvane::command_rule;
using halvane::command_situation;
namespace cmd = halvane::cmd;

// Each test fills a command_situation by hand and asks command_rule about one command at a time,
// so the rules are checked as plain results without starting the program. This pair carries the
// device's software version through the case tables and is copied field by field into device_major
// and device_minor; both parts are 16 bits wide, so 65535 is the largest value a case can use.
struct version {
  uint16_t major, minor;
};

// The commands whose rule depends on the situation, and those that are always enabled.
const std::vector<unsigned> ruled = {
    cmd::Measure,       cmd::ConnectTool,         cmd::Connect,        cmd::DisconnectTool,  cmd::Disconnect,
    cmd::OfflineNotAvailable, cmd::TileHorzTool,  cmd::TileVertTool,   cmd::CascadeTool,     cmd::NextWindowTool,
    cmd::CloseAllTool,  cmd::ParameterMode,       cmd::SavePositionsTool, cmd::PrintTool,    cmd::NewOffline,
    cmd::NewOfflineTool, cmd::LoadOffline,        cmd::LoadOfflineTool, cmd::CloseOffline,   cmd::CloseOfflineTool,
    cmd::SaveOffline,   cmd::SaveOfflineAs,       cmd::InPreparation,  cmd::CopyParameters,  cmd::FeederPicture,
    cmd::CopyDeviceToPc, cmd::CopyOfflineToDevice, cmd::PrintAll,      cmd::BusScan,
};
// LanguageEnglish and LanguageGerman are in neither list, because their rule depends on the stored
// language, which has a test of its own below.
const unsigned always[] = {cmd::TileHorz, cmd::TileVert,     cmd::Cascade,     cmd::NextWindow,     cmd::CloseAll,
                           cmd::SavePositions, cmd::Print,   cmd::PrinterSettings, cmd::Nothing,    cmd::Overview,
                           cmd::ChangePassword, cmd::Folders, cmd::Info,       cmd::SerialServer,   cmd::Dispatcher,
                           cmd::Languages, cmd::RecordViewer, cmd::DiagramEditor, cmd::FileNew,     cmd::FileOpen,
                           cmd::Exit};

// The enabled commands among `ruled` for a situation, by the table the program follows.
std::vector<unsigned> enabled_of(const command_situation& s) {
  std::vector<unsigned> enabled;
  // The result keeps the order of `ruled`, and the test compares whole vectors, so each expected
  // list must name its commands in that same order.
  for (unsigned id : ruled)
    if (command_rule(id, s).enabled)
      enabled.push_back(id);
  return enabled;
}

TEST(CommandRules, EachStateEnablesItsCommandsAndParameterModeTakesAwayTheRisky) {
  struct Case {
    int state;
    bool parameter_mode;
    version device;
    std::vector<unsigned> enabled;
  };
  const std::vector<unsigned> not_connected = {cmd::ConnectTool, cmd::Connect,     cmd::OfflineNotAvailable,
                                               cmd::NewOffline,  cmd::NewOfflineTool, cmd::LoadOffline,
                                               cmd::LoadOfflineTool, cmd::BusScan};
  const std::vector<unsigned> online_idle_207 = {
      cmd::Measure,      cmd::DisconnectTool, cmd::Disconnect,        cmd::TileHorzTool, cmd::TileVertTool,
      cmd::CascadeTool,  cmd::NextWindowTool, cmd::CloseAllTool,      cmd::ParameterMode, cmd::SavePositionsTool,
      cmd::PrintTool,    cmd::CopyParameters, cmd::FeederPicture,     cmd::PrintAll,     cmd::BusScan};
  std::vector<unsigned> online_idle_copy = online_idle_207;
  // Index 13 is PrintAll in the 2.7 list, so the two copy commands land between FeederPicture and
  // PrintAll, their place in `ruled`. Adding or removing an entry before PrintAll shifts this
  // index.
  online_idle_copy.insert(online_idle_copy.begin() + 13, {cmd::CopyDeviceToPc, cmd::CopyOfflineToDevice});
  // Against the idle list, measuring, disconnecting, copying parameters and the bus scan drop out.
  // ParameterMode itself stays enabled, so the mode can be left again.
  const std::vector<unsigned> online_parameter_mode = {
      cmd::TileHorzTool, cmd::TileVertTool, cmd::CascadeTool,   cmd::NextWindowTool, cmd::CloseAllTool,
      cmd::ParameterMode, cmd::SavePositionsTool, cmd::PrintTool, cmd::FeederPicture, cmd::PrintAll};
  const std::vector<unsigned> offline_idle = {
      cmd::TileHorzTool, cmd::TileVertTool, cmd::CascadeTool, cmd::NextWindowTool, cmd::CloseAllTool,
      cmd::ParameterMode, cmd::SavePositionsTool, cmd::PrintTool, cmd::CloseOffline, cmd::CloseOfflineTool,
      cmd::SaveOfflineAs, cmd::PrintAll};
  // Closing the offline set and saving it under a name are what parameter mode takes away here: 12
  // commands become 9.
  const std::vector<unsigned> offline_parameter_mode = {
      cmd::TileHorzTool, cmd::TileVertTool, cmd::CascadeTool, cmd::NextWindowTool, cmd::CloseAllTool,
      cmd::ParameterMode, cmd::SavePositionsTool, cmd::PrintTool, cmd::PrintAll};
  // State 0 is not connected, 1 online and 2 offline. Only the online idle rows change with the
  // version, between 2.7 and 2.8; parameter mode gives the same list for both.
  const Case cases[] = {
      {0, false, {2, 7}, not_connected},     {0, false, {3, 0}, not_connected},
      {1, false, {2, 7}, online_idle_207},   {1, false, {2, 8}, online_idle_copy},
      {1, false, {3, 0}, online_idle_copy},  {1, true, {2, 7}, online_parameter_mode},
      {1, true, {2, 8}, online_parameter_mode}, {1, true, {3, 0}, online_parameter_mode},
      {2, false, {2, 8}, offline_idle},      {2, false, {3, 0}, offline_idle},
      {2, true, {3, 0}, offline_parameter_mode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << (c.parameter_mode ? " in parameter mode" : "")
                                    << " device " << c.device.major << "." << c.device.minor);
    // A fresh situation for each row keeps values from leaking between rows; the fields not set
    // here, such as measuring, keep their defaults.
    command_situation s;
    s.state = c.state;
    s.parameter_mode = c.parameter_mode;
    s.device_major = c.device.major;
    s.device_minor = c.device.minor;
    EXPECT_EQ(enabled_of(s), c.enabled);
    for (unsigned id : always)
      EXPECT_TRUE(command_rule(id, s).enabled) << id;
    // SaveOffline is disabled in every row, even offline and idle, where SaveOfflineAs is enabled.
    EXPECT_FALSE(command_rule(cmd::SaveOffline, s).enabled);
  }
}

TEST(CommandRules, CopyingNeedsTheVersionTwoInterfaceAndSoftware2_08) {
  command_situation s;
  s.state = 1;
  EXPECT_FALSE(command_rule(cmd::CopyDeviceToPc, s).enabled) << "no version-2 interface";
  // The major number decides first: 1.99 fails despite its high minor, and 3.0 passes although its
  // minor is below 8. The minor counts only within major 2, where 7 fails and 8 passes.
  const std::pair<version, bool> cases[] = {{{2, 7}, false}, {{2, 8}, true}, {{2, 65535}, true},
                                            {{1, 99}, false}, {{3, 0}, true}, {{65535, 0}, true}};
  for (const auto& [device, expected] : cases) {
    s.device_major = device.major;
    s.device_minor = device.minor;
    EXPECT_EQ(command_rule(cmd::CopyOfflineToDevice, s).enabled, expected) << device.major << "." << device.minor;
  }
}

TEST(CommandRules, MeasuringAndParameterModeShowTheirState) {
  command_situation s;
  s.state = 1;
  s.measuring = true;
  EXPECT_EQ(command_rule(cmd::Measure, s).check, 1);
  EXPECT_EQ(command_rule(cmd::ParameterMode, s).check, 0);
  s.measuring = false;
  s.parameter_mode = true;
  EXPECT_EQ(command_rule(cmd::Measure, s).check, 0);
  EXPECT_EQ(command_rule(cmd::ParameterMode, s).check, 1);
  // A command without an on/off state has no check value at all, which differs from the 0 of an
  // unchecked one.
  EXPECT_FALSE(command_rule(cmd::Connect, s).check.has_value());
}

TEST(CommandRules, TheStoredLanguageDisablesItsOwnCommand) {
  // Each pair holds whether English, then German, is enabled. The match is exact and
  // case-sensitive: "ENG" disables the English command, while "eng" leaves both enabled.
  const std::map<std::string, std::pair<bool, bool>> cases = {
      {"DEUTSCH", {true, false}}, {"ENG", {false, true}}, {"", {true, true}}, {"eng", {true, true}}};
  for (const auto& [stored, expected] : cases) {
    command_situation s;
    s.stored_language = stored;
    EXPECT_EQ(command_rule(cmd::LanguageEnglish, s).enabled, expected.first) << stored;
    EXPECT_EQ(command_rule(cmd::LanguageGerman, s).enabled, expected.second) << stored;
  }
}

} // namespace
