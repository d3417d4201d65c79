// The parameter operations and the identity of the relay client.

#include "standins/relay_sim/dt_rpc_kuv_relay.h"

#include "offline/client/client_output.h"
#include "standins/relay_sim/relay_client_call.h"

#include <vector>

using offline_output::copy_text;
using offline_output::put;
using relay_sim::code16;
using relay_sim::given;
using relay_sim::relay_device;

int32_t dt_rpc_kuv_relay::get_version(dt_kuv_version* version) {
  return answer([&](relay_device&) {
    if (!version)
      return rpc_result::null_argument;
    *version = dt_kuv_version{{0, 5, 0, 2, 1}};
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid,
                                              int32_t* type, int32_t* value, int32_t* minimum, int32_t* maximum,
                                              uint16_t* factor) {
  return answer([&](relay_device& relay) {
    if (!given({valid, type, value, minimum, maximum, factor}))
      return rpc_result::null_argument;
    const fw::par_info info = relay.engine().read_checked(code16(code), set, element);
    *valid = info.valid;
    *type = info.type;
    *value = info.value;
    *minimum = info.minimum;
    *maximum = info.maximum;
    *factor = info.factor;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                                    uint16_t length) {
  return answer([&](relay_device& relay) {
    copy_text(buffer, length, relay.choice_text(type, selector, value));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) {
  return answer([&](relay_device& relay) {
    copy_text(buffer, length, relay.parameter_name(code16(code), element));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) {
  return answer([&](relay_device& relay) {
    copy_text(buffer, length, relay.parameter_unit(code16(code)));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::begin_edit(uint16_t set, int32_t user, int32_t* ok) {
  return answer([&](relay_device& relay) {
    if (!ok)
      return rpc_result::null_argument;
    *ok = relay.begin_edit(set, user) ? 1 : 0;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value,
                                          int32_t* written, int32_t* corrected) {
  return answer([&](relay_device& relay) {
    if (!given({written, corrected}))
      return rpc_result::null_argument;
    const fw::par_write_result result = relay.write_parameter(user, code16(code), element, value);
    *written = result.written;
    *corrected = result.corrected;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::finish_edit(int32_t save, int32_t user, int32_t* ok) {
  return answer([&](relay_device& relay) {
    if (!ok)
      return rpc_result::null_argument;
    *ok = relay.finish_edit(save, user) ? 1 : 0;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::switch_active_set(uint16_t set, int32_t user, int32_t* ok) {
  return answer([&](relay_device& relay) {
    if (!ok)
      return rpc_result::null_argument;
    *ok = relay.switch_active_set(set, user) ? 1 : 0;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_edit_state(int32_t user, int32_t* state) {
  return answer([&](relay_device& relay) {
    if (!state)
      return rpc_result::null_argument;
    *state = relay.engine().pe_gstat(user);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_parameter_usage(int32_t code, int32_t* known, int32_t* flags, uint16_t* elements,
                                              int32_t) {
  return answer([&](relay_device& relay) {
    if (!given({known, flags, elements}))
      return rpc_result::null_argument;
    const fw::par_usage_info usage = relay.engine().pi_gusag(code16(code));
    *known = usage.known;
    *flags = usage.flags;
    *elements = usage.elements;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_value_by_kind(uint16_t, uint16_t kind, int32_t* value) {
  return answer([&](relay_device& relay) {
    put(value, 0);
    constexpr uint16_t rating_kind = 2;
    constexpr int32_t rating_code = 13;
    if (kind != rating_kind)
      return rpc_result::nothing_read;
    const fw::par_info info = relay.engine().par_read(rating_code, 1, 1);
    if (!info.valid)
      return rpc_result::nothing_read;
    put(value, info.value & 0xFFFF);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major,
                                          uint16_t* minor, uint16_t* bugfix, uint16_t* second_ss,
                                          uint16_t* second_major, uint16_t* second_minor, uint16_t* second_bugfix) {
  return answer([&](relay_device& relay) {
    const relay_sim::relay_description& description = relay.description();
    put(device_type, description.device_type);
    put(language, description.language);
    uint16_t* const words[] = {ss, major, minor, bugfix, second_ss, second_major, second_minor, second_bugfix};
    for (size_t i = 0; i < std::size(words); ++i)
      put(words[i], description.software_words[i]);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                                            uint16_t* word4) {
  return answer([&](relay_device& relay) {
    const relay_sim::relay_description& description = relay.description();
    put(type, description.hardware_type);
    uint16_t* const words[] = {word1, word2, word3, word4};
    for (size_t i = 0; i < std::size(words); ++i)
      put(words[i], description.hardware_words[i]);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::begin_transfer(int32_t user, int32_t* ok) {
  return answer([&](relay_device& relay) {
    if (!ok)
      return rpc_result::null_argument;
    *ok = relay.begin_transfer(user) ? 1 : 0;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::finish_transfer(int32_t save, int32_t user, int32_t* ok) {
  return answer([&](relay_device& relay) {
    if (!ok)
      return rpc_result::null_argument;
    *ok = relay.finish_transfer(save, user) ? 1 : 0;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::upload_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                                        int32_t* values, int32_t* result) {
  return answer([&](relay_device& relay) {
    if (!given({items, values, result}))
      return rpc_result::null_argument;
    std::vector<fw::par_key> keys(count);
    for (size_t i = 0; i < count; ++i)
      keys[i] = {items[i].code, items[i].element};
    *result = relay.engine().upload(user, set, keys, std::span<int32_t>(values, count));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::download_values(int32_t user, uint16_t set, uint16_t count,
                                          const dt_kuv_download_item* items, int32_t* result) {
  return answer([&](relay_device& relay) {
    if (!given({items, result}))
      return rpc_result::null_argument;
    std::vector<fw::par_item> entries(count);
    for (size_t i = 0; i < count; ++i)
      entries[i] = {items[i].code, items[i].element, items[i].value};
    *result = relay.download(user, set, entries);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::load_default_parameters(int32_t user, uint16_t set, int32_t* ok) {
  return answer([&](relay_device& relay) {
    if (!ok)
      return rpc_result::null_argument;
    *ok = relay.engine().pe_deflt(user, set) ? 1 : 0;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_language_version(int32_t, int32_t* language, int32_t* answer_word) {
  return answer([&](relay_device& relay) {
    put(language, relay.language());
    put(answer_word, 1);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_parameter_version(uint16_t* first, uint16_t* second) {
  return answer([&](relay_device& relay) {
    const fw::device_identity& identity = relay.profile().identity;
    put(first, identity.parameter_version[0]);
    put(second, identity.parameter_version[1]);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_software_type(int32_t* type) {
  return answer([&](relay_device& relay) {
    put(type, relay.profile().identity.software_type);
    return rpc_result::done;
  });
}
