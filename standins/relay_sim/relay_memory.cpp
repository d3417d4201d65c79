/*
 * Holds a relay's reset times, active set, clock offset and CAN numbers in fields and mirrors them
 * in one text file. The constructor sets defaults and lets the lines of the file that fit replace
 * them. After that the getters answer from the fields, and a setter that accepts its value
 * rewrites the whole file at once.
 */
#include "standins/relay_sim/relay_memory.h"

#include "common/device_prefs/c_can_id_table.h"
#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"
#include "standins/relay_sim/device_time.h"

#include <sstream>

namespace relay_sim {
namespace {

constexpr size_t max_memory_file_size = 4096;
// A clock can be set anywhere a time stamp reaches: about 180 years either way.
constexpr int64_t max_clock_offset = int64_t{65536} * ms_per_day;

// Codes count from 1 and the array from 0, so code 8 lives at index 7; callers check here before
// they subtract 1.
bool is_code(int64_t code) {
  return code >= 1 && code <= reset_code::last;
}

bool is_can_number(int64_t number) {
  return number >= 1 && number <= c_can_id_table::RowCount;
}

} // namespace

int64_t relay_memory::commissioning_time() {
  return device_ms_of_date(2020, 1, 1);
}

relay_memory::relay_memory(std::string path) : m_path(std::move(path)) {
  // Must come before read(), which overwrites just the times the file gives and leaves the others
  // as they are.
  m_reset_times.fill(commissioning_time());
  read();
}

int64_t relay_memory::reset_time(int code) const {
  return is_code(code) ? m_reset_times[code - 1] : commissioning_time();
}

void relay_memory::set_reset_time(int code, int64_t device_ms) {
  if (!is_code(code))
    return;
  m_reset_times[code - 1] = device_ms;
  write();
}

void relay_memory::set_active_set(uint16_t set) {
  if (set < 1 || set > 4)
    return;
  m_active_set = set;
  write();
}

void relay_memory::set_clock_offset(int64_t ms) {
  m_clock_offset = ms;
  write();
}

// Both numbers are checked before either is stored, so a refused call changes neither the pair nor
// the file. An own number of 0 is accepted, a taken one starts at 1.
void relay_memory::set_can_numbers(int32_t own, std::optional<int32_t> taken) {
  if (own < 0 || own > c_can_id_table::RowCount || (taken && !is_can_number(*taken)))
    return;
  m_own_can_number = own;
  m_taken_can_number = taken;
  write();
}

// A file larger than any the relay writes, or what is not a regular file, holds nothing.
void relay_memory::read() {
  std::istringstream lines(zov::read_regular_file(m_path, max_memory_file_size).bytes);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string key;
    int64_t first = 0, second = 0;
    // Skips blank lines and lines without a whole number after the key.
    if (!(words >> key >> first))
      continue;
    // "reset 3 5000" puts 5000 at index 2. When a key is repeated, the last line that fits wins.
    if (key == "reset" && words >> second && is_code(first) && second >= 0)
      m_reset_times[first - 1] = second;
    else if (key == "active_set" && first >= 1 && first <= 4)
      m_active_set = static_cast<uint16_t>(first);
    else if (key == "clock_offset" && first >= -max_clock_offset && first <= max_clock_offset)
      m_clock_offset = first;
    else if (key == "own_can_number" && first >= 0 && first <= c_can_id_table::RowCount)
      m_own_can_number = static_cast<int32_t>(first);
    else if (key == "taken_can_number" && is_can_number(first))
      m_taken_can_number = static_cast<int32_t>(first);
  }
  // Tests whether a number is present, not its value: an own number of 0 keeps the taken one. Done
  // after the loop, so the two lines may come in either order.
  if (!m_own_can_number)
    m_taken_can_number.reset(); // a number taken is only known beside the relay's own
}

void relay_memory::write() const {
  std::string text;
  for (int code = 1; code <= reset_code::last; ++code)
    text += "reset " + std::to_string(code) + " " + std::to_string(m_reset_times[code - 1]) + "\n";
  text += "active_set " + std::to_string(m_active_set) + "\n";
  text += "clock_offset " + std::to_string(m_clock_offset) + "\n";
  if (m_own_can_number)
    text += "own_can_number " + std::to_string(*m_own_can_number) + "\n";
  if (m_taken_can_number)
    text += "taken_can_number " + std::to_string(*m_taken_can_number) + "\n";
  zov::replace_file(m_path, text);
}

} // namespace relay_sim
