/*
 * Answers from two sources: the record files on the flash disk and at most one recording held in
 * memory. The public calls begin with finish_due, which turns a recording whose time is up into a
 * file, so the rest of a call sees the state that belongs to its device time. finished_records
 * walks the disk search and passes the entries to read_record, which takes time and size from the
 * file itself, so records outlive this object. trigger derives the next number from the same list,
 * and record_file computes the bytes once the recording ends.
 */
#include "standins/relay_sim/dist_recorder.h"

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/flash_disk.h"
#include "standins/relay_sim/flash_names.h"
#include "standins/relay_sim/sim_support.h"
#include "tools/recordgen/record_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace relay_sim {
namespace {

// Eight free places for the name: a DSB file that is not called RECnnnnn is listed as well, but
// number_of gives 0 for it, so it has no part in the numbering.
constexpr char search_pattern[] = "????????DSB";
constexpr std::string_view name_prefix = "REC";
constexpr size_t name_length = 8;
constexpr bilingual ready = {"Bereit", "Ready"};
constexpr bilingual recording_text = {"Aufzeichnung", "Recording"};

// A record of the relay, as the converter of the record viewer reads it: three currents and
// three voltages at 1 kHz, 500 ms before the trigger and 1500 ms after it, when a fault in L1
// raises its current and lowers its voltage and the trip signal comes on.
constexpr int samples = 2000;
constexpr int trigger_sample = 500;

std::vector<uint8_t> record_file(int64_t triggered) {
  recordgen::record_spec record;
  record.name = "KUV T";
  record.samples = samples;
  record.trigger = trigger_sample;
  record.channels = {{"I L1", "A"}, {"I L2", "A"}, {"I L3", "A"}, {"U L1", "V"}, {"U L2", "V"}, {"U L3", "V"}};
  record.raw = [](int channel, int64_t sample) {
    // Channels 0 to 2 are currents and 3 to 5 voltages, both in the order L1, L2, L3: channel 4 is
    // a voltage of phase 1.
    const int phase = channel % 3;
    const bool current = channel < 3;
    const double rated = current ? 1000 : 10000;
    // From sample 500 on, phase 0 has a current peak of 1000 * 5 = 5000 and a voltage peak of
    // 10000 * 0.3 = 3000.
    const double factor = sample >= trigger_sample && phase == 0 ? (current ? 5.0 : 0.3) : 1.0;
    // 20 samples at 1 ms make one period, so 50 Hz. The 3.0 keeps the phase shift of a third of a
    // period; an integer division would give 0 for all three phases.
    const double angle = 2 * std::numbers::pi * (static_cast<double>(sample) / 20.0 - phase / 3.0);
    return static_cast<int32_t>(std::lround(rated * factor * std::sin(angle)));
  };
  const dt_kuv_time_stamp stamp = to_time_stamp(triggered);
  const auto clock_ms = static_cast<uint32_t>(triggered); // the events' clock runs on and wraps
  record.time = recordgen::record_time{clock_ms, static_cast<uint32_t>(stamp.milliseconds), stamp.days};
  record.definitions = {{0, 1, "Trip", 0}};
  record.state_texts = {{0, 0, "General"}};
  // The event carries the same clock value as the record time, which puts the trip at the trigger
  // even after the 32 bits have wrapped.
  record.events = {{clock_ms, 0, 1}};
  return recordgen::record_bytes(record);
}

// The trigger time a record file keeps in its record time, when it has one.
std::optional<int64_t> trigger_time(const std::vector<uint8_t>& bytes) {
  const auto time = recordgen::read_record_time(bytes);
  if (!time)
    return std::nullopt;
  return int64_t{time->days} * ms_per_day + time->ms_of_day;
}

// The number of a record named "RECnnnnn", 0 for another name.
uint32_t number_of(std::string_view entry) {
  // "REC00012DSB" gives "00012" and so 12. Five digits cannot overflow stoul; the entry must have
  // at least 3 characters, or substr throws.
  const std::string_view digits = entry.substr(name_prefix.size(), name_length - name_prefix.size());
  if (!entry.starts_with(name_prefix) ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return static_cast<uint32_t>(std::stoul(std::string(digits)));
}

std::string entry_of(uint32_t number) {
  char name[name_length + 1] = {};
  std::snprintf(name, sizeof name, "%.3s%05u", name_prefix.data(), number);
  return std::string(name) + "DSB";
}

// "NAME.EXT" as a blank-padded entry; nothing when it is not a short file name.
std::optional<std::string> entry_of_file_name(std::string_view file_name) {
  const size_t dot = file_name.find('.');
  if (dot == std::string_view::npos)
    return std::nullopt;
  std::string component(flash_names::component_length, ' ');
  const std::string_view name = file_name.substr(0, dot);
  const std::string_view extension = file_name.substr(dot + 1);
  if (name.size() > name_length || extension.size() > flash_names::component_length - name_length)
    return std::nullopt;
  // Equal lengths are replaced, so the blanks between stay: "REC1.DSB" becomes "REC1", four blanks
  // and "DSB".
  component.replace(0, name.size(), name);
  component.replace(name_length, extension.size(), extension);
  const auto host = flash_names::host_name(component);
  return host ? flash_names::entry_name(*host) : std::nullopt;
}

} // namespace

std::vector<dist_recorder::record> dist_recorder::records(int64_t device_ms) {
  finish_due(device_ms);
  std::vector<record> result = finished_records();
  if (m_recording)
    result.push_back({m_recording->name, to_clock(m_recording->triggered), 0});
  std::sort(result.begin(), result.end(), [](const record& a, const record& b) { return a.name < b.name; });
  // The client hands the count out in 16 bits: 65535 files and a recording under way would be
  // 65536 and wrap to 0.
  if (result.size() > UINT16_MAX)
    result.resize(UINT16_MAX);
  return result;
}

bool dist_recorder::trigger(int64_t device_ms) {
  finish_due(device_ms);
  if (m_recording)
    return false;
  // The highest number counts, not the first free one: with REC00001 and REC00004 held, the next
  // is REC00005.
  uint32_t last = 0;
  for (const record& held : finished_records())
    last = std::max(last, number_of(held.name));
  if (last >= last_record_number)
    return false;
  m_recording = recording{entry_of(last + 1), device_ms};
  return true;
}

bool dist_recorder::remove(std::string_view file_name, int64_t device_ms) {
  finish_due(device_ms);
  const std::optional<std::string> entry = entry_of_file_name(file_name);
  if (!entry || !read_record(*entry))
    return false;
  const std::string device_path = *entry + '\0';
  return m_disk.remove(device_path.c_str()) == ffs_status::ok;
}

std::string_view dist_recorder::status(int64_t device_ms, int32_t language) {
  finish_due(device_ms);
  return (m_recording ? recording_text : ready).in(language);
}

void dist_recorder::finish_due(int64_t device_ms) {
  // Triggered at 1000, a recording is still under way at 4999 and finished at 5000. A device time
  // before the trigger gives a negative difference and leaves it under way.
  if (!m_recording || device_ms - m_recording->triggered < recording_ms)
    return;
  const auto host = flash_names::host_name(m_recording->name);
  if (host)
    m_disk.store(*host, record_file(m_recording->triggered));
  m_recording.reset();
}

std::vector<dist_recorder::record> dist_recorder::finished_records() const {
  std::vector<record> result;
  uint16_t handle = 0;
  char entry[dt_rpc_ffs::name_buffer_size] = {};
  uint16_t status = m_disk.find_first(search_pattern, handle, entry);
  if (status != ffs_status::ok && status != ffs_status::no_more_files)
    return result;
  for (; status == ffs_status::ok && result.size() < UINT16_MAX; status = m_disk.find_next(handle, entry))
    if (auto held = read_record(std::string(entry, strnlen(entry, flash_names::component_length))))
      result.push_back(std::move(*held));
  // A search that found nothing comes here too, as no_more_files passes the check above; other
  // failures return without a close.
  m_disk.close(handle);
  return result;
}

std::optional<dist_recorder::record> dist_recorder::read_record(const std::string& entry) const {
  const auto host = flash_names::host_name(entry);
  if (!host || entry.substr(name_length) != "DSB")
    return std::nullopt;
  const auto bytes = m_disk.load(*host, max_record_size);
  if (!bytes)
    return std::nullopt;
  return record{entry, to_clock(trigger_time(*bytes).value_or(0)), static_cast<int32_t>(bytes->size())};
}

} // namespace relay_sim
