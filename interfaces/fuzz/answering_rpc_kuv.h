/*
 * Feeds a reader of device answers from one byte buffer, through the whole client interface.
 * Nearly all overrides end in answer or text: both draw a result code first, then take copies raw
 * bytes into the caller's values or fill_text writes a text. They share one read position, so what
 * a byte means depends on the calls made before it. Request arguments are ignored, except for the
 * lengths and counts that bound what is written and the null pointers that are skipped. No order
 * of calls is enforced.
 */
#pragma once
// A device client for fuzz targets that plays the fuzzer's bytes as the device's answers:
// each operation takes its result and every value it gives back from the bytes, in order,
// as a device that answers anything at all might. A text takes a length byte and that many
// bytes, up to the caller's buffer, unterminated when they fill it. Once the bytes are used
// up every operation is refused, so a reader that loops while the device answers ends.
// Operations that only command the device (sessions, writes, resets) answer too, so readers
// that open a session before they read get past it.

#include "interfaces/dt_rpc_kuv.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Keeps no device state: a value given to write_parameter is not read back by read_parameter_info,
// and an edit can be finished that was never begun. The same bytes with the same calls and buffer
// lengths give the same answers, so a run can be repeated exactly.
class answering_rpc_kuv : public dt_rpc_kuv {
public:
  // Borrows data without copying it, so the bytes must outlive this object. With size 0 the script
  // is used up from the start.
  answering_rpc_kuv(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool used_up() const { return m_at >= m_size; }

  int32_t get_version(dt_kuv_version* version) override { return answer(version); }
  int32_t get_measured_value(int32_t, int32_t, dt_kuv_measured_value* value) override { return answer(value); }
  int32_t get_measured_name_text(int32_t, char* buffer, uint16_t length) override { return text(buffer, length); }
  int32_t get_measured_value_text(int32_t, int32_t, char* buffer, uint16_t length) override {
    return text(buffer, length);
  }
  // A full answer uses 23 bytes: one for the result, four for each of the five values and two for
  // the factor. Nothing ties them together, so minimum may lie above maximum and factor may be 0.
  int32_t read_parameter_info(int32_t, uint16_t, uint16_t, int32_t* valid, int32_t* type, int32_t* value,
                              int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    return answer(valid, type, value, minimum, maximum, factor);
  }
  int32_t get_parameter_choice_text(int32_t, uint16_t, int32_t, char* buffer, uint16_t length) override {
    return text(buffer, length);
  }
  int32_t get_parameter_name_text(int32_t, uint16_t, char* buffer, uint16_t length) override {
    return text(buffer, length);
  }
  int32_t get_parameter_unit_text(int32_t, char* buffer, uint16_t length) override { return text(buffer, length); }
  // ok is four raw bytes, not just 0 or 1, and is independent of the result: a script of 0x01
  // bytes gives done with ok 0x01010101, one of zeros gives done with ok 0.
  int32_t begin_edit(uint16_t, int32_t, int32_t* ok) override { return answer(ok); }
  int32_t write_parameter(int32_t, int32_t, uint16_t, int32_t, int32_t* written, int32_t* corrected) override {
    return answer(written, corrected);
  }
  int32_t finish_edit(int32_t, int32_t, int32_t* ok) override { return answer(ok); }
  int32_t switch_active_set(uint16_t, int32_t, int32_t* ok) override { return answer(ok); }
  int32_t get_edit_state(int32_t, int32_t* state) override { return answer(state); }
  int32_t get_parameter_usage(int32_t, int32_t* known, int32_t* flags, uint16_t* elements, int32_t) override {
    return answer(known, flags, elements);
  }
  // With no values to give back, such a call uses up the result byte alone.
  int32_t device_service_15(int32_t, int32_t, int32_t) override { return answer(); }
  int32_t get_date_time(dt_kuv_clock* clock) override { return answer(clock); }
  // The two numbers are drawn separately, so the count may contradict the last record, and either
  // can reach 65535.
  int32_t get_event_count(uint16_t, uint16_t* last_record, uint16_t* record_count) override {
    return answer(last_record, record_count);
  }
  int32_t read_event(uint16_t, uint16_t, uint16_t* entry_number, uint16_t* fault_number, dt_kuv_time_stamp* time,
                     char* module_text, char* code_text, char* information_text, uint16_t text_length,
                     int32_t* record_valid) override {
    // The values are drawn before the texts, record_valid included although it is the last
    // parameter. Changing this order changes what existing scripts mean.
    const int32_t result = answer(entry_number, fault_number, time, record_valid);
    // Each text draws its own length byte, so the three can differ in length and termination. They
    // are filled whatever the result says.
    for (char* buffer : {module_text, code_text, information_text})
      fill_text(buffer, text_length);
    return result;
  }
  int32_t read_measured_values(uint16_t, uint16_t, uint16_t, int32_t* number, dt_kuv_measured_value* value,
                               int32_t* valid) override {
    return answer(number, value, valid);
  }
  int32_t device_service_20() override { return answer(); }
  int32_t execute_reset(int32_t, int32_t* done) override { return answer(done); }
  int32_t device_service_22(int32_t) override { return answer(); }
  int32_t device_service_23(uint16_t, int32_t, int32_t, int32_t) override { return answer(); }
  int32_t server_request_24() override { return answer(); }
  int32_t server_request_25(int32_t) override { return answer(); }
  // The call carries no length, so the caller's buffer must hold rpc_server_state_length
  // characters; a long text fills it to the last one.
  int32_t get_server_state_text(char* buffer) override { return text(buffer, rpc_server_state_length); }
  int32_t read_status_block(uint32_t* states) override { return answer(states); }
  int32_t get_status_item_text(uint16_t, char* buffer, uint16_t length) override { return text(buffer, length); }
  int32_t get_value_by_kind(uint16_t, uint16_t, int32_t* value) override { return answer(value); }
  int32_t read_relay_states(uint32_t* states) override { return answer(states); }
  int32_t device_service_31(int32_t, int32_t, int32_t) override { return answer(); }
  // Uses no byte and leaves the record untouched, so the next call goes on at the same position.
  int32_t device_service_32(uint16_t, uint8_t*) override { return rpc_result::refused; } // record of unknown size
  int32_t device_service_33(uint16_t, char* buffer, uint16_t length) override { return text(buffer, length); }
  int32_t device_service_34(uint16_t, int32_t) override { return answer(); }
  int32_t device_service_35(uint16_t, int32_t, char* buffer, uint16_t length) override { return text(buffer, length); }
  int32_t device_service_36(uint16_t, uint16_t) override { return answer(); }
  int32_t device_service_37() override { return answer(); }
  int32_t device_service_38() override { return answer(); }
  int32_t device_service_39() override { return answer(); }
  int32_t device_service_40(uint16_t, int32_t) override { return answer(); }
  int32_t device_service_41(uint16_t, int32_t) override { return answer(); }
  int32_t device_service_42(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { return answer(); }
  int32_t device_service_43(int32_t, int32_t) override { return answer(); }
  int32_t get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    return answer(device_type, language, ss, major, minor, bugfix, second_ss, second_major, second_minor,
                  second_bugfix);
  }
  int32_t device_service_45() override { return answer(); }
  int32_t send_session_command(uint16_t, uint16_t) override { return answer(); }
  int32_t device_service_47(int32_t, uint16_t, uint16_t* c) override { return answer(c); }
  int32_t device_service_48(void*) override { return rpc_result::refused; } // record of unknown size
  int32_t device_service_49(void*) override { return rpc_result::refused; }
  int32_t request_restart(int32_t) override { return answer(); }
  int32_t get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                            uint16_t* word4) override {
    return answer(type, word1, word2, word3, word4);
  }
  int32_t begin_transfer(int32_t, int32_t* ok) override { return answer(ok); }
  int32_t finish_transfer(int32_t, int32_t, int32_t* ok) override { return answer(ok); }
  int32_t upload_values(int32_t, uint16_t, uint16_t count, const dt_kuv_upload_item*, int32_t* values,
                        int32_t* result) override {
    // The result value is drawn ahead of the values, although it follows them in the parameter
    // list.
    const int32_t code = answer(result);
    // Writes count entries whatever the result says, so values needs room for them all. With count
    // 3 and six bytes left, the first entry is whole, the second has two bytes from the script and
    // two zeros, and the third is 0.
    for (uint16_t i = 0; values && i < count; ++i)
      take(&values[i]);
    return code;
  }
  int32_t download_values(int32_t, uint16_t, uint16_t, const dt_kuv_download_item*, int32_t* result) override {
    return answer(result);
  }
  int32_t load_default_parameters(int32_t, uint16_t, int32_t* ok) override { return answer(ok); }
  int32_t get_language_version(int32_t, int32_t* language, int32_t* answered) override {
    return answer(language, answered);
  }
  int32_t get_parameter_version(uint16_t* first, uint16_t* second) override { return answer(first, second); }
  int32_t get_software_type(int32_t* type) override { return answer(type); }
  int32_t read_info_block(uint32_t* states) override { return answer(states); }
  int32_t get_info_text(uint16_t, char* buffer, uint16_t length) override { return text(buffer, length); }
  int32_t get_disturbance_record_count(uint16_t* count) override { return answer(count); }
  int32_t get_disturbance_record(uint16_t, dt_kuv_clock* clock, int32_t* value, char* name,
                                 uint16_t length) override {
    // clock and value come before the name's length byte, as in read_event.
    const int32_t result = answer(clock, value);
    fill_text(name, length);
    return result;
  }
  int32_t trigger_disturbance_recorder() override { return answer(); }
  int32_t delete_disturbance_record(const char*) override { return answer(); }
  int32_t get_disturbance_recorder_status(char* buffer) override { return text(buffer, rpc_dist_status_length); }

private:
  // Mostly done; one byte in eight names another result a device client may give.
  int32_t result() {
    if (used_up())
      return rpc_result::refused;
    const std::uint8_t byte = m_data[m_at++];
    static constexpr int32_t others[] = {rpc_result::no_answer, rpc_result::nothing_read, rpc_result::refused,
                                         rpc_result::null_argument, rpc_result::busy, -1, 2, 0x7FFFFFFF};
    // Bytes 0x00 to 0xDF mean done. From 0xE0 up the low three bits pick the entry: 0xE0 gives
    // no_answer, 0xE5 gives -1, and 0xE8 starts again at no_answer.
    return byte < 0xE0 ? rpc_result::done : others[byte & 7];
  }

  // Fills one value from the next sizeof(T) bytes in the host's byte order. T must be trivially
  // copyable, as its bytes are overwritten directly. A null out uses no bytes, so the following
  // values move forward in the script.
  template <typename T>
  void take(T* out) {
    if (!out)
      return;
    // Zeroed first, so a value cut off by the end of the script is padded with zeros, and one past
    // the end is all zero rather than left as the caller had it.
    unsigned char bytes[sizeof(T)] = {};
    // The inner min keeps the unsigned subtraction from wrapping should the position ever pass the
    // end.
    const std::size_t count = std::min(sizeof(T), m_size - std::min(m_at, m_size));
    std::memcpy(bytes, m_data + m_at, count);
    m_at += count;
    std::memcpy(static_cast<void*>(out), bytes, sizeof(T));
  }

  void fill_text(char* buffer, std::size_t length) {
    // Unlike take, this leaves the buffer as it was once the bytes are used up, so a caller may
    // find its own earlier content there.
    if (!buffer || length == 0 || used_up())
      return;
    const std::size_t wanted = m_data[m_at++];
    // The check above leaves at least the length byte, so m_size - m_at cannot wrap here. With
    // length 32 and a length byte of 200, 32 bytes are copied and the other 168 stay in the script
    // for later calls.
    const std::size_t count = std::min({wanted, length, m_size - m_at});
    std::memcpy(buffer, m_data + m_at, count);
    m_at += count;
    // A shorter text is terminated: length byte 5 in a buffer of 32 puts the zero at index 5.
    if (count < length)
      buffer[count] = '\0';
  }

  template <typename... Out>
  int32_t answer(Out*... out) {
    // Drawn before the values, which then follow from left to right. They are written for a
    // failure code too, so a reader that ignores the code sees script data.
    const int32_t code = result();
    (take(out), ...);
    return code;
  }

  int32_t text(char* buffer, std::size_t length) {
    const int32_t code = result();
    fill_text(buffer, length);
    return code;
  }

  // Not owned.
  const std::uint8_t* m_data;
  std::size_t m_size;
  // Moves only forward and is shared by result, take and fill_text.
  std::size_t m_at = 0;
};
