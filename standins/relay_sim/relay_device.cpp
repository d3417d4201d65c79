#include "standins/relay_sim/relay_device.h"

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/points.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/sim_folders.h"

#include "common/device_prefs/c_can_id_table.h"
#include "interfaces/dt_rpc_kuv.h"
#include "offline/texts/par_text_tables.h"
#include "offline/firmware/par_value.h"
#include "platform/loader/module_path.h"

#include <algorithm>
#include <utility>

namespace relay_sim {
namespace {

constexpr int32_t copy_source_code = 301;
constexpr int32_t copy_target_code = 302;
constexpr int32_t can_number_code = 393;
constexpr int32_t active_set_code = 297;
constexpr int32_t input_routing_code = 203;
constexpr uint16_t system_set_bit = 1u << fw::par_sets::system_set;

fw::set_kind kind_of_set(uint16_t set) {
  return set == fw::par_sets::system_set ? fw::set_kind::system : fw::set_kind::protection;
}

// What the relay reports about itself: the description, the rest from its profile.
fw::device_identity identity_of(const relay_description& description) {
  fw::device_identity identity = description.profile->identity;
  identity.device_type = description.device_type;
  identity.hardware_variant = static_cast<uint16_t>(description.hardware_type);
  std::copy(description.software_words.begin(), description.software_words.end(), identity.software_words);
  std::copy(description.hardware_words.begin(), description.hardware_words.end(), identity.hardware_words);
  return identity;
}

} // namespace

relay_device::relay_device(const relay_description& description, const relay_clock& clock, const std::string& folder)
    : m_description(description), m_identity(identity_of(description)), m_clock(clock),
      m_disk(folder + "/" + flash_subfolder), m_store(m_disk), m_memory(folder + "/" + memory_file_name),
      m_text_table(profile(), m_env) {
  load_texts();
  boot();
}

// The texts of the relay's language from its profile's language text file in the program
// folder; problems with the file go to the relay's trace.
void relay_device::load_texts() {
  const par_text_tables* tables = find_text_tables(profile().id);
  const std::string folder = zov::program_folder();
  if (!tables || folder.empty())
    return;
  m_texts.emplace(m_text_table, m_env, *tables, folder);
  m_texts->load(language());
}

int64_t relay_device::now() const {
  return device_ms_from_local(m_clock.local_ms()) + m_memory.clock_offset();
}

bool relay_device::set_clock(const dt_kuv_clock& clock) {
  const std::optional<int64_t> time = device_ms_of_clock(clock);
  if (!time)
    return false;
  m_memory.set_clock_offset(*time - device_ms_from_local(m_clock.local_ms()));
  return true;
}

void relay_device::boot() {
  m_engine.emplace(profile(), m_env);
  m_env.set_active_protection_set(m_memory.active_set());
  m_engine->load_default_sets();
  const parameter_store::loading loading = m_store.load(m_engine->sets());
  m_engine->sets().copy_all(fw::copy_direction::active_to_working);
  m_writable = loading.writable;
  for (const parameter_store::damaged_file& file : loading.damaged)
    tell(damage_report(file));
  // The flash disk holds every set from the first start on; a damaged file that could not
  // be moved aside stays as it is.
  const uint16_t missing = m_writable & ~loading.loaded;
  if (missing != 0 && !m_store.save(m_engine->sets(), missing))
    tell("The relay in " + m_disk.root() + " cannot write its parameter sets to its flash disk.");
  remember_files(parameter_store::all_sets);
  if (!m_own_can_number)
    m_own_can_number =
        can_number_of_row(m_description.row).value_or(m_memory.own_can_number().value_or(can_number()));
  keep_can_number();
  follow_can_number();
  follow_active_set();
}

can_row relay_device::answering_row() const {
  const std::optional<int32_t> taken = m_memory.taken_can_number();
  return taken ? row_of_can_number(*taken) : m_description.row;
}

// The number of the row it answers on goes into its system set.
void relay_device::keep_can_number() {
  const int32_t number = m_memory.taken_can_number().value_or(*m_own_can_number);
  const fw::par_info info = m_engine->par_read(can_number_code, 0, 0);
  if (!info.valid || info.value == number || number < 1 || number > c_can_id_table::RowCount)
    return;
  if (!store_system_value(can_number_code, number))
    tell("The relay in " + m_disk.root() + " cannot save its system parameter set to its flash disk; its CAN " +
         "device number " + std::to_string(number) + " holds only until the relay restarts.");
}

void relay_device::remember_files(uint16_t mask) {
  for (uint16_t set = 0; set < parameter_store::set_count; ++set) {
    if ((mask & (1u << set)) == 0)
      continue;
    const std::span<const uint8_t> image = m_engine->sets().active(kind_of_set(set), set);
    m_files[set] = {m_disk.stamp(parameter_store::set_path(set)), {image.begin(), image.end()}};
  }
}

uint16_t relay_device::unsaved_sets() {
  uint16_t unsaved = 0;
  for (uint16_t set = 0; set < parameter_store::set_count; ++set) {
    const std::span<const uint8_t> image = m_engine->sets().active(kind_of_set(set), set);
    if (!std::equal(image.begin(), image.end(), m_files[set].image.begin(), m_files[set].image.end()))
      unsaved |= static_cast<uint16_t>(1u << set);
  }
  return unsaved;
}

bool relay_device::save_sets(uint16_t mask) {
  if ((m_writable & mask) != mask || !m_store.save(m_engine->sets(), mask))
    return false;
  remember_files(mask);
  return true;
}

bool relay_device::in_open_session(uint16_t set) const {
  const fw::par_session& session = m_engine->session();
  return session.owner != 0 && (set == fw::par_sets::system_set || session.transfer_active != 0 || session.set == set);
}

// A file that is no longer the one the relay last read or wrote was written by someone else:
// the relay runs with it from now on, as it would after a restart. A damaged one is moved aside
// and told, and the set keeps the values it runs with.
void relay_device::take_written_files() {
  uint16_t written = 0;
  for (uint16_t set = 0; set < parameter_store::set_count; ++set)
    if (m_disk.stamp(parameter_store::set_path(set)) != m_files[set].stamp)
      written |= static_cast<uint16_t>(1u << set);
  if (written == 0)
    return;
  fw::par_sets& sets = m_engine->sets();
  const parameter_store::loading loading = m_store.load(sets, written);
  m_writable = static_cast<uint16_t>((m_writable & ~written) | loading.writable);
  for (const parameter_store::damaged_file& file : loading.damaged)
    tell(damage_report(file));
  for (uint16_t set = 0; set < parameter_store::set_count; ++set)
    if ((loading.loaded & (1u << set)) != 0 && !in_open_session(set))
      sets.copy(fw::copy_direction::active_to_working, set == fw::par_sets::system_set, set);
  remember_files(written);
  if ((loading.loaded & system_set_bit) != 0) {
    keep_can_number();
    follow_active_set();
  }
}

int32_t relay_device::can_number() {
  const fw::par_info info = m_engine->par_read(can_number_code, 0, 0);
  return info.valid ? info.value : 0;
}

// The number the relay runs with decides its row: its own row for its own number, else the
// row of the number it took (a number without a row changes nothing).
void relay_device::follow_can_number() {
  const int32_t number = can_number();
  std::optional<int32_t> taken;
  if (number != *m_own_can_number) {
    if (number < 1 || number > c_can_id_table::RowCount)
      return;
    taken = number;
  }
  if (taken != m_memory.taken_can_number())
    m_memory.set_can_numbers(*m_own_can_number, taken);
}

std::string relay_device::damage_report(const parameter_store::damaged_file& file) const {
  std::string text = "The parameter set file " + file.path + " of the relay in " + m_disk.root() + " is damaged: " +
                     file.reason + ". The relay runs with the set's default values";
  if (file.kept_as.empty())
    return text + "; the file cannot be moved aside and stays as it is, so the set is not saved.";
  return text + "; the damaged file is kept as " + file.kept_as + ".";
}

void relay_device::tell(std::string text) { m_reports.push_back(std::move(text)); }

std::vector<std::string> relay_device::take_reports() { return std::exchange(m_reports, {}); }

relay_device::availability relay_device::poll() {
  if (!m_restart) {
    take_written_files();
    return availability::answering;
  }
  const int64_t time = now();
  if (time < m_restart->begun) { // the clock went back: the restart is over
    m_restart.reset();
    boot();
    return availability::answering;
  }
  if (time < m_restart->silent_until)
    return availability::silent;
  if (!m_restart->booted) {
    boot();
    m_restart->booted = true;
  }
  if (time < m_restart->booting_until)
    return availability::booting;
  m_restart.reset();
  take_written_files();
  return availability::answering;
}

void relay_device::restart() {
  ++m_restarts;
  const int64_t time = now();
  m_restart = restart_phase{time, time + restart_silent_ms, time + restart_silent_ms + restart_booting_ms, false};
}

void relay_device::session_begun(bool was_open) {
  if (was_open)
    return;
  m_system_written = false;
  m_session_writes = 0;
}

bool relay_device::session_ended(bool saved_by_user) {
  copy_requested_set();
  const uint16_t changed = unsaved_sets();
  const bool saved = changed == 0 || save_sets(changed);
  if (!saved)
    tell("The relay in " + m_disk.root() + " cannot save its parameter sets to its flash disk; the change " +
         "holds only until the relay restarts.");
  follow_can_number();
  follow_active_set();
  if (saved_by_user && m_system_written)
    restart();
  m_system_written = false;
  return saved;
}

// A saved session that named a source and a different target protection set copies the
// source onto the target; the target is then set to the source, so the next session does
// not repeat the copy.
void relay_device::copy_requested_set() {
  fw::par_engine& engine = *m_engine;
  const fw::par_info source = engine.par_read(copy_source_code, 0, 0);
  const fw::par_info target = engine.par_read(copy_target_code, 0, 0);
  const auto is_set = [](const fw::par_info& info) {
    return info.valid && info.value >= 1 && info.value <= fw::par_sets::protection_set_count;
  };
  if (!is_set(source) || !is_set(target) || source.value == target.value)
    return;
  fw::par_sets& sets = engine.sets();
  const auto from = sets.active(fw::set_kind::protection, static_cast<uint16_t>(source.value));
  const auto to = sets.active(fw::set_kind::protection, static_cast<uint16_t>(target.value));
  std::copy(from.begin(), from.end(), to.begin());
  engine.pe_begin(fw::par_sets::first_protection_set, session_user);
  engine.pe_write(session_user, copy_target_code, 0, source.value);
  engine.pe_finsh(rpc_save, session_user); // also brings the working copies up to date
}

bool relay_device::begin_edit(uint16_t set, int32_t user) {
  const bool was_open = m_engine->session().owner != 0;
  const bool ok = m_engine->pe_begin(set, user);
  if (ok)
    session_begun(was_open);
  return ok;
}

fw::par_write_result relay_device::write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value) {
  ++m_session_writes;
  const fw::par_write_result result = m_engine->pe_write(user, code, element, value);
  if (result.written && fw::par_table::kind_of(m_engine->table().find(code)) == fw::set_kind::system)
    m_system_written = true;
  return result;
}

bool relay_device::finish_edit(int32_t save, int32_t user) {
  return m_engine->pe_finsh(save, user) && session_ended(save == rpc_save);
}

bool relay_device::begin_transfer(int32_t user) {
  const bool was_open = m_engine->session().owner != 0;
  const bool ok = m_engine->po_begin(user);
  if (ok)
    session_begun(was_open);
  return ok;
}

int32_t relay_device::download(int32_t user, uint16_t set, std::span<const fw::par_item> items) {
  m_session_writes += static_cast<int>(items.size());
  const int32_t result = m_engine->download(user, set, items);
  if (set == fw::par_sets::system_set && result == rpc_transfer_result::done && !items.empty())
    m_system_written = true;
  return result;
}

bool relay_device::finish_transfer(int32_t save, int32_t user) {
  return m_engine->po_finsh(save, user) && session_ended(save == rpc_save);
}

bool relay_device::switch_active_set(uint16_t set, int32_t user) {
  if (user != session_user || !fw::par_sets::is_protection_set(set))
    return false;
  m_memory.set_active_set(set);
  record_active_set(set);
  follow_active_set();
  return true;
}

// The relay runs with the protection set its system set names (parameter 297, which the
// programs read); a set that names none leaves the one it runs with.
void relay_device::follow_active_set() {
  const fw::par_info named = m_engine->par_read(active_set_code, 0, 0);
  if (named.valid && fw::par_sets::is_protection_set(static_cast<uint16_t>(named.value)) &&
      named.value != m_memory.active_set())
    m_memory.set_active_set(static_cast<uint16_t>(named.value));
  m_env.set_active_protection_set(m_memory.active_set());
}

// A switch of the active set is kept where the relay's parameters are: parameter 297 in both
// copies of the system set, so an open session neither loses nor undoes it, and in the
// system set's file.
void relay_device::record_active_set(uint16_t set) {
  if (!store_system_value(active_set_code, set))
    tell("The relay in " + m_disk.root() + " cannot save its system parameter set to its flash disk; the switch " +
         "to protection set " + std::to_string(set) + " holds only until the relay restarts.");
}

bool relay_device::store_system_value(int32_t code, int32_t value) {
  const fw::par_table& table = m_engine->table();
  const fw::par_definition& definition = table.find(code);
  const std::optional<size_t> place = table.place(definition, 1);
  const int width = table.width_of(definition.type);
  if (definition.code != code || !place || width == 0)
    return true; // the relay has no such parameter: nothing to keep
  fw::par_sets& sets = m_engine->sets();
  for (const std::span<uint8_t> image : {sets.active(fw::set_kind::system, 0), sets.working(fw::set_kind::system, 0)})
    fw::store_raw(image, *place, width, static_cast<uint32_t>(value));
  return save_sets(system_set_bit);
}

std::optional<std::string> relay_device::input_name(uint16_t number) {
  if (number < 1 || number > points::digital_inputs)
    return std::nullopt;
  const fw::par_info routing = m_engine->read_checked(input_routing_code, m_memory.active_set(), number);
  if (routing.valid && m_texts) {
    std::string text = m_texts->value_text(routing.type, number, routing.value);
    if (!text.empty())
      return text;
  }
  return points::input_name(number, language());
}

bool relay_device::execute_reset(int32_t function) {
  if (function < 1 || function > reset_code::last)
    return false;
  m_memory.set_reset_time(function, now());
  return true;
}

int32_t relay_device::request_restart(int32_t kind) {
  switch (kind) {
  case rpc_restart::device:
  case rpc_restart::device_after_stop:
    restart();
    return rpc_result::no_answer;
  case rpc_restart::panel:
    return rpc_result::done;
  default:
    return rpc_result::refused;
  }
}

} // namespace relay_sim
