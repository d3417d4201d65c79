#pragma once
// c_mess_items: the fixed row of measured-value items of a measured-value document, each
// given its measurement identifier when the row is made (0 holds a place without a value).

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_mess_item.h"

#include <array>
#include <cstddef>
#include <cstdint>

template <std::size_t Count>
class c_mess_items {
public:
  explicit c_mess_items(const std::array<uint32_t, Count>& ids) {
    for (std::size_t index = 0; index < Count; ++index)
      m_items[index].set_id(ids[index]);
  }

  /// The item at index, or null for an index of Count or more.
  c_mess_item* get(uint16_t index) { return index < Count ? &m_items[index] : nullptr; }

  /// Reads the item at index (below Count) again in both display modes.
  void read(uint16_t index) {
    m_items[index].read(rpc_display_mode::relative);
    m_items[index].read(rpc_display_mode::absolute);
  }

private:
  std::array<c_mess_item, Count> m_items;
};
