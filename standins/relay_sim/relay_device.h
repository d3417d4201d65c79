#pragma once
// One simulated relay: its parameter engine with the parameter sets on its flash disk, its
// non-volatile memory, its clock, its restarts, and its parameter texts in its language
// (the language text file of its profile in the program folder, as the offline device
// library reads it). Measured values, point states and records are computed from its time
// (measurements, points, recorders).
//
// The relay ends its sessions as a relay does: the sets the session changed go to its flash
// disk at once, and only those; a saved session that asked for a set copy (codes 301 and 302)
// copies that protection set; a saved session that wrote into the system set makes it
// restart, as the programs expect when they wait for the restart after saving such a session
// (a discarded session, or one that wrote nothing into the system set, leaves it running).
// A restart request restarts it too. A restart makes the relay silent for restart_silent_ms,
// then it boots (sessions end, its sets are read again from the flash disk) and answers busy
// for restart_booting_ms. The relay counts the writes each session asked of it and its
// restarts, for the programs' tests to read.
//
// A set file written onto its flash disk through the file interface takes effect at the
// relay's next answer: the relay loads every set file that is not the one it last read or
// wrote (a set the open session edits keeps the session's values until the session ends).
//
// Its CAN device number (parameter 393) is the number of the row it answers on: the row its
// description gives it, or the row of the number a saved session gave it since. At boot and
// whenever it loads its system set, the relay puts that number into 393, so a default set or
// a set file from elsewhere never names another number than the one it answers on.
//
// Its digital inputs are named as they are routed: the text of the function parameter 203
// routes to the input, in the relay's language.
//
// A damaged parameter set file found at boot (see parameter_store) and a save that fails are
// told to the program that uses the relay: the relay keeps a report for each, which its
// client takes and shows once the relay's lock is released; a session whose sets cannot be
// saved ends as failed, though its values hold until the relay restarts.
//
// Callers hold mutex() around everything they do with the relay.

#include "interfaces/dt_rpc_kuv.h"
#include "offline/client/c_engine_device.h"
#include "offline/firmware/par_engine.h"
#include "offline/texts/c_offline_text_env.h"
#include "standins/relay_sim/bus_description.h"
#include "standins/relay_sim/dist_recorder.h"
#include "standins/relay_sim/flash_disk.h"
#include "standins/relay_sim/fw_env_relay.h"
#include "standins/relay_sim/parameter_store.h"
#include "standins/relay_sim/relay_memory.h"

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <span>
#include <vector>

namespace relay_sim {

class relay_clock;

class relay_device final : public c_engine_device {
public:
  static constexpr int64_t restart_silent_ms = 2000;
  static constexpr int64_t restart_booting_ms = 1000;
  static constexpr int32_t session_user = fw::par_engine::session_user;

  enum class availability { answering, silent, booting };

  // The relay of `description`, keeping its files in `folder`. It boots at once.
  relay_device(const relay_description& description, const relay_clock& clock, const std::string& folder);

  std::mutex& mutex() { return m_mutex; }
  const relay_description& description() const { return m_description; }
  const fw::par_profile& profile() const { return *m_description.profile; }
  int32_t language() const override { return m_description.language; }
  const fw::device_identity& identity() const override { return m_identity; }
  // The relay's parameter texts; nullptr when its profile has none.
  c_offline_texts* texts() override { return m_texts ? &*m_texts : nullptr; }
  const relay_memory& memory() const { return m_memory; }
  const fw_env_relay& environment() const { return m_env; }

  // The device time now.
  int64_t now() const;

  // Where the relay stands in a restart; boots when the silent time is over. Every
  // operation asks this first.
  availability poll();

  fw::par_engine& engine() override { return *m_engine; }

  // --- sessions, with the relay's own follow-up when they end ---
  bool begin_edit(uint16_t set, int32_t user) override;
  fw::par_write_result write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value) override;
  bool finish_edit(int32_t save, int32_t user) override;
  bool begin_transfer(int32_t user) override;
  int32_t download(int32_t user, uint16_t set, std::span<const fw::par_item> items) override;
  bool finish_transfer(int32_t save, int32_t user) override;

  // --- device services ---
  // Makes protection set 1..4 the active one: the relay runs with it and its system set
  // names it (parameter 297, on the flash disk too); false for another set or user.
  bool switch_active_set(uint16_t set, int32_t user);
  // Sets the relay's clock to the time the record names; false (nothing changed) for a
  // record that names no time the relay can hold.
  bool set_clock(const dt_kuv_clock& clock);
  // Reset functions 1..8 (recorders and counters start again now); false for another code.
  bool execute_reset(int32_t function);
  // rpc_restart::device and device_after_stop restart the relay (rpc_result::no_answer: it
  // goes silent), rpc_restart::panel restarts only its panel (done); another kind is refused.
  int32_t request_restart(int32_t kind);
  // The disturbance recorder, with its records on the flash disk.
  dist_recorder& disturbance_recorder() { return m_dist_recorder; }

  // The parameter writes (each write and each item of a download, taken or not) of the
  // session open now or, once it ended, of the last one; 0 before the first session.
  int session_writes() const { return m_session_writes; }
  // The restarts since the relay was made (its first boot is none).
  int restarts() const { return m_restarts; }

  // The CAN device number (parameter 393) whose row of the CAN identifier table the relay
  // answers on, when it took one since its first start; nothing while it answers on the row
  // its description gives it. A number written in a session takes effect when the session
  // ends, and the relay keeps it in its memory, across restarts.
  std::optional<int32_t> taken_can_number() const { return m_memory.taken_can_number(); }
  // The identifiers it answers on now.
  can_row answering_row() const;

  // The name of digital input 1..26 as the relay shows its state: the function routed to it;
  // nothing for another number.
  std::optional<std::string> input_name(uint16_t number);

  // The problems with its flash files the relay found since last asked, oldest first.
  std::vector<std::string> take_reports();

private:
  struct restart_phase {
    int64_t begun;
    int64_t silent_until;
    int64_t booting_until;
    bool booted;
  };

  void load_texts();
  void boot();
  int32_t can_number();
  void follow_can_number();
  void follow_active_set();
  void record_active_set(uint16_t set);
  void restart();
  void session_begun(bool was_open);
  // Saves the sets the session changed and restarts when a saved session wrote into the
  // system set; false when the sets could not all be saved.
  bool session_ended(bool saved_by_user);
  // Saves the sets in mask and remembers them as its files; false when one was not saved.
  bool save_sets(uint16_t mask);
  // Remembers the sets in mask as they stand in memory and on the flash disk now.
  void remember_files(uint16_t mask);
  // The sets whose image in memory is not what the relay last read or wrote.
  uint16_t unsaved_sets();
  // Loads the set files written by others since the relay last read or wrote them.
  void take_written_files();
  bool in_open_session(uint16_t set) const;
  void keep_can_number();
  // Puts value into parameter code of both copies of the system set and saves that set;
  // false when it could not be kept on the flash disk.
  bool store_system_value(int32_t code, int32_t value);
  void tell(std::string text);
  std::string damage_report(const parameter_store::damaged_file& file) const;
  void copy_requested_set();

  std::mutex m_mutex;
  relay_description m_description;
  fw::device_identity m_identity;
  const relay_clock& m_clock;
  flash_disk m_disk;
  dist_recorder m_dist_recorder{m_disk};
  parameter_store m_store;
  relay_memory m_memory;
  fw_env_relay m_env;
  fw::par_table m_text_table; // the texts' own view of the definitions, kept across boots
  std::optional<c_offline_text_env> m_texts;
  std::optional<fw::par_engine> m_engine;
  std::optional<restart_phase> m_restart;
  bool m_system_written = false; // in the session now open
  int m_session_writes = 0;
  int m_restarts = 0;
  std::optional<int32_t> m_own_can_number; // the number it has on its own row, from its first boot
  uint16_t m_writable = parameter_store::all_sets; // the sets whose files a save may write
  struct set_file {
    std::optional<flash_disk::file_stamp> stamp; // of the file as the relay last read or wrote it
    std::vector<uint8_t> image;                  // the set as it was then
  };
  std::array<set_file, parameter_store::set_count> m_files;
  std::vector<std::string> m_reports;
};

} // namespace relay_sim
