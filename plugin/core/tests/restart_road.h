#pragma once
// The windows of a road that restarts the simulated relay, met as a person meets them, on the
// relay's manual clock: every message box is read for a set time, during which the plug-in's
// restart ticker ticks each second as its timer does; the parameter-mode dialog runs its steps
// until it offers OK (pressed) or closes itself; the restart wait ticks its watch every second
// until the watch ends it.

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_param_mode_steps.h"
#include "plugin/core/c_restart_watch.h"
#include "standins/relay_sim/relay_clock.h"

#include <algorithm>
#include <string>
#include <vector>

namespace plugin_test {

// The plug-in's restart ticker, whose timer the test pumps.
class pumped_restart_ticker final : public c_restart_ticker {
public:
  pumped_restart_ticker() : m_previous(c_port<c_restart_ticker>::install(this)) {}
  ~pumped_restart_ticker() override { c_port<c_restart_ticker>::install(m_previous); }
  pumped_restart_ticker(const pumped_restart_ticker&) = delete;
  pumped_restart_ticker& operator=(const pumped_restart_ticker&) = delete;

  void start(unsigned) override { m_running = true; }
  // One tick of its timer.
  void pump() {
    c_restart_watch& watch = c_restart_watch::asked();
    if (m_running && watch.unattended())
      watch.tick();
    m_running = m_running && watch.unattended();
  }

private:
  c_restart_ticker* m_previous;
  bool m_running = false;
};

// Each message box stays open for reading_ms of the relay's time, the ticker's timer running.
class reading_ui final : public zov::UiPort {
public:
  reading_ui(relay_sim::manual_relay_clock& clock, int64_t reading_ms, pumped_restart_ticker& ticker)
      : m_clock(clock), m_reading_ms(reading_ms), m_ticker(ticker), m_installed(*this) {}

  int message_box(std::string_view text, std::string_view caption, unsigned flags) override {
    stay_open();
    return m_boxes.message_box(text, caption, flags);
  }
  // A window stays open for the reading time.
  void stay_open() {
    for (int64_t read = 0; read < m_reading_ms; read += c_restart_watch::tick_interval_ms) {
      m_clock.advance(std::min<int64_t>(c_restart_watch::tick_interval_ms, m_reading_ms - read));
      m_ticker.pump();
    }
  }
  std::optional<std::string> choose_open_file(const zov::FileChoice& choice) override {
    return m_boxes.choose_open_file(choice);
  }
  std::optional<std::string> choose_save_file(const zov::FileChoice& choice) override {
    return m_boxes.choose_save_file(choice);
  }
  std::optional<std::string> choose_folder(std::string_view title, std::string_view start) override {
    return m_boxes.choose_folder(title, start);
  }
  std::vector<std::string> box_texts() const { return m_boxes.box_texts(); }
  zov::ScriptedUiPort& script() { return m_boxes; }

private:
  relay_sim::manual_relay_clock& m_clock;
  int64_t m_reading_ms;
  pumped_restart_ticker& m_ticker;
  zov::ScriptedUiPort m_boxes;
  zov::ScopedUiPort m_installed;
};

// The parameter-mode dialog and the restart wait, installed for the test's length.
class restart_waiting_dialog final : public c_mode_dialogs,
                                     private c_restart_watch_window,
                                     private c_param_mode_view {
public:
  static constexpr int StepLimit = 60;

  explicit restart_waiting_dialog(relay_sim::manual_relay_clock& clock)
      : m_clock(clock), m_previous(c_port<c_mode_dialogs>::install(this)) {}
  ~restart_waiting_dialog() override { c_port<c_mode_dialogs>::install(m_previous); }
  restart_waiting_dialog(const restart_waiting_dialog&) = delete;
  restart_waiting_dialog& operator=(const restart_waiting_dialog&) = delete;

  c_param_mode_outcome run_parameter_mode(bool enter, uint16_t set) override {
    c_param_mode_steps steps(*this, enter, set);
    m_offered = m_closed = false;
    unsigned delay = steps.start();
    for (int step = 0; step < StepLimit && delay != c_param_mode_steps::NoFurtherTick && !m_offered && !m_closed;
         ++step) {
      m_clock.advance(delay);
      delay = steps.tick();
    }
    return {m_offered || m_closed, steps.save(), steps.session_closed()};
  }

  // The wait, ticked every second until the watch ends it (bounded past the watch's limit).
  void run_restart() override {
    c_restart_watch& watch = c_restart_watch::for_window(*this);
    const std::size_t before = ends.size();
    ticks = 0;
    while (ends.size() == before && ticks <= c_restart_watch::tick_limit) {
      m_clock.advance(c_restart_watch::tick_interval_ms);
      watch.tick();
      ++ticks;
    }
    watch.forget_window();
  }

  int ticks = 0;          // of the last wait
  std::vector<bool> ends; // each wait: whether it closed having seen the restart

private:
  void end_restart_watch(bool restart_seen) override { ends.push_back(restart_seen); }
  void set_status(const std::string&) override {}
  void set_second_status(const std::string&) override {}
  void enable_ok(bool enabled) override { m_offered = m_offered || enabled; }
  void enable_cancel(bool) override {}
  void close_as_ok() override { m_closed = true; }

  relay_sim::manual_relay_clock& m_clock;
  c_mode_dialogs* m_previous;
  bool m_offered = false;
  bool m_closed = false;
};

} // namespace plugin_test
