/*
 * Tests each argument alone for a bus start, and searches all of them joined into one line for the
 * registration switches.
 */
#include "dispatcher/app/command_line.h"

#include <algorithm>
#include <cctype>

namespace dispatcher::app {

namespace {

std::string lower(std::string text) {
  // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

bool is_bus_start(const std::string& argument) {
  if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-'))
    return false;
  // Drops one character only, so "--Automation" leaves "-automation" and fails.
  const std::string word = lower(argument.substr(1));
  return word == "automation" || word == "embedding";
}

} // namespace

DispatcherSwitches parse_switches(const std::vector<std::string>& arguments) {
  DispatcherSwitches switches;
  std::string line;
  for (const std::string& argument : arguments) {
    line += argument;
    // Keeps "/REG" and "SERVER" from joining into a switch.
    line += ' ';
    switches.started_by_bus = switches.started_by_bus || is_bus_start(argument);
  }
  switches.register_server = line.find("/REGSERVER") != std::string::npos;
  switches.unregister_server = line.find("/UNREGSERVER") != std::string::npos;
  return switches;
}

} // namespace dispatcher::app
