/*
 * Answers the device-client operations from a c_engine_device. Each operation hands run a callable
 * that receives the device; the callable's return value tells how the call itself went, while the
 * engine's own verdict travels through the out-pointers. Some operations need their outputs and
 * end in missing_output without them, others skip the null ones through put. Edit and transfer
 * sessions mostly go through the device, so its overrides take part, while plain reads go straight
 * to its engine or identity.
 */
#include "offline/client/dt_rpc_kuv_engine.h"

#include "offline/client/client_output.h"
#include "offline/firmware/server_calls.h"

#include <algorithm>
#include <string>
#include <vector>

using offline_output::copy_text;
using offline_output::put;

namespace {

// Parameter codes travel in 32-bit slots; only their low 16 bits count.
int32_t code16(int32_t code) {
  // The upper half is dropped without an error: 0x1000D becomes 13, and -1 becomes 65535.
  return static_cast<uint16_t>(code);
}

// The text of the device's texts, or the empty text when it has none.
template <typename Text>
std::string text_of(c_engine_device& device, Text&& text) {
  // Without texts the callable is not run; the empty string then makes copy_text fill the caller's
  // buffer with zeros.
  c_offline_texts* texts = device.texts();
  return texts ? text(*texts) : std::string();
}

} // namespace

// Does nothing here. The operations that call it still give their own answer afterwards:
// get_value_by_kind returns nothing_read, get_language_version answers as usual.
void dt_rpc_kuv_engine::refuse(int) {}

// Serves the operations with a single required output. The pointer is checked before the operation
// runs, so a begin_edit without a place for ok opens no session. A bool result arrives as 1 or 0.
template <typename Value, typename Operation>
int32_t dt_rpc_kuv_engine::give_one(Value* out, std::string_view module, Operation&& operation) {
  return run([&](c_engine_device& device) {
    if (!out)
      return missing_output(module);
    *out = static_cast<Value>(operation(device));
    return rpc_result::done;
  });
}

// Lets an operation check its outputs together before it acts, so that it writes either the whole
// answer or none of it.
bool dt_rpc_kuv_engine::given(std::initializer_list<const void*> outputs) {
  return std::all_of(outputs.begin(), outputs.end(), [](const void* p) { return p != nullptr; });
}

int32_t dt_rpc_kuv_engine::read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid,
                                               int32_t* type, int32_t* value, int32_t* minimum, int32_t* maximum,
                                               uint16_t* factor) {
  return run([&](c_engine_device& device) {
    if (!given({valid, type, value, minimum, maximum, factor}))
      return missing_output("par_read");
    // The outputs are filled whatever info.valid says, so a caller must look at valid before using
    // the rest.
    const fw::par_info info = device.engine().read_checked(code16(code), set, element);
    *valid = info.valid;
    *type = info.type;
    *value = info.value;
    *minimum = info.minimum;
    *maximum = info.maximum;
    *factor = info.factor;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                                     uint16_t length) {
  // A null buffer or a length of 0 is no error here: copy_text writes nothing and the call still
  // counts as done.
  return run([&](c_engine_device& device) {
    copy_text(buffer, length,
              text_of(device, [&](c_offline_texts& texts) { return texts.value_text(type, selector, value); }));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) {
  return run([&](c_engine_device& device) {
    copy_text(buffer, length,
              text_of(device, [&](c_offline_texts& texts) { return texts.name_text(code16(code), element); }));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) {
  return run([&](c_engine_device& device) {
    copy_text(buffer, length, text_of(device, [&](c_offline_texts& texts) { return texts.unit_text(code16(code)); }));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::begin_edit(uint16_t set, int32_t user, int32_t* ok) {
  return give_one(ok, "pe_begin", [&](c_engine_device& device) { return device.begin_edit(set, user); });
}

int32_t dt_rpc_kuv_engine::write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value,
                                           int32_t* written, int32_t* corrected) {
  return run([&](c_engine_device& device) {
    // Checked before the write: a caller who could not learn whether the value was written or
    // corrected must not change the parameter.
    if (!given({written, corrected}))
      return missing_output("pe_write");
    const fw::par_write_result result = device.write_parameter(user, code16(code), element, value);
    *written = result.written;
    *corrected = result.corrected;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::finish_edit(int32_t save, int32_t user, int32_t* ok) {
  return give_one(ok, "pe_finsh", [&](c_engine_device& device) { return device.finish_edit(save, user); });
}

int32_t dt_rpc_kuv_engine::get_edit_state(int32_t user, int32_t* state) {
  return give_one(state, "pe_gstat", [&](c_engine_device& device) { return device.engine().pe_gstat(user); });
}

// The last argument plays no part in the answer.
int32_t dt_rpc_kuv_engine::get_parameter_usage(int32_t code, int32_t* known, int32_t* flags, uint16_t* elements,
                                               int32_t) {
  return run([&](c_engine_device& device) {
    if (!given({known, flags, elements}))
      return missing_output("pi_gusag");
    const fw::par_usage_info usage = device.engine().pi_gusag(code16(code));
    *known = usage.known;
    *flags = usage.flags;
    *elements = usage.elements;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_value_by_kind(uint16_t, uint16_t kind, int32_t* value) {
  // The rating: parameter 13, element 1 (of set 1, should the set count for it).
  constexpr int32_t rating_code = 13;
  constexpr uint16_t rating_set = 1, rating_element = 1;
  return run([&](c_engine_device& device) {
    // Set to 0 first, so that the exits with nothing_read leave a defined value behind.
    put(value, 0);
    // Only the rating can be read from the engine. The other kinds are reported to refuse, where
    // whatever is not relay_states counts as the status block.
    if (kind != rpc_value_kind::rating) {
      refuse(kind == rpc_value_kind::relay_states ? fw::server_call::relay_states : fw::server_call::status_block);
      return rpc_result::nothing_read;
    }
    const fw::par_info info = device.engine().par_read(rating_code, rating_set, rating_element);
    if (!info.valid)
      return rpc_result::nothing_read;
    // Keeps the low 16 bits, so a stored -1 would be handed out as 65535.
    put(value, info.value & 0xFFFF);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major,
                                           uint16_t* minor, uint16_t* bugfix, uint16_t* second_ss,
                                           uint16_t* second_major, uint16_t* second_minor, uint16_t* second_bugfix) {
  return run([&](c_engine_device& device) {
    const fw::device_identity& identity = device.identity();
    put(device_type, identity.device_type);
    put(language, device.language());
    // The order must match software_words: index 0 to 3 are ss, major, minor and bugfix, index 4
    // to 7 the second group. A null pointer skips just its own word, so the rest keep their
    // places.
    uint16_t* const words[] = {ss, major, minor, bugfix, second_ss, second_major, second_minor, second_bugfix};
    for (size_t i = 0; i < std::size(words); ++i)
      put(words[i], identity.software_words[i]);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                                             uint16_t* word4) {
  return run([&](c_engine_device& device) {
    const fw::device_identity& identity = device.identity();
    put(type, identity.hardware_variant);
    uint16_t* const words[] = {word1, word2, word3, word4};
    for (size_t i = 0; i < std::size(words); ++i)
      put(words[i], identity.hardware_words[i]);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::begin_transfer(int32_t user, int32_t* ok) {
  return give_one(ok, "po_begin", [&](c_engine_device& device) { return device.begin_transfer(user); });
}

int32_t dt_rpc_kuv_engine::finish_transfer(int32_t save, int32_t user, int32_t* ok) {
  return give_one(ok, "po_finsh", [&](c_engine_device& device) { return device.finish_transfer(save, user); });
}

int32_t dt_rpc_kuv_engine::upload_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                                         int32_t* values, int32_t* result) {
  return run([&](c_engine_device& device) {
    // Two kinds of failure: without result the call itself fails, while missing items or values
    // are reported as failed through result and the call counts as done.
    if (!result)
      return missing_output("po_r_val");
    if (!items || !values) {
      *result = rpc_transfer_result::failed;
      return rpc_result::done;
    }
    // The engine takes keys of code and element, so the items are copied over first. It writes
    // into the caller's array directly, which must have room for count values.
    std::vector<fw::par_key> keys(count);
    for (size_t i = 0; i < count; ++i)
      keys[i] = {items[i].code, items[i].element};
    *result = device.engine().upload(user, set, keys, std::span<int32_t>(values, count));
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::download_values(int32_t user, uint16_t set, uint16_t count,
                                           const dt_kuv_download_item* items, int32_t* result) {
  return run([&](c_engine_device& device) {
    if (!result)
      return missing_output("po_w_val");
    if (!items) {
      *result = rpc_transfer_result::failed;
      return rpc_result::done;
    }
    // Copied into the engine's item type; download then goes through the device, not the engine,
    // so an override sees the whole set of values.
    std::vector<fw::par_item> entries(count);
    for (size_t i = 0; i < count; ++i)
      entries[i] = {items[i].code, items[i].element, items[i].value};
    *result = device.download(user, set, entries);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::load_default_parameters(int32_t user, uint16_t set, int32_t* ok) {
  // Goes to the engine directly: c_engine_device has no session function for defaults that a
  // device could override.
  return give_one(ok, "pe_deflt", [&](c_engine_device& device) { return device.engine().pe_deflt(user, set); });
}

int32_t dt_rpc_kuv_engine::get_language_version(int32_t request, int32_t* language, int32_t* answer) {
  constexpr int32_t answered = 1;
  return run([&](c_engine_device& device) {
    // A request other than 0 is passed to refuse, yet the caller still receives the language and
    // the answer 1.
    if (request != 0)
      refuse(fw::server_call::language_request);
    put(language, device.language());
    put(answer, answered);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_parameter_version(uint16_t* first, uint16_t* second) {
  return run([&](c_engine_device& device) {
    // Either half may be asked for alone; put skips the one without a place.
    put(first, device.identity().parameter_version[0]);
    put(second, device.identity().parameter_version[1]);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_engine::get_software_type(int32_t* type) {
  return run([&](c_engine_device& device) {
    put(type, device.identity().software_type);
    return rpc_result::done;
  });
}
