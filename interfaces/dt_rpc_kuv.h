#pragma once
// dt_rpc_kuv: the device client through which the programs talk to one relay. The order of
// the operations is the calling contract between the modules that implement the client
// (online and offline communication libraries) and those that call it; never reorder.
//
// Every operation returns a code of rpc_result and gives its values back through pointer
// arguments. Codes, set numbers, element indexes, kinds, counts and text lengths are 16-bit
// values. Texts are copied into the caller's buffer of the given length; a text of that
// length or longer is not terminated, so callers pass a buffer one larger than they use.
// Set 0 is the system parameter set, sets 1 to 4 the protection parameter sets. No
// exception ever leaves an operation.

#include <cstddef>
#include <cstdint>

namespace rpc_result {
inline constexpr int32_t done = 0;
inline constexpr int32_t no_answer = 1;     // the device does not answer (online only)
inline constexpr int32_t nothing_read = 3;  // get_value_by_kind found nothing
inline constexpr int32_t refused = 5;       // unknown kind, or the device service failed
inline constexpr int32_t null_argument = 6; // a required pointer argument is null
inline constexpr int32_t busy = 7;          // the device (or the offline library) is busy
} // namespace rpc_result

// The session states of get_edit_state, as the user asking sees them.
namespace rpc_edit_state {
inline constexpr int32_t none = 0;       // no session is open
inline constexpr int32_t transfer = 1;   // the user's transfer session
inline constexpr int32_t editing = 2;    // the user's edit session
inline constexpr int32_t other_user = 3; // another user's session
inline constexpr int32_t plausible = 4;  // loaded and checked plausible
} // namespace rpc_edit_state

// finish_edit and finish_transfer keep the values with this save argument and discard them
// with any other.
inline constexpr int32_t rpc_save = 1;

// The session command (first code of send_session_command) that the plug-in sends, with its
// user code, after an edit session has been discarded.
inline constexpr uint16_t rpc_session_discarded = 2;

// The result of upload_values and download_values.
namespace rpc_transfer_result {
inline constexpr int32_t done = 0;
inline constexpr int32_t failed = -1; // at the first item that failed
} // namespace rpc_transfer_result

// The recorders of get_event_count, read_event and read_measured_values.
namespace rpc_recorder {
inline constexpr uint16_t events = 1;
inline constexpr uint16_t faults = 2;
} // namespace rpc_recorder

// How get_measured_value and get_measured_value_text give a value.
namespace rpc_display_mode {
inline constexpr int32_t relative = 1; // in percent of its rated value
inline constexpr int32_t absolute = 2; // in its unit
} // namespace rpc_display_mode

// The values of get_value_by_kind.
namespace rpc_value_kind {
inline constexpr uint16_t relay_states = 1;
inline constexpr uint16_t rating = 2;
} // namespace rpc_value_kind

// The kinds of request_restart.
namespace rpc_restart {
inline constexpr int32_t device = 1;            // the relay restarts
inline constexpr int32_t panel = 2;             // only its panel restarts: the relay stops a while
inline constexpr int32_t device_after_stop = 3; // the relay stops a while, then restarts
} // namespace rpc_restart

// get_server_state_text copies at most this many characters.
inline constexpr size_t rpc_server_state_length = 16;

// The disturbance recorder's names and texts. A record is named by its file: 8 name and 3
// extension characters, blank-padded, without a point ("REC00001DSB"), as
// get_disturbance_record gives it; delete_disturbance_record takes "NAME.EXT", terminated,
// and reads at most rpc_dist_file_name_length + 1 bytes of it (a longer name is refused).
// get_disturbance_recorder_status copies at most rpc_dist_status_length characters.
inline constexpr size_t rpc_dist_record_name_length = 11;
inline constexpr size_t rpc_dist_file_name_length = 12;
inline constexpr size_t rpc_dist_status_length = 16;

#pragma pack(push, 1)

// get_version: five words.
struct dt_kuv_version {
  uint16_t words[5];
};
static_assert(sizeof(dt_kuv_version) == 10);

// A measured value: displayed value = value / scale; scale 0 means there is no value.
struct dt_kuv_measured_value {
  int32_t value;
  uint16_t scale;
};
static_assert(sizeof(dt_kuv_measured_value) == 6);

// A record time stamp: milliseconds since midnight and days since 1 January 1980.
struct dt_kuv_time_stamp {
  int32_t milliseconds;
  uint16_t days;
};
static_assert(sizeof(dt_kuv_time_stamp) == 6);

// The device clock.
struct dt_kuv_clock {
  uint16_t milliseconds;
  uint8_t second;
  uint8_t minute;
  uint8_t hour;
  uint8_t reserved;
  uint8_t day;
  uint8_t month;
  int16_t year;
};
static_assert(sizeof(dt_kuv_clock) == 10);

#pragma pack(pop)

// One value to read in upload_values.
struct dt_kuv_upload_item {
  uint16_t code;
  uint16_t element;
};
static_assert(sizeof(dt_kuv_upload_item) == 4);

// One value to write in download_values.
struct dt_kuv_download_item {
  uint16_t code;
  uint16_t element;
  int32_t value;
};
static_assert(sizeof(dt_kuv_download_item) == 8);

// Root of the device clients.
class dt_rpc_client {
public:
  /// 0: fills the version record. A result of 1 means no device answers.
  virtual int32_t get_version(dt_kuv_version* version) = 0;

  /// 1: the library that created the client deletes it; callers only borrow it.
  virtual ~dt_rpc_client() = default;
};

class dt_rpc_kuv : public dt_rpc_client {
public:
  /// 2: a measured value in a display mode of rpc_display_mode.
  virtual int32_t get_measured_value(int32_t index, int32_t display_mode, dt_kuv_measured_value* value) = 0;
  /// 3: the name of a measured value.
  virtual int32_t get_measured_name_text(int32_t index, char* buffer, uint16_t length) = 0;
  /// 4: the text shown behind a measured value.
  virtual int32_t get_measured_value_text(int32_t index, int32_t display_mode, char* buffer, uint16_t length) = 0;
  /// 5: the description of a parameter: valid (1 when it exists on this device and is in
  /// use), type 1..36, raw value, minimum, maximum, factor. For types other than 3 and 4 the
  /// value, minimum and maximum are 16-bit quantities.
  virtual int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                                      int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) = 0;
  /// 6: the text of a raw value; selector is the bit number of a bit field or the list of type 23.
  virtual int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                            uint16_t length) = 0;
  /// 7: the name of a parameter.
  virtual int32_t get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) = 0;
  /// 8: the unit of a parameter.
  virtual int32_t get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) = 0;
  /// 9: opens the user's edit session for protection set 1..4; ok 1 when open.
  virtual int32_t begin_edit(uint16_t set, int32_t user, int32_t* ok) = 0;
  /// 10: writes a value in the edit session; written 1 when stored, corrected 1 when the
  /// stored value differs from the one asked.
  virtual int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                                  int32_t* corrected) = 0;
  /// 11: ends the edit session; save rpc_save saves, anything else discards. ok 1 when ended.
  virtual int32_t finish_edit(int32_t save, int32_t user, int32_t* ok) = 0;
  /// 12: makes a protection set the active one.
  virtual int32_t switch_active_set(uint16_t set, int32_t user, int32_t* ok) = 0;
  /// 13: the session state for the user (rpc_edit_state).
  virtual int32_t get_edit_state(int32_t user, int32_t* state) = 0;
  /// 14: whether a code is known, its flags and its number of elements.
  virtual int32_t get_parameter_usage(int32_t code, int32_t* known, int32_t* flags, uint16_t* elements,
                                      int32_t unused) = 0;
  /// 15: sets the device clock; the record comes by value as three words
  /// (interfaces/dt_kuv_clock_words.h).
  virtual int32_t device_service_15(int32_t a, int32_t b, int32_t c) = 0;
  /// 16: reads the device clock.
  virtual int32_t get_date_time(dt_kuv_clock* clock) = 0;
  /// 17: the last record number and the record count of a recorder (kind: rpc_recorder).
  virtual int32_t get_event_count(uint16_t kind, uint16_t* last_record, uint16_t* record_count) = 0;
  /// 18: one recorder entry.
  virtual int32_t read_event(uint16_t kind, uint16_t record, uint16_t* entry_number, uint16_t* fault_number,
                             dt_kuv_time_stamp* time, char* module_text, char* code_text, char* information_text,
                             uint16_t text_length, int32_t* record_valid) = 0;
  /// 19: a measured value of a record (kind rpc_recorder::faults: of a fault record).
  virtual int32_t read_measured_values(uint16_t kind, uint16_t group, uint16_t index, int32_t* number,
                                       dt_kuv_measured_value* value, int32_t* valid) = 0;
  /// 20: a device service.
  virtual int32_t device_service_20() = 0;
  /// 21: runs a reset function of the device; done 1 when the device confirms it.
  virtual int32_t execute_reset(int32_t function, int32_t* done) = 0;
  /// 22, 23: device services.
  virtual int32_t device_service_22(int32_t a) = 0;
  virtual int32_t device_service_23(uint16_t a, int32_t b, int32_t c, int32_t d) = 0;
  /// 24, 25: requests to the relay's server.
  virtual int32_t server_request_24() = 0;
  virtual int32_t server_request_25(int32_t a) = 0;
  /// 26: the server state as a text of at most rpc_server_state_length characters.
  virtual int32_t get_server_state_text(char* buffer) = 0;
  /// 27: the digital input states (bit i: input i + 1).
  virtual int32_t read_status_block(uint32_t* states) = 0;
  /// 28: the name of digital input `index` (from 1).
  virtual int32_t get_status_item_text(uint16_t index, char* buffer, uint16_t length) = 0;
  /// 29: a value by source and kind (rpc_value_kind); rpc_result::nothing_read when nothing was read.
  virtual int32_t get_value_by_kind(uint16_t source, uint16_t kind, int32_t* value) = 0;
  /// 30: the output relay states (bit i: relay i).
  virtual int32_t read_relay_states(uint32_t* states) = 0;
  /// 31 to 43: device services.
  virtual int32_t device_service_31(int32_t a, int32_t b, int32_t c) = 0;
  virtual int32_t device_service_32(uint16_t a, uint8_t* record) = 0;
  virtual int32_t device_service_33(uint16_t a, char* buffer, uint16_t length) = 0;
  virtual int32_t device_service_34(uint16_t a, int32_t b) = 0;
  virtual int32_t device_service_35(uint16_t a, int32_t b, char* buffer, uint16_t length) = 0;
  virtual int32_t device_service_36(uint16_t a, uint16_t b) = 0;
  virtual int32_t device_service_37() = 0;
  virtual int32_t device_service_38() = 0;
  virtual int32_t device_service_39() = 0;
  virtual int32_t device_service_40(uint16_t code, int32_t b) = 0;
  virtual int32_t device_service_41(uint16_t a, int32_t b) = 0;
  virtual int32_t device_service_42(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g) = 0;
  virtual int32_t device_service_43(int32_t a, int32_t b) = 0;
  /// 44: device type (1 F1, 2 F3, 3 F5, 4 L, 5 DS, 6 T), language number, software version
  /// ss, major, minor, bugfix, then a second group of four version words.
  virtual int32_t get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major,
                                  uint16_t* minor, uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major,
                                  uint16_t* second_minor, uint16_t* second_bugfix) = 0;
  /// 45: a device service.
  virtual int32_t device_service_45() = 0;
  /// 46: passes a session command to the device.
  virtual int32_t send_session_command(uint16_t first, uint16_t second) = 0;
  /// 47 to 49: device services.
  virtual int32_t device_service_47(int32_t a, uint16_t b, uint16_t* c) = 0;
  virtual int32_t device_service_48(void* record) = 0;
  virtual int32_t device_service_49(void* record) = 0;
  /// 50: asks the device to restart (kind: rpc_restart).
  virtual int32_t request_restart(int32_t kind) = 0;
  /// 51: the hardware type word and four hardware words.
  virtual int32_t get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                                    uint16_t* word4) = 0;
  /// 52: opens the user's transfer session; ok 1 when open.
  virtual int32_t begin_transfer(int32_t user, int32_t* ok) = 0;
  /// 53: ends the transfer session; save rpc_save keeps the transferred values, else restores.
  virtual int32_t finish_transfer(int32_t save, int32_t user, int32_t* ok) = 0;
  /// 54: upload_values after the argument checks: rpc_result::null_argument when items,
  /// values or result is null, done (result done) when count is 0.
  virtual int32_t upload_values_checked(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                                        int32_t* values, int32_t* result) {
    if (!items || !values || !result)
      return rpc_result::null_argument;
    if (count == 0) {
      *result = rpc_transfer_result::done;
      return rpc_result::done;
    }
    return upload_values(user, set, count, items, values, result);
  }
  /// 55: download_values after the argument checks: rpc_result::null_argument when items or
  /// result is null, done (result done) when count is 0.
  virtual int32_t download_values_checked(int32_t user, uint16_t set, uint16_t count,
                                          const dt_kuv_download_item* items, int32_t* result) {
    if (!items || !result)
      return rpc_result::null_argument;
    if (count == 0) {
      *result = rpc_transfer_result::done;
      return rpc_result::done;
    }
    return download_values(user, set, count, items, result);
  }
  /// 56: reads count values of a set in the transfer session; result rpc_transfer_result.
  virtual int32_t upload_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                                int32_t* values, int32_t* result) = 0;
  /// 57: writes count values into a set in the transfer session; result rpc_transfer_result.
  virtual int32_t download_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_download_item* items,
                                  int32_t* result) = 0;
  /// 58: fills the working copy of set 0..4 with its defaults in the user's edit session.
  virtual int32_t load_default_parameters(int32_t user, uint16_t set, int32_t* ok) = 0;
  /// 59: the language number of the device's texts; answer 1.
  virtual int32_t get_language_version(int32_t request, int32_t* language, int32_t* answer) = 0;
  /// 60: the parameter version words.
  virtual int32_t get_parameter_version(uint16_t* first, uint16_t* second) = 0;
  /// 61: the software type (1, 2 or 3).
  virtual int32_t get_software_type(int32_t* type) = 0;
  /// 62: the logic function output states (bit n: function n + 1).
  virtual int32_t read_info_block(uint32_t* states) = 0;
  /// 63: the name of logic function `number` (1..32).
  virtual int32_t get_info_text(uint16_t number, char* buffer, uint16_t length) = 0;

  // The disturbance recorder, added after the operations above. A client whose device has
  // none keeps these and refuses them.

  /// 64: the number of disturbance records the device holds.
  virtual int32_t get_disturbance_record_count(uint16_t* /*count*/) { return rpc_result::refused; }
  /// 65: disturbance record `index` (0 .. count - 1): when it was triggered, its value (the
  /// size of its file, 0 while it is being recorded) and its name; an index past the last
  /// record is refused.
  virtual int32_t get_disturbance_record(uint16_t /*index*/, dt_kuv_clock* /*clock*/, int32_t* /*value*/,
                                         char* /*name*/, uint16_t /*length*/) {
    return rpc_result::refused;
  }
  /// 66: starts a recording.
  virtual int32_t trigger_disturbance_recorder() { return rpc_result::refused; }
  /// 67: deletes the record with the file name "NAME.EXT"; a name the device holds no record
  /// by is refused.
  virtual int32_t delete_disturbance_record(const char* /*file_name*/) { return rpc_result::refused; }
  /// 68: the recorder's status as a text of at most rpc_dist_status_length characters.
  virtual int32_t get_disturbance_recorder_status(char* /*buffer*/) { return rpc_result::refused; }
};
