#pragma once
// The relay firmware's parameter engine: reads with the dependency rules, edit sessions
// with limits and the plausibility check, transfer sessions that move whole sets, and the
// defaults. It runs on a profile and reports through its environment; it keeps no state
// outside this object.

#include "offline/firmware/fw_environment.h"
#include "offline/firmware/par_profile.h"
#include "offline/firmware/par_sets.h"
#include "offline/firmware/par_table.h"

#include <cstdint>
#include <span>

namespace fw {

// The result of a read (par_info). 16-bit values are zero-extended; a result that is not
// valid leaves the fields it did not reach at 0.
struct par_info {
  int32_t valid = 0;
  int32_t type = 0;
  int32_t value = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  uint16_t factor = 0;
};

// The session record (par_session).
struct par_session {
  int32_t owner = 0;            // user code; 0 = no session
  uint16_t set = 0;             // protection set of the edit session; 0xFFFF in a transfer
  int32_t editing = 0;          // 1 during an edit session
  int32_t confirmation = 0;     // never set offline
  int32_t plausible = 0;        // set by a passed plausibility check
  uint32_t changed_groups = 0;  // OR of the flags of every parameter written
  int32_t copy_initiated = 0;   // a copy trigger was written
  int32_t transfer_active = 0;  // 1 during a transfer session
  uint16_t set_mask = 0;        // bit 0 system set, bits 1..4 protection sets
};

struct par_write_result {
  int32_t written = 0;   // a value was stored
  int32_t corrected = 0; // the stored value differs from the one asked
};

// One item of an upload: which value to read.
struct par_key {
  uint16_t code;
  uint16_t element;
};

// One item of a download: which value to write, and the value.
struct par_item {
  uint16_t code;
  uint16_t element;
  int32_t value;
};

class par_engine {
public:
  static constexpr int32_t session_user = 3; // the only user that can begin a session
  static constexpr uint16_t transfer_set = 0xFFFF;

  par_engine(const par_profile& profile, fw_environment& env);

  const par_table& table() const { return m_table; }
  const par_session& session() const { return m_session; }
  par_sets& sets() { return m_sets; }

  // --- reading ---
  // par_read: a parameter of the working copies. For a protection parameter `set` is 1..4.
  par_info par_read(int32_t code, uint16_t set, uint16_t element);
  // par_read, then not valid when a dependency rule or an element cap hides the parameter.
  par_info read_checked(int32_t code, uint16_t set, uint16_t element);
  par_usage_info pi_gusag(int32_t code) const { return m_table.pi_gusag(code); }

  // --- edit sessions ---
  bool pe_begin(uint16_t set, int32_t user);
  par_write_result pe_write(int32_t user, int32_t code, uint16_t element, int32_t value);
  bool pe_finsh(int32_t save, int32_t user);
  int32_t pe_gstat(int32_t user) const;
  bool pe_deflt(int32_t user, uint16_t set);
  // Every set to its defaults in both copies, as a device holds them before anyone changed
  // it: one edit session of the session user loads the defaults of the system set and the
  // four protection sets and saves them. An open session of that user is taken over. True
  // when the session was saved.
  bool load_default_sets();

  // --- transfer sessions ---
  bool po_begin(int32_t user);
  bool po_finsh(int32_t save, int32_t user);
  // 0, or -1 at the first failing item. Fills values[i] for items[i]; values must be at
  // least as long as items.
  int32_t upload(int32_t user, uint16_t set, std::span<const par_key> items, std::span<int32_t> values);
  int32_t download(int32_t user, uint16_t set, std::span<const par_item> items);

private:
  // reading
  std::span<uint8_t> read_image(const par_definition& definition, uint16_t set);
  void read_bit(const par_definition& definition, uint16_t bit, par_info& info) const;
  bool hidden_by_dependency(int32_t code, uint16_t set, uint16_t element);
  bool hidden_by_element_cap(int32_t code, uint16_t element) const;

  // storing with limits (par_setv, pi_wbit)
  par_write_result par_setv(const par_definition& definition, std::span<uint8_t> image, uint16_t element,
                            int32_t value);
  par_write_result store_limited(int32_t type, std::span<uint8_t> image, set_kind kind, size_t place, int32_t value);
  par_write_result pi_wbit(int32_t type, std::span<uint8_t> image, set_kind kind, size_t place, uint16_t bit,
                           int32_t value);
  int32_t remapped(int32_t code, uint16_t element, int32_t value, int32_t& corrected) const;

  // edit sessions
  bool par_plsb();
  uint32_t working_value(set_kind kind, int32_t code);
  bool rule_holds(const par_plausibility& rule);
  bool is_copy_trigger(int32_t code) const;
  void fill_default(set_kind kind, std::span<uint8_t> image);

  // transfer sessions
  bool transfer_ready(int32_t user, const char* unauthorised_trace);
  int32_t po_r_val(const par_key& key, uint16_t set, int32_t& value);
  int32_t po_w_val(const par_item& item, uint16_t set);
  bool set_fits(const par_definition& definition, uint16_t set) const;

  const par_profile& m_profile;
  fw_environment& m_env;
  par_table m_table;
  par_sets m_sets;
  par_session m_session;
};

} // namespace fw
