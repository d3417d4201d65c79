#pragma once
// What a relay keeps in its non-volatile memory besides its parameter sets: when each reset
// function last ran (recorders and counters start again from that time), the active
// protection set (which its system set names too, as parameter 297: the relay follows that
// parameter at boot and after each session), and the CAN device numbers it answers on. Kept as a small text file in the
// relay's folder:
//
//   reset <code 1..8> <device time in ms>
//   active_set <1..4>
//   clock_offset <ms the relay's clock runs ahead of its time source>
//   own_can_number <0..16: the number it had on the row its description gives it>
//   taken_can_number <1..16: the number whose row it answers on since it took it>
//
// Lines that do not fit are ignored, so a damaged file gives the defaults.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace relay_sim {

namespace reset_code {
inline constexpr int event_recorder = 1;
inline constexpr int fault_recorder = 2;
inline constexpr int switch_operations = 3;
inline constexpr int i_squared = 4;
inline constexpr int operating_hours = 5;
inline constexpr int reclosing_operations = 6;
inline constexpr int thermal_replica = 7;
inline constexpr int energy_counter = 8;
inline constexpr int last = 8;
} // namespace reset_code

class relay_memory {
public:
  // When a relay without a memory file was put into service: every reset function counts
  // from here.
  static int64_t commissioning_time();

  // The memory kept in the file at `path` (read now; written on every change).
  explicit relay_memory(std::string path);

  // The device time at which reset function `code` (1..8) last ran.
  int64_t reset_time(int code) const;
  void set_reset_time(int code, int64_t device_ms);

  uint16_t active_set() const { return m_active_set; }
  void set_active_set(uint16_t set);

  // How far the relay's clock was set away from the time source it runs on (0 until set).
  int64_t clock_offset() const { return m_clock_offset; }
  void set_clock_offset(int64_t ms);

  // The CAN device number the relay had on its own row; nothing until it took another one.
  std::optional<int32_t> own_can_number() const { return m_own_can_number; }
  // The number whose row of the CAN identifier table it answers on; nothing for its own row.
  std::optional<int32_t> taken_can_number() const { return m_taken_can_number; }
  void set_can_numbers(int32_t own, std::optional<int32_t> taken);

private:
  void read();
  void write() const;

  std::string m_path;
  std::array<int64_t, reset_code::last> m_reset_times;
  uint16_t m_active_set = 1;
  int64_t m_clock_offset = 0;
  std::optional<int32_t> m_own_can_number;
  std::optional<int32_t> m_taken_can_number;
};

} // namespace relay_sim
