// Edit sessions (pe_begin, pe_write, pe_finsh, pe_gstat), the plausibility check and the
// defaults (pe_deflt, load_default_sets).

#include "offline/firmware/par_engine.h"

#include "interfaces/dt_rpc_kuv.h"
#include "offline/firmware/par_value.h"

#include <algorithm>
#include <array>
#include <optional>

namespace fw {
namespace {

// The bytes of one value, kept so that they can be put back exactly as they were.
class saved_value {
public:
  // The place is tested before the room behind it, so the unsigned subtraction cannot wrap. With a
  // 10-byte image and a 4-byte value, place 8 leaves 2 bytes, so nothing is saved and restore does
  // nothing. The width must not exceed the 4 bytes of m_bytes.
  saved_value(std::span<uint8_t> image, std::optional<size_t> place, int width)
      : m_image(image), m_place(place.value_or(0)), m_width(static_cast<size_t>(width)),
        m_valid(place && m_place <= image.size() && m_width <= image.size() - m_place) {
    if (m_valid)
      std::copy_n(image.begin() + m_place, m_width, m_bytes.begin());
  }
  void restore() const {
    if (m_valid)
      std::copy_n(m_bytes.begin(), m_width, m_image.begin() + m_place);
  }

private:
  std::span<uint8_t> m_image;
  size_t m_place;
  size_t m_width;
  // Must stay declared after m_place and m_width: its initializer reads both, and members are
  // initialized in declaration order.
  bool m_valid;
  std::array<uint8_t, 4> m_bytes{};
};

} // namespace

bool par_engine::pe_begin(uint16_t set, int32_t user) {
  // A transfer session has an owner too, so without this test the same user could turn it into an
  // edit session.
  if (m_session.transfer_active) {
    m_env.trace(1, "BEGIN edit failed -> Transfermode still active!");
    return false;
  }
  if (user != session_user || !par_sets::is_protection_set(set))
    return false; // so no other user can ever take over an open session
  if (m_session.owner == 0) {
    m_env.trace(1, "BEGIN loading Paraset for editing");
    m_sets.copy_all(copy_direction::active_to_working);
  }
  // An open session of this user is taken over: its edits stay, later writes go to `set`.
  m_session.owner = user;
  m_session.set = set;
  m_session.editing = 1;
  return true;
}

bool par_engine::is_copy_trigger(int32_t code) const {
  const auto triggers = m_profile.rules.copy_triggers;
  return std::find(triggers.begin(), triggers.end(), code) != triggers.end();
}

// Stores first and judges afterwards, because the plausibility rules read the working copy. In the
// session test, 9000 for code 17 is stored as 5000 and returns written 1, corrected 1; 60 for code
// 195 fails the check, so 90 comes back and written is 0.
par_write_result par_engine::pe_write(int32_t user, int32_t code, uint16_t element, int32_t value) {
  // Without a session the owner is 0 and would match user 0; the editing flag rules that out.
  if (user != m_session.owner || !m_session.editing) {
    m_env.trace(1, "Attempt to edit params from unauthorized user");
    return {};
  }
  const par_definition& definition = m_table.find(code);
  if (!m_table.usable(definition)) {
    m_env.trace(1, "Try to edit unknown Parametercode");
    return {};
  }
  const set_kind kind = par_table::kind_of(definition);
  const std::span<uint8_t> image = m_sets.working(kind, m_session.set);
  if (is_copy_trigger(code)) {
    m_session.copy_initiated = 1;
    m_env.trace(1, "PARASET COPY initiated");
  }
  // When the check fails the old bytes go back unchanged: storing the old value again
  // would apply the limits to it a second time.
  const saved_value old(image, m_table.place(definition, element), m_table.width_of(definition.type));
  par_write_result result = par_setv(definition, image, element, value);
  m_session.changed_groups |= definition.flags;
  if (!par_plsb()) {
    old.restore();
    result = {};
    m_env.plausibility_message();
  }
  return result;
}

uint32_t par_engine::working_value(set_kind kind, int32_t code) {
  const par_definition& definition = m_table.find(code);
  uint32_t value = 0;
  load_raw(m_sets.working(kind, m_session.set), definition.offset, m_table.width_of(definition.type), value);
  return value;
}

// For at_most and at_least, b is a parameter code whose working value is looked up; for one_of, b
// and c are the permitted values themselves. The comparisons are unsigned.
bool par_engine::rule_holds(const par_plausibility& rule) {
  const uint32_t a = working_value(rule.kind, rule.a);
  switch (rule.relation) {
  case plausible_relation::at_most:
    return a <= working_value(rule.kind, rule.b);
  case plausible_relation::at_least:
    return a >= working_value(rule.kind, rule.b);
  case plausible_relation::one_of:
    return a == static_cast<uint32_t>(rule.b) || a == static_cast<uint32_t>(rule.c);
  }
  return false;
}

// The profile's rules are tried in order whichever parameter was written, up to the first that
// fails. A failure leaves the plausible flag as it was.
bool par_engine::par_plsb() {
  if (!m_session.editing) {
    m_env.error_abort("par_plsb", 1);
    return false;
  }
  for (const par_plausibility& rule : m_profile.rules.plausibility)
    if (!rule_holds(rule))
      return false;
  m_session.plausible = 1;
  return true;
}

bool par_engine::pe_finsh(int32_t save, int32_t user) {
  // Only the owner of an edit session ends it; ending a transfer here would overwrite the
  // transferred values.
  if (user != m_session.owner || !m_session.editing) {
    m_env.error_set("pe_finsh", 1);
    return false;
  }
  // Any value other than rpc_save cancels, and the edits are lost when the working copies are
  // refilled.
  if (save == rpc_save) {
    m_env.trace(1, "BEGIN saving Paraset");
    m_sets.copy_all(copy_direction::working_to_active);
  } else {
    m_env.trace(1, "BEGIN cancel Paraset");
    m_sets.copy_all(copy_direction::active_to_working);
  }
  // With the owner back at 0, the next pe_begin loads the working copies afresh.
  m_session.owner = 0;
  m_session.set = 0;
  m_session.editing = 0;
  return true;
}

// The order of the tests matters: a confirmed, plausible session reports plausible before the
// editing flag is looked at.
int32_t par_engine::pe_gstat(int32_t user) const {
  if (m_session.owner == 0)
    return rpc_edit_state::none;
  if (m_session.owner != user)
    return rpc_edit_state::other_user;
  if (m_session.confirmation == 1 && m_session.plausible == 1)
    return rpc_edit_state::plausible;
  return m_session.editing ? rpc_edit_state::editing : rpc_edit_state::transfer;
}

// Bytes before default_from keep their content. The records of this kind are laid over the
// defaults, so they win where both cover a byte.
void par_engine::fill_default(set_kind kind, std::span<uint8_t> image) {
  const par_set_layout& layout = m_profile.layout(kind);
  const size_t end = std::min({image.size(), layout.defaults.size(), size_t{layout.size}});
  for (size_t i = layout.default_from; i < end; ++i)
    image[i] = layout.defaults[i];
  const auto records = m_profile.env_records;
  for (size_t index = 0; index < records.size(); ++index) {
    if (records[index].kind != kind)
      continue;
    const std::span<const uint8_t> bytes = records[index].bytes;
    const size_t offset = records[index].offset;
    if (offset < image.size())
      std::copy_n(bytes.begin(), std::min(bytes.size(), image.size() - offset), image.begin() + offset);
  }
  // Written last so that neither the defaults nor a record can overwrite the mark.
  store_raw(image, layout.default_mark, 4, 1);
}

// Changes only the working copies, so pe_finsh must save them. The set may differ from the one the
// session edits, and neither limits nor plausibility rules are applied.
bool par_engine::pe_deflt(int32_t user, uint16_t set) {
  if (user != m_session.owner || !m_session.editing) {
    m_env.trace(1, "Attempt to set default params from unauthorized user");
    return false;
  }
  if (par_sets::is_protection_set(set)) {
    fill_default(set_kind::protection, m_sets.working(set_kind::protection, set));
    m_session.changed_groups |= m_profile.protection.default_groups;
  } else if (set == par_sets::system_set) {
    fill_default(set_kind::system, m_sets.working(set_kind::system, 0));
    m_session.changed_groups |= m_profile.system.default_groups;
  }
  return true;
}

// If a transfer makes pe_begin refuse, no edit session is open, and pe_finsh then returns false.
bool par_engine::load_default_sets() {
  pe_begin(par_sets::first_protection_set, session_user);
  for (uint16_t set = par_sets::system_set; set <= par_sets::protection_set_count; ++set)
    pe_deflt(session_user, set);
  return pe_finsh(rpc_save, session_user);
}

} // namespace fw
