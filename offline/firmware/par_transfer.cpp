// Transfer sessions (po_begin, po_finsh) and the uploads and downloads of value lists
// straight from and into the active sets (po_r_val, po_w_val).

#include "offline/firmware/par_engine.h"

#include "interfaces/dt_rpc_kuv.h"
#include "offline/firmware/par_value.h"

#include <algorithm>

namespace fw {

// Opens a transfer session for session_user unless an edit session is running. Transfers change
// the active sets directly, so the working sets serve as their backup until po_finsh.
bool par_engine::po_begin(int32_t user) {
  if (m_session.editing) {
    m_env.trace(1, "BEGIN transfer failed -> Editmode still active!");
    return false;
  }
  if (user != session_user)
    return false;
  // The mirror is taken only while the session has no owner. A repeated po_begin would otherwise
  // overwrite the backup with values already downloaded, and a cancel could no longer bring back
  // the old ones.
  if (m_session.owner == 0) {
    m_env.trace(1, "BEGIN mirror Paraset for transfer");
    m_sets.copy_all(copy_direction::active_to_working);
  }
  m_session.owner = user;
  m_session.set = transfer_set;
  m_session.changed_groups = 0;
  m_session.copy_initiated = 0;
  m_session.transfer_active = 1;
  m_session.editing = 0;
  return true;
}

bool par_engine::po_finsh(int32_t save, int32_t user) {
  // Only the owner of a transfer session ends it; ending an edit session here would drop
  // its edits.
  if (user != m_session.owner || !m_session.transfer_active) {
    m_env.error_set("po_finsh", 1);
    return false;
  }
  // Downloaded values are already in the active sets, so saving only brings the working copies
  // into line. Cancelling puts the mirror taken by po_begin back over the active sets.
  if (save == rpc_save) {
    m_env.trace(1, "BEGIN saving paraset transfer");
    m_sets.copy_all(copy_direction::active_to_working);
  } else {
    m_env.trace(1, "BEGIN cancel paraset transfer");
    m_sets.copy_all(copy_direction::working_to_active);
  }
  m_session.owner = 0;
  m_session.set = 0;
  m_session.transfer_active = 0;
  return true;
}

// Both checks are needed: without a session the owner is 0, so user 0 would pass the first and is
// stopped by the second.
bool par_engine::transfer_ready(int32_t user, const char* unauthorised_trace) {
  if (user != m_session.owner) {
    m_env.trace(1, unauthorised_trace);
    return false;
  }
  if (!m_session.transfer_active) {
    m_env.trace(1, "Upload: Not ready for transfer!");
    return false;
  }
  return true;
}

// System parameters go only with set 0 and protection parameters only with 1..4, so an upload list
// that mixes usable parameters of both kinds fails at the first one that does not match.
bool par_engine::set_fits(const par_definition& definition, uint16_t set) const {
  if (par_table::kind_of(definition) == set_kind::protection) {
    if (par_sets::is_protection_set(set))
      return true;
    m_env.trace(1, "Wrong Multiple Parameterset number");
    return false;
  }
  if (set == par_sets::system_set)
    return true;
  m_env.trace(1, "Wrong Single Parameterset number");
  return false;
}

int32_t par_engine::po_r_val(const par_key& key, uint16_t set, int32_t& value) {
  value = 0;
  const par_definition& definition = m_table.find(key.code);
  // For a code the table lacks, find returns the unknown entry, which the comparison detects. The
  // value stays 0 and the result is done, so the rest of a list can go on.
  if (key.code >= m_profile.end_code || definition.code != key.code)
    return rpc_transfer_result::done; // not valid, and done
  const auto place = m_table.place(definition, key.element);
  if (!place || !set_fits(definition, set))
    return rpc_transfer_result::failed;
  uint32_t raw = 0;
  if (!load_raw(m_sets.active(par_table::kind_of(definition), set), *place, m_table.width_of(definition.type), raw))
    return rpc_transfer_result::failed;
  if (par_table::is_bit_field(definition)) {
    const int bits = m_table.pi_mbit(definition.type);
    if (key.element == 0 || key.element > bits)
      return rpc_transfer_result::failed;
    // For element 3 and a raw word of 6, 6 >> 2 is 1, so the bit reads as 1.
    raw = (raw >> (key.element - 1)) & 1u;
  }
  value = static_cast<int32_t>(raw);
  return rpc_transfer_result::done;
}

// Stops at the first item that fails: the values before it stay filled, its own slot and the later
// ones are left as they were. Codes this device cannot use give 0 and do not stop the list.
int32_t par_engine::upload(int32_t user, uint16_t set, std::span<const par_key> items, std::span<int32_t> values) {
  if (!transfer_ready(user, "Attempt to download params from unauthorized user") || values.size() < items.size())
    return rpc_transfer_result::failed;
  int32_t result = rpc_transfer_result::done;
  for (size_t i = 0; i < items.size() && result == rpc_transfer_result::done; ++i) {
    if (!m_table.usable(m_table.find(items[i].code))) {
      values[i] = 0;
      continue;
    }
    int32_t value = 0;
    result = po_r_val(items[i], set, value);
    if (result == rpc_transfer_result::done)
      values[i] = value;
  }
  return result;
}

// Skipped codes and values that par_setv refuses still count as done, so only a set number that
// does not suit the parameter's kind stops a download.
int32_t par_engine::po_w_val(const par_item& item, uint16_t set) {
  const par_definition& definition = m_table.find(item.code);
  const auto skips = m_profile.rules.download_skips;
  if (item.code >= m_profile.end_code || definition.code != item.code || !m_table.usable(definition) ||
      std::find(skips.begin(), skips.end(), item.code) != skips.end())
    return rpc_transfer_result::done; // skipped, and done
  const set_kind kind = par_table::kind_of(definition);
  if (kind == set_kind::protection ? !par_sets::is_protection_set(set) : set != par_sets::system_set) {
    m_env.error_set("po_w_val", kind == set_kind::protection ? 1 : 2);
    return rpc_transfer_result::failed;
  }
  const std::span<uint8_t> image = m_sets.active(kind, set);
  // The default mark is cleared before the value is stored, whether or not par_setv then accepts
  // it.
  store_raw(image, m_profile.layout(kind).default_mark, 4, 0);
  // Writing to a protection set other than the active one leaves the changed groups as they are.
  if (kind == set_kind::system || set == m_env.active_protection_set())
    m_session.changed_groups |= definition.flags;
  // Only a real store clears the set's bit: set 2 clears 0x4, the system set clears 0x1.
  if (par_setv(definition, image, item.element, item.value).written)
    m_session.set_mask &= static_cast<uint16_t>(~(1u << set));
  return rpc_transfer_result::done;
}

// Items stored before a failure stay in the active sets; ending the session through po_finsh
// without rpc_save takes them back.
int32_t par_engine::download(int32_t user, uint16_t set, std::span<const par_item> items) {
  if (!transfer_ready(user, "Attempt to upload params from unauthorized user"))
    return rpc_transfer_result::failed;
  int32_t result = rpc_transfer_result::done;
  for (size_t i = 0; i < items.size() && result == rpc_transfer_result::done; ++i)
    result = po_w_val(items[i], set);
  return result;
}

} // namespace fw
