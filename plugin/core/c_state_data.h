#pragma once
// c_state_data: what the data of the state windows share (digital inputs, output relays,
// logic-function outputs). It reads the texts of its points once, with the host's progress
// and wait cursor, and the state mask with them; from then on every polling step reads only
// the state mask and tells the views the states, or that they are unknown when the device did
// not answer. A failed poll never makes the texts be read again: the next good poll shows the
// states with the texts already read. A failed reading of the texts leaves the data not
// valid, so the next load reads them again.
//
// Every device exchange holds the communication lock; the texts are Windows-1252 bytes with
// their control characters expanded.

#include "plugin/core/c_observed.h"
#include "plugin/core/device_text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class dt_rpc_kuv;

// A view of point states.
class c_state_observer {
public:
  /// The states were read: bit i is point i + 1. A view that showed unknown states loads the
  /// data (which reads nothing while the data is valid) and fills its list again first.
  virtual void show_states(uint32_t mask) = 0;
  /// The states could not be read: every state is unknown until the next show_states.
  virtual void show_unknown() = 0;

protected:
  ~c_state_observer() = default;
};

class c_state_data : public c_observed<c_state_observer> {
public:
  // What the text getters answer for a point without a text.
  static constexpr const char* missing_text = "-- ? --";
  // What a text list holds for a point that is left out or whose name the device did not give.
  static constexpr const char* no_point_text = "---";

  virtual ~c_state_data();
  c_state_data(const c_state_data&) = delete;
  c_state_data& operator=(const c_state_data&) = delete;

  /// 1 once the texts and a state mask were read.
  uint32_t is_valid() const { return m_valid ? 1 : 0; }
  /// The state mask read last.
  uint32_t get_state_mask() const { return m_mask; }

  /// Reads the texts and the state mask; the data is valid when both were read.
  void read_all();
  /// When not valid: read_all, then every view gets the states, or unknown when reading failed.
  void load();
  /// One polling step: reads the state mask and tells every view. @return 1.
  int poll();

protected:
  // The device-client operation that reads the state mask.
  using mask_operation = int32_t (dt_rpc_kuv::*)(uint32_t* mask);

  /// read_mask: the operation of the states; text_columns: how many texts each point has;
  /// reads_texts_when_polled: a poll while not valid reads everything first.
  c_state_data(mask_operation read_mask, std::size_t text_columns, bool reads_texts_when_polled);

  /// Reads the texts of every point into the columns, showing the progress. @return false
  /// when reading stopped at a point the device did not answer for.
  virtual bool read_texts(dt_rpc_kuv& client) = 0;

  /// The texts of one column, one per point read so far.
  std::vector<std::string>& texts(std::size_t column) { return m_texts[column]; }
  /// The text of column at index, or missing_text when not valid or index lies beyond it.
  std::string text_at(std::size_t column, uint16_t index) const;
  /// Reads the name of a point through call (at most 256 characters), control characters
  /// expanded. @return false when the device did not give it.
  static bool read_point_name(const device_text_call& call, std::string& name);
  /// What read gives, or the text of an unreadable value when read fails.
  static std::string text_or_unreadable(const std::function<int(std::string&)>& read);
  /// The progress of point index of count, as the host shows it.
  static void show_point_progress(int index, int count);
  /// A configured point count within what a state mask holds (0 to 32).
  static int bounded_point_count(int32_t configured);

private:
  bool read_mask(dt_rpc_kuv& client);
  /// Every view gets the states, or unknown when they are not known.
  void show_to_views(bool states_known);

  mask_operation m_read_mask;
  std::vector<std::vector<std::string>> m_texts; // by column, then by point
  bool m_reads_texts_when_polled;
  bool m_valid = false;
  uint32_t m_mask = 0;
};
