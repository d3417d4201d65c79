// The operations the offline client answers from the parameter engine, the profile's
// identity and the texts.

#include "offline/client/dt_rpc_kuv_offline.h"

#include "offline/client/client_output.h"

#include <algorithm>
#include <vector>

using offline_output::copy_text;
using offline_output::put;

namespace {

// Parameter codes travel in 32-bit slots; only their low 16 bits count.
int32_t code16(int32_t code) {
  return static_cast<uint16_t>(code);
}

} // namespace

dt_rpc_kuv_offline::dt_rpc_kuv_offline(c_offline_device& device) : m_device(device), m_version{{0, 5, 0, 2, 1}} {}

dt_rpc_kuv_offline::~dt_rpc_kuv_offline() = default;

bool dt_rpc_kuv_offline::missing(std::string_view module, std::initializer_list<const void*> outputs) {
  if (std::all_of(outputs.begin(), outputs.end(), [](const void* p) { return p != nullptr; }))
    return false;
  m_device.env().error_set(module, 0);
  return true;
}

int32_t dt_rpc_kuv_offline::language() {
  c_offline_texts* texts = m_device.texts();
  return texts ? texts->checked_language() : 0;
}

int32_t dt_rpc_kuv_offline::get_version(dt_kuv_version* version) {
  put(version, m_version);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid,
                                                int32_t* type, int32_t* value, int32_t* minimum, int32_t* maximum,
                                                uint16_t* factor) {
  if (busy())
    return rpc_result::busy;
  if (missing("par_read", {valid, type, value, minimum, maximum, factor}))
    return rpc_result::done;
  const fw::par_info info = engine().read_checked(code16(code), set, element);
  *valid = info.valid;
  *type = info.type;
  *value = info.value;
  *minimum = info.minimum;
  *maximum = info.maximum;
  *factor = info.factor;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                                      uint16_t length) {
  if (busy())
    return rpc_result::busy;
  c_offline_texts* texts = m_device.texts();
  copy_text(buffer, length, texts ? texts->value_text(type, selector, value) : std::string());
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  c_offline_texts* texts = m_device.texts();
  copy_text(buffer, length, texts ? texts->name_text(code16(code), element) : std::string());
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) {
  if (busy())
    return rpc_result::busy;
  c_offline_texts* texts = m_device.texts();
  copy_text(buffer, length, texts ? texts->unit_text(code16(code)) : std::string());
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::begin_edit(uint16_t set, int32_t user, int32_t* ok) {
  if (busy())
    return rpc_result::busy;
  if (!missing("pe_begin", {ok}))
    *ok = engine().pe_begin(set, user) ? 1 : 0;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value,
                                            int32_t* written, int32_t* corrected) {
  if (busy())
    return rpc_result::busy;
  if (missing("pe_write", {written, corrected}))
    return rpc_result::done;
  const fw::par_write_result result = engine().pe_write(user, code16(code), element, value);
  *written = result.written;
  *corrected = result.corrected;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::finish_edit(int32_t save, int32_t user, int32_t* ok) {
  if (busy())
    return rpc_result::busy;
  if (!missing("pe_finsh", {ok}))
    *ok = engine().pe_finsh(save, user) ? 1 : 0;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_edit_state(int32_t user, int32_t* state) {
  if (busy())
    return rpc_result::busy;
  if (!missing("pe_gstat", {state}))
    *state = engine().pe_gstat(user);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_parameter_usage(int32_t code, int32_t* known, int32_t* flags, uint16_t* elements,
                                                int32_t) {
  if (busy())
    return rpc_result::busy;
  if (missing("pi_gusag", {known, flags, elements}))
    return rpc_result::done;
  const fw::par_usage_info usage = engine().pi_gusag(code16(code));
  *known = usage.known;
  *flags = usage.flags;
  *elements = usage.elements;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_value_by_kind(uint16_t, uint16_t kind, int32_t* value) {
  if (busy())
    return rpc_result::busy;
  put(value, 0);
  if (kind == 2) {
    const fw::par_info info = engine().par_read(13, 1, 1);
    if (info.valid) {
      put(value, info.value & 0xFFFF);
      return rpc_result::done;
    }
  } else {
    refuse(kind == 1 ? 215 : 203);
  }
  return rpc_result::nothing_read;
}

int32_t dt_rpc_kuv_offline::get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major,
                                            uint16_t* minor, uint16_t* bugfix, uint16_t* second_ss,
                                            uint16_t* second_major, uint16_t* second_minor,
                                            uint16_t* second_bugfix) {
  if (busy())
    return rpc_result::busy;
  const fw::device_identity& identity = m_device.profile().identity;
  put(device_type, identity.device_type);
  put(language, this->language());
  uint16_t* const words[] = {ss, major, minor, bugfix, second_ss, second_major, second_minor, second_bugfix};
  for (size_t i = 0; i < std::size(words); ++i)
    put(words[i], identity.software_words[i]);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                                              uint16_t* word4) {
  if (busy())
    return rpc_result::busy;
  const fw::device_identity& identity = m_device.profile().identity;
  put(type, identity.hardware_variant);
  uint16_t* const words[] = {word1, word2, word3, word4};
  for (size_t i = 0; i < std::size(words); ++i)
    put(words[i], identity.hardware_words[i]);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::begin_transfer(int32_t user, int32_t* ok) {
  if (busy())
    return rpc_result::busy;
  if (!missing("po_begin", {ok}))
    *ok = engine().po_begin(user) ? 1 : 0;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::finish_transfer(int32_t save, int32_t user, int32_t* ok) {
  if (busy())
    return rpc_result::busy;
  if (!missing("po_finsh", {ok}))
    *ok = engine().po_finsh(save, user) ? 1 : 0;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::upload_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                                          int32_t* values, int32_t* result) {
  if (busy())
    return rpc_result::busy;
  if (missing("po_r_val", {result}))
    return rpc_result::done;
  if (!items || !values) {
    *result = -1;
    return rpc_result::done;
  }
  std::vector<fw::par_key> keys(count);
  for (size_t i = 0; i < count; ++i)
    keys[i] = {items[i].code, items[i].element};
  *result = engine().upload(user, set, keys, std::span<int32_t>(values, count));
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::download_values(int32_t user, uint16_t set, uint16_t count,
                                            const dt_kuv_download_item* items, int32_t* result) {
  if (busy())
    return rpc_result::busy;
  if (missing("po_w_val", {result}))
    return rpc_result::done;
  if (!items) {
    *result = -1;
    return rpc_result::done;
  }
  std::vector<fw::par_item> entries(count);
  for (size_t i = 0; i < count; ++i)
    entries[i] = {items[i].code, items[i].element, items[i].value};
  *result = engine().download(user, set, entries);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::load_default_parameters(int32_t user, uint16_t set, int32_t* ok) {
  if (busy())
    return rpc_result::busy;
  if (!missing("pe_deflt", {ok}))
    *ok = engine().pe_deflt(user, set) ? 1 : 0;
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_language_version(int32_t request, int32_t* language, int32_t* answer) {
  if (busy())
    return rpc_result::busy;
  if (request != 0)
    refuse(482);
  put(language, this->language());
  put(answer, 1);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_parameter_version(uint16_t* first, uint16_t* second) {
  if (busy())
    return rpc_result::busy;
  const fw::device_identity& identity = m_device.profile().identity;
  put(first, identity.parameter_version[0]);
  put(second, identity.parameter_version[1]);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::get_software_type(int32_t* type) {
  if (busy())
    return rpc_result::busy;
  put(type, m_device.profile().identity.software_type);
  return rpc_result::done;
}
