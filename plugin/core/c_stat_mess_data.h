#pragma once
// c_stat_mess_data: the data of the statistics values ("Statistik"): 69 measured-value items
// with identifiers built in. It is not polled: its view has it read all items again, with the
// host's progress and wait cursor, and every view then shows the new values. Items with
// identifier 0 hold a place in the view and never reach the device.

#include "plugin/core/c_mess_items.h"
#include "plugin/core/c_observed.h"

#include <cstdint>

// A view of the statistics values.
class c_stat_mess_observer {
public:
  /// Every item was read again.
  virtual void refresh_values() = 0;

protected:
  ~c_stat_mess_observer() = default;
};

class c_stat_mess_data : public c_observed<c_stat_mess_observer> {
public:
  static constexpr uint16_t item_count = 69;

  c_stat_mess_data();

  /// The item at index, or null for an index of item_count or more.
  c_mess_item* get_mess_item(uint16_t index) { return m_items.get(index); }

  /// Reads every item again in both modes, under the communication lock and the host's wait
  /// cursor, showing the progress; then tells every view. Without a host nothing is read.
  void reread();

private:
  c_mess_items<item_count> m_items;
};
