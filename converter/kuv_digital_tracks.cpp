/*
 * Turns the digital blocks of a record into viewer tracks. Definitions, state texts and events are
 * read into lists; the events are then replayed in file order against the last state of their
 * definition and build up tracks whose transitions carry time stamps. The record time block
 * supplies the trigger's stamp, so it must be read before the stamps become sample indices. Tracks
 * that still change inside the record are counted against the sample limit, sorted by definition
 * and bit, and delivered.
 */
#include "converter/kuv_digital_tracks.h"

#include "converter/kuv_blocks.h"
#include "converter/kuv_record_format.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kuv_converter {
namespace {

using kuv_record::definition_length;
using kuv_record::digital_summary_length;
using kuv_record::event_length;
using kuv_record::state_text_length;
using kuv_record::text_field;
using kuv_record::time_length;

constexpr char no_text[] = " -- ";

constexpr int bits_in_state = 16;

// Kinds 2 and 3 are accepted but produce no track; a higher one makes replay refuse the record.
enum kind : uint16_t { bit_mask = 0, value = 1, highest_known_kind = 3 };

struct definition {
  uint16_t kind = 0;
  uint16_t bits = 0;
  std::string name;
  // Starts as the state stored in the record and then follows each replayed event.
  uint16_t state = 0;
};

struct event {
  uint32_t time = 0;
  uint16_t definition = 0;
  uint16_t state = 0;
};

struct transition {
  int state = 0;
  int64_t time = 0; // a time stamp in ms, then a sample index
  std::string text;
};

struct track {
  uint16_t kind = 0;
  uint16_t definition = 0;
  // The bit number in a bit mask's track; for a value, the state of its first event, which
  // sort_key leaves out.
  uint16_t bit_or_value = 0;
  std::string name;
  std::string state_text;
  std::vector<transition> transitions;
};

std::string text_of(const unsigned char* field) {
  const auto* text = reinterpret_cast<const char*>(field);
  return std::string(text, std::find(text, text + text_field, '\0'));
}

bool leap(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

class digital_tracks {
public:
  digital_tracks(CRecorderCallback& recorder, viewer::dt_block_reader& reader, const time_base& base)
      : m_recorder(recorder), m_reader(reader), m_base(base) {}

  bool run() {
    unsigned char counts[digital_summary_length];
    const block_state summary = read_exact(m_reader, 5, 6, digital_summary_length, counts);
    if (summary == block_state::missing)
      return true;
    // The summary holds the counts of definitions, events and state texts at bytes 0, 2 and 4.
    // Each of the three blocks must exist even when its count is 0.
    if (summary != block_state::found || !read_definitions(field16(counts, 0)) ||
        !read_state_texts(field16(counts, 4)) || !read_events(field16(counts, 2)) || !replay())
      return false;
    read_record_time();
    convert_times();
    if (!tracks_fit())
      return false;
    std::stable_sort(m_tracks.begin(), m_tracks.end(), [](const track& a, const track& b) {
      return sort_key(a) < sort_key(b);
    });
    for (const track& t : m_tracks)
      deliver(t);
    if (m_incorrect > 0)
      zov::message_box(zov::load_string(recorder_text::incorrect_digital_tracks), "", zov::mb::Ok);
    return true;
  }

private:
  static std::pair<int, int> sort_key(const track& t) {
    return {t.definition, t.kind == bit_mask ? t.bit_or_value : 0};
  }

  // A binary track holds a state for every sample of the analog time base: where no sample
  // rows hold those samples, the tracks count against the limit of samples named without them.
  bool tracks_fit() const {
    if (m_base.unheld < 0)
      return true;
    const auto binary = std::count_if(m_tracks.begin(), m_tracks.end(), [](const track& t) { return t.kind == bit_mask; });
    // Example: no analog channels, 600,000 samples and two binary tracks name 1,200,000 samples,
    // more than 1,048,576, so the record is refused; one such track would pass.
    const int64_t named = m_base.unheld + int64_t{binary} * std::max<int32_t>(m_base.samples, 0);
    return named <= max_samples_without_block || refuse_samples_without_block(named);
  }

  // Finds a block of count records of record_length bytes and reads them one by one.
  template <class Read>
  bool read_records(uint16_t subtype, uint16_t count, int record_length, Read&& take) {
    if (find_exact(m_reader, 5, subtype, int64_t{count} * record_length) != block_state::found)
      return false;
    for (uint16_t i = 0; i < count; ++i) {
      // Cleared for every record, so a failed read leaves no bytes of the record before it.
      // record_length must not exceed the size of a definition.
      unsigned char record[definition_length] = {};
      take(read_fully(m_reader, record, record_length), record);
    }
    m_reader.end_block();
    return true;
  }

  bool read_definitions(uint16_t count) {
    return read_records(7, count, definition_length, [this](bool read, const unsigned char* r) {
      if (read)
        m_definitions.push_back({field16(r, 0), field16(r, 4), text_of(r + 6), field16(r, 38)});
    });
  }

  bool read_state_texts(uint16_t count) {
    return read_records(8, count, state_text_length, [this](bool read, const unsigned char* r) {
      if (read)
        m_state_texts.try_emplace({field16(r, 0), field16(r, 2)}, text_of(r + 4));
    });
  }

  bool read_events(uint16_t count) {
    return read_records(9, count, event_length, [this](bool, const unsigned char* r) {
      m_events.push_back({field32(r, 2), field16(r, 6), field16(r, 8)});
    });
  }

  std::string state_text(uint16_t definition, uint16_t value) const {
    const auto found = m_state_texts.find({definition, value});
    return found == m_state_texts.end() ? std::string() : found->second;
  }

  bool replay() {
    for (const event& e : m_events) {
      if (e.definition >= m_definitions.size()) {
        // An unknown definition costs only its event: it is counted for the single message at the
        // end of run.
        ++m_incorrect;
        continue;
      }
      definition& d = m_definitions[e.definition];
      if (d.kind > highest_known_kind)
        return false;
      if (d.kind == bit_mask)
        replay_bits(d, e);
      else if (d.kind == value)
        replay_value(d, e);
      d.state = e.state;
    }
    return true;
  }

  // Only bits that differ from the previous state add a transition. Example: state 5 (0101)
  // followed by 6 (0110) records bit 0 going to 0 and bit 1 going to 1; bit 2 stays set and adds
  // nothing.
  void replay_bits(const definition& d, const event& e) {
    const int bits = std::min<int>(d.bits, bits_in_state);
    for (int b = 0; b < bits; ++b) {
      const int state = (e.state >> b) & 1;
      if (state == ((d.state >> b) & 1))
        continue;
      const std::pair<uint16_t, uint16_t> key{e.definition, static_cast<uint16_t>(b)};
      const auto found = m_bit_tracks.find(key);
      if (found != m_bit_tracks.end()) {
        m_tracks[found->second].transitions.push_back({state, e.time, no_text});
        continue;
      }
      // The first change of a bit opens its track. The state before it was the opposite one, hence
      // the entry 1 - state at time 0. size() is taken before push_back, when it is the new
      // track's index.
      m_bit_tracks.emplace(key, m_tracks.size());
      m_tracks.push_back({bit_mask, e.definition, static_cast<uint16_t>(b), d.name,
                          state_text(e.definition, static_cast<uint16_t>(b)),
                          {{1 - state, 0, no_text}, {state, e.time, no_text}}});
    }
  }

  // Every event adds a transition, even when the state repeats. The state number is not delivered,
  // only the text found for it, which is empty when the record has none.
  void replay_value(const definition& d, const event& e) {
    const std::string text = state_text(e.definition, e.state);
    const auto found = m_value_tracks.find(e.definition);
    if (found != m_value_tracks.end()) {
      m_tracks[found->second].transitions.push_back({1, e.time, text});
      return;
    }
    m_value_tracks.emplace(e.definition, m_tracks.size());
    m_tracks.push_back({value, e.definition, e.state, d.name, {}, {{0, 0, no_text}, {1, e.time, text}}});
  }

  // A missing or malformed time block does not fail the record: the header texts are not set, and
  // the tracks are placed from a trigger stamp of 0.
  void read_record_time() {
    unsigned char block[time_length];
    if (read_exact(m_reader, 5, 1, time_length, block) != block_state::found)
      return;
    m_trigger_stamp = field32(block, 0);
    m_recorder.SetHeaderText(3, record_time_text(field32(block, 4), field16(block, 8)).c_str());
    m_recorder.SetHeaderText(recorder_header::trigger_time_text,
                             trigger_time_text(field32(block, 4), field16(block, 8)).c_str());
  }

  // Samples from the trigger to a time stamp, truncated toward zero; a time base without an
  // interval puts every later stamp beyond the record and every earlier one before it.
  int64_t samples_from_trigger(uint32_t stamp) const {
    // The subtraction wraps in 32 bits and is then read as signed, so a stamp counter that
    // overflows during the record still works: trigger 0xFFFFFFF6 and stamp 5 give 15 ms.
    const auto difference = static_cast<int32_t>(stamp - m_trigger_stamp);
    const double offset = difference * (1'000'000.0 / static_cast<double>(m_base.interval_ns));
    // An interval of 0 makes the factor infinite, and infinity times a difference of 0 is NaN: an
    // event at the trigger stays there.
    if (std::isnan(offset))
      return 0;
    constexpr double limit = 1e15; // far beyond any record, and exact as a double
    return static_cast<int64_t>(std::trunc(std::clamp(offset, -limit, limit)));
  }

  // Places the transitions on the samples. With 1000 samples and the trigger at 200, offsets up to
  // -200 only update the starting entry, -199 to 800 become samples 1 to 1000, and later ones are
  // dropped. A kept change thus has an index of at least 1, so deliver can tell the starting entry
  // by its 0.
  void convert_times() {
    const int64_t first_sample = -int64_t{m_base.trigger};
    const int64_t past_last = int64_t{m_base.samples} - m_base.trigger;
    for (track& t : m_tracks) {
      std::vector<transition> kept;
      kept.push_back(std::move(t.transitions.front()));
      kept.front().time = 0;
      for (size_t i = 1; i < t.transitions.size(); ++i) {
        transition& change = t.transitions[i];
        const int64_t offset = samples_from_trigger(static_cast<uint32_t>(change.time));
        if (offset <= first_sample) {
          kept.front().state = change.state;
          kept.front().text = change.text;
        } else if (offset <= past_last) {
          change.time = offset + m_base.trigger;
          kept.push_back(std::move(change));
        }
      }
      t.transitions = std::move(kept);
    }
    std::erase_if(m_tracks, [](const track& t) { return t.transitions.size() <= 1; });
  }

  void deliver(const track& t) {
    const int32_t colour = definition_colour(t.definition);
    if (t.kind == bit_mask) {
      const std::string name = t.name + no_text + t.state_text;
      const int32_t index = m_recorder.AddBinaryTrack(name.c_str(), "", 0, colour, 0, m_base.interval_ns,
                                                      m_base.samples, m_base.trigger);
      if (index >= 0)
        deliver_states(index, t);
      return;
    }
    const int32_t index = m_recorder.AddEventTrack(t.name.c_str(), "", 0, colour, 0, m_base.interval_ns,
                                                   m_base.samples, m_base.trigger);
    if (index < 0)
      return;
    for (const transition& change : t.transitions)
      m_recorder.AddEventText(index, change.time == 0 ? -1 : static_cast<int32_t>(change.time), change.text.c_str());
  }

  // Each transition closes the stretch before it. With 120 samples, a start at 1, a change to 0 at
  // 40 and one to 1 at 100 give 1 for samples 0 to 39, 0 for 40 to 99 and 1 for 100 to 119. The
  // starting entry at 0 fills nothing.
  void deliver_states(int32_t index, const track& t) {
    int64_t previous_sample = 0;
    int previous_state = 0;
    const auto fill = [&](int64_t end) {
      for (int64_t sample = previous_sample; sample < end; ++sample)
        m_recorder.SetBinaryState(index, static_cast<int32_t>(sample), previous_state);
    };
    for (const transition& change : t.transitions) {
      fill(change.time);
      previous_sample = change.time;
      previous_state = change.state;
    }
    fill(m_base.samples);
  }

  CRecorderCallback& m_recorder;
  viewer::dt_block_reader& m_reader;
  time_base m_base;
  std::vector<definition> m_definitions;
  std::map<std::pair<uint16_t, uint16_t>, std::string> m_state_texts; // the first text of each pair
  std::vector<event> m_events;
  std::vector<track> m_tracks;
  // The values are indices into m_tracks, valid only during replay: afterwards convert_times
  // removes tracks and run sorts them.
  std::map<std::pair<uint16_t, uint16_t>, size_t> m_bit_tracks;
  std::map<uint16_t, size_t> m_value_tracks;
  uint32_t m_trigger_stamp = 0;
  int m_incorrect = 0;
};

} // namespace

namespace {

struct calendar_date {
  int day;
  int month;
  int year;
};

// Day 59 leaves 28 after January and gives 29 February 1980; day 366 uses up that leap year and
// gives 1 January 1981. The year loop leaves fewer days than the year has, so month cannot run
// past December.
calendar_date date_from_1980(uint16_t days) {
  int year = 1980;
  int left = days;
  while (left >= (leap(year) ? 366 : 365)) {
    left -= leap(year) ? 366 : 365;
    ++year;
  }
  const int lengths[12] = {31, leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (left >= lengths[month]) {
    left -= lengths[month];
    ++month;
  }
  return {left + 1, month + 1, year};
}

} // namespace

// Example: 3,723,456 ms of day 0 give "01.01.1980  1:02.03". A time beyond 24 hours is not carried
// into the date; its hours count on.
std::string record_time_text(uint32_t ms_of_day, uint16_t days) {
  const calendar_date date = date_from_1980(days);
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d  %u:%02u.%02u", date.day, date.month, date.year,
                ms_of_day / 3'600'000, ms_of_day / 60'000 % 60, ms_of_day / 1000 % 60);
  return text;
}

std::string trigger_time_text(uint32_t ms_of_day, uint16_t days) {
  const calendar_date date = date_from_1980(days);
  char text[96];
  std::snprintf(text, sizeof text, "%s        %02d/%02d/%04d   %02u:%02u:%02u.%03u", recorder_header::trigger_time_label,
                date.day, date.month, date.year, ms_of_day / 3'600'000, ms_of_day / 60'000 % 60,
                ms_of_day / 1000 % 60, ms_of_day % 1000);
  return text;
}

// Numbers not listed, such as 15 and 20 to 22, get 0.
int32_t definition_colour(uint32_t definition) {
  switch (definition) {
  case 0:
  case 1:
  case 23:
  case 24:
    return 0x008000;
  case 2:
  case 3:
  case 4:
  case 5:
    return 0x800000;
  case 6:
    return 0x0080FF;
  case 7:
  case 8:
    return 0x00BEBE;
  case 9:
  case 10:
  case 11:
  case 12:
    return 0x0000FF;
  case 13:
  case 14:
  case 17:
  case 18:
  case 19:
    return 0xFF0000;
  case 16:
    return 0x808080;
  default:
    return 0;
  }
}

bool deliver_digital_tracks(CRecorderCallback& recorder, viewer::dt_block_reader& reader, const time_base& base) {
  return digital_tracks(recorder, reader, base).run();
}

} // namespace kuv_converter
