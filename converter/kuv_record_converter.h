#pragma once
// The record converter of KUV disturbance records: reads a record's blocks through the viewer's
// block reader and delivers header texts, analog channels with their samples and the digital
// tracks through the recorder callback. Keeps nothing after the call.

#include "interfaces/c_recorder_callback.h"
#include "interfaces/c_sample_blocks.h"

#include <cstdint>

namespace kuv_converter {

// The entry point the viewer calls, exported as "_READ_DATA_FOR_OMBREL@8": 1 when the record
// was delivered, 0 when not (a missing, short or malformed block, a channel the viewer refused).
int32_t read_data_for_ombrel(CRecorderCallback* recorder, viewer::dt_block_reader* reader);
// The same, the samples handed over as the record's counts, column by column through blocks
// (exported as READ_DATA_WITH_BLOCKS); the memory they need is asked for first.
int32_t read_data_with_blocks(CRecorderCallback* recorder, CSampleBlocks* blocks, viewer::dt_block_reader* reader);

// The colour of an analog channel from its name and position.
int32_t channel_colour(const char* name, int position);

} // namespace kuv_converter
