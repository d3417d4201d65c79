#pragma once
// The data lengths of the blocks of a KUV disturbance record, shared by the converter that
// reads records and the generator that writes them. All integers little-endian.

namespace kuv_record {

inline constexpr int header_length = 100;          // (0, 0)
inline constexpr int time_length = 14;             // (5, 1)
inline constexpr int factors_length = 48;          // (5, 2)
inline constexpr int analog_summary_length = 16;   // (5, 3)
inline constexpr int description_length = 88;      // (5, 4), one per channel
inline constexpr int digital_summary_length = 6;   // (5, 6)
inline constexpr int definition_length = 40;       // (5, 7), one per track definition
inline constexpr int state_text_length = 36;       // (5, 8), one per state text
inline constexpr int event_length = 12;            // (5, 9), one per event
inline constexpr int text_field = 32;              // names and state texts of the digital blocks

} // namespace kuv_record
