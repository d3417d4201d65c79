#pragma once
// The digital part of a KUV record: time-stamped events against track definitions (a bit mask
// of binary signals, or a value), replayed into one binary track per signal bit and one event
// track per value definition, placed on the samples of the analog time base; and the record
// time as header text 3 and, to the millisecond, as header text 7.

#include "interfaces/c_recorder_callback.h"

#include <cstdint>
#include <string>

namespace kuv_converter {

// The analog summary the tracks are placed on.
struct time_base {
  uint32_t interval_ns = 0;
  int32_t samples = 0;
  int32_t trigger = 0;
  // The samples the analog channels name that no sample rows hold, or -1 when the sample
  // block holds every channel's samples (the tracks' samples count against the same limit,
  // max_samples_without_block, when it does not).
  int64_t unheld = 0;
};

// Reads, converts and delivers the digital tracks; false when the record's digital blocks are
// malformed. Shows the viewer's text "The file contains incorrect digital tracks data" when events name
// definitions the record does not have.
bool deliver_digital_tracks(CRecorderCallback& recorder, viewer::dt_block_reader& reader, const time_base& base);

// "dd.mm.yyyy  h:mm.ss" of a time of day and a day counted from 1 January 1980.
std::string record_time_text(uint32_t ms_of_day, uint16_t days);

// The trigger's instant to the millisecond, as header text 7 carries it ("TRIGGER-TIME :",
// blanks, "dd/mm/yyyy", blanks, "hh:mm:ss.mmm"): header text 3 keeps whole seconds only.
std::string trigger_time_text(uint32_t ms_of_day, uint16_t days);

// The colour of the tracks of a definition number.
int32_t definition_colour(uint32_t definition);

} // namespace kuv_converter
