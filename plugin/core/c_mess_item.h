#pragma once
// c_mess_item: the plug-in's handle on one measured value of the relay, by its measurement
// identifier (0: none). The device gives each value in two display modes, 1 (relative) and
// 2 (absolute): a raw value with its scale and a short value text that the views show as the
// unit behind the number. The item keeps what it read, per mode, and the measurement's
// name, until the identifier changes or a device call fails; a failure clears everything,
// so every later call reads again. An identifier of 0 never reaches the device.
//
// The device client comes from the host's version-1 services; without it every reading
// fails. The item takes no lock: the documents hold the communication lock around their
// reading loops. Results are 1 for success and 0 for failure, values 0.0.

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <string>

class c_mess_item {
public:
  // A value text is cut to this many characters: it serves as the unit behind the number.
  static constexpr std::size_t value_text_length = 4;

  c_mess_item() = default;
  explicit c_mess_item(uint32_t id) : m_id(id) {}

  /// A new measurement identifier; everything read before is forgotten.
  void set_id(uint32_t id);
  uint32_t id() const { return m_id; }

  /// Reads the raw value and scale of mode 1 or 2 from the device now.
  int read(int mode);
  /// The value raw ÷ scale of mode 1 or 2, read first when that mode has not been read;
  /// reading again is left to read().
  double get_value(int mode);
  /// The value text of mode 1 or 2, read once.
  int get_value_text(int mode, std::string& text);
  /// The measurement's name, read once.
  int get_name_text(std::string& text);

private:
  struct mode_cache {
    bool value_read = false;
    dt_kuv_measured_value reading{};
    bool text_cached = false;
    std::string text;
  };

  mode_cache* cache_of(int mode);
  bool has_id();
  void clear();

  uint32_t m_id = 0;
  mode_cache m_relative; // mode 1
  mode_cache m_absolute; // mode 2
  bool m_name_cached = false;
  std::string m_name;
};
