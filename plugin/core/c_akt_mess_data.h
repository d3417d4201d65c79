#pragma once
// c_akt_mess_data: the data of the present measured values ("Messwerte"): 47 measured-value
// items with identifiers built in, and the index of the item the next polling step reads.
// Each polling step reads one item in both display modes and tells the views which one, so
// continuous measuring cycles through all items without holding up the user interface; a
// whole round takes 47 steps. Items with identifier 0 hold a place in the view and never
// reach the device.

#include "plugin/core/c_mess_items.h"
#include "plugin/core/c_observed.h"

#include <cstdint>

// A view of the present measured values.
class c_akt_mess_observer {
public:
  /// The item at index was read again. flag non-zero: set the host's progress to 0 first.
  virtual void show_values(int flag, uint16_t index) = 0;

protected:
  ~c_akt_mess_observer() = default;
};

class c_akt_mess_data : public c_observed<c_akt_mess_observer> {
public:
  static constexpr uint16_t item_count = 47;

  c_akt_mess_data();

  /// The item at index, or null for an index of item_count or more.
  c_mess_item* get_mess_item(uint16_t index) { return m_items.get(index); }
  /// The item the next polling step reads.
  uint16_t poll_index() const { return m_poll_index; }

  /// One polling step under the communication lock: reads the item at the poll index in both
  /// modes, tells every view, and moves on to the next item (after the last, the first).
  /// @return 1: continuous measuring goes on.
  int poll();

private:
  uint16_t m_poll_index = 0;
  c_mess_items<item_count> m_items;
};
