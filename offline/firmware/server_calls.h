#pragma once
// The relay server calls of the firmware's environment, by the number its refusal box shows
// (fw_env_offline::refuse). Offline every one of them is refused; on a relay its server
// answers them. Calls named after a device service are the one call that service makes.

namespace fw::server_call {

inline constexpr int measured_value = 76;
inline constexpr int measured_name_text = 81;
inline constexpr int measured_value_text = 87;
inline constexpr int switch_active_set = 179;
inline constexpr int status_block = 203;
inline constexpr int status_item_text = 209;
inline constexpr int relay_states = 215;
inline constexpr int event_count = 221;
inline constexpr int fault_count = 226;
inline constexpr int event_record = 232;
inline constexpr int record_module_text = 238;
inline constexpr int record_code_text = 244;
inline constexpr int record_information_text = 250;
inline constexpr int fault_record = 257;
inline constexpr int fault_record_values = 262;
inline constexpr int device_service_32 = 268;
inline constexpr int device_service_33 = 274;
inline constexpr int device_service_34 = 281;
inline constexpr int device_service_35 = 286;
inline constexpr int device_service_45 = 291;
inline constexpr int device_service_36 = 303;
inline constexpr int device_service_37 = 308;
inline constexpr int device_service_38 = 314;
inline constexpr int device_service_39 = 329;
inline constexpr int device_service_47 = 334;
inline constexpr int device_service_48 = 339;
inline constexpr int device_service_49 = 345;
// device_service_40 calls one of three, by the range of its parameter code.
inline constexpr int device_service_40_middle_codes = 351;
inline constexpr int device_service_40_low_codes = 357;
inline constexpr int device_service_40_high_codes = 362;
// device_service_20 calls three in a row.
inline constexpr int device_service_20_first = 367;
inline constexpr int device_service_20_second = 372;
inline constexpr int device_service_20_third = 377;
inline constexpr int device_service_41 = 382;
inline constexpr int device_service_42 = 387;
inline constexpr int device_service_43 = 392;
inline constexpr int execute_reset = 397;
inline constexpr int device_service_22 = 402;
inline constexpr int device_service_23 = 408;
inline constexpr int server_request_24 = 415;
inline constexpr int server_request_25 = 421;
inline constexpr int server_state = 427;
inline constexpr int display_text = 434;
inline constexpr int wait = 439;
inline constexpr int stop = 444;
inline constexpr int debug_mode_query = 449;
inline constexpr int language_request = 482;

} // namespace fw::server_call
