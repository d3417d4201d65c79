#pragma once
// The reads behind the routing windows of one signal relay and of one logic function, as
// step machines that the windows' timers tick. Each is made for its relay or function when
// its window opens and keeps that index for its whole life. Both read the stored set
// (selector 1) and write nothing; every tick asks the host for the device client afresh and
// holds the communication lock and the wait cursor. Every text handed to a sink is UTF-8.

#include "plugin/core/c_parameter.h"

#include <cstdint>
#include <string>

// The window of a relay's routing.
class c_relay_routing_sink {
public:
  virtual void show_title(const std::string& title) = 0;
  /// The line of the hold time and usage, or what went wrong while reading them.
  virtual void show_summary(const std::string& summary) = 0;
  virtual void clear_rows() = 0;
  virtual void append_row(const std::string& text) = 0;

protected:
  ~c_relay_routing_sink() = default;
};

// Reads a relay's title, its hold time and usage and the functions routed to its 16 slots.
// A tick that cannot read (no host, no device client, a relay the device does not have, a
// hold time or usage that cannot be read) leaves the routing unread, so the next tick tries
// again; a failure is put in a message box only when it differs from the one reported last,
// so a lasting failure shows one box and the window then retries silently.
class c_relay_routing_read {
public:
  static constexpr unsigned tick_interval_ms = 750;
  static constexpr int slot_count = 16;

  c_relay_routing_read(uint16_t relay, c_relay_routing_sink& sink) : m_relay(relay), m_sink(sink) {}

  /// One attempt; nothing once the routing was read. @return true while it is still unread.
  bool tick();

  uint16_t relay() const { return m_relay; }
  bool done() const { return m_done; }
  /// The parameter holding the relay's slots: 206 for K11 up to 215; 0 beyond.
  static uint32_t routing_parameter(uint16_t relay);

private:
  bool read();
  bool read_summary();
  void read_slots(uint32_t routing);
  void report(const std::string& failure);

  uint16_t m_relay;
  c_relay_routing_sink& m_sink;
  bool m_done = false;
  std::string m_reported;
};

// The window of a logic function's routing.
class c_logic_routing_sink {
public:
  virtual void show_time_stage(const std::string& mode, const std::string& t1, const std::string& t2) = 0;
  virtual void clear_rows() = 0;
  /// Appends an input's row with its link and an empty signal.
  virtual void append_row(const std::string& link) = 0;
  virtual void set_signal(int row, const std::string& signal) = 0;

protected:
  ~c_logic_routing_sink() = default;
};

// Reads a logic function's time stage (mode, t1, t2) and its inputs, once: for each input
// its link and, while its signal is not 0, the signal. Without host services the inputs
// stay empty after one message box.
class c_logic_routing_read {
public:
  static constexpr unsigned tick_interval_ms = 750;
  static constexpr int input_count = 32;

  c_logic_routing_read(int function, c_logic_routing_sink& sink) : m_function(function), m_sink(sink) {}

  /// Reads once; later ticks do nothing.
  void tick();

  int function() const { return m_function; }
  bool done() const { return m_done; }
  // What the time stage showed (for printing); empty before the read.
  const std::string& mode_text() const { return m_mode; }
  const std::string& t1_text() const { return m_t1; }
  const std::string& t2_text() const { return m_t2; }

  /// The parameters of the function's inputs: the links of inputs 2 to 32 and the signals.
  static uint32_t link_parameter(int function) { return 456 + 2 * uint32_t(function); }
  static uint32_t signal_parameter(int function) { return 457 + 2 * uint32_t(function); }

private:
  void read_time_stage();
  void read_inputs();

  int m_function;
  c_logic_routing_sink& m_sink;
  bool m_done = false;
  std::string m_mode, m_t1, m_t2;
  c_parameter m_parameter;
};
