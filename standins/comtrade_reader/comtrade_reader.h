#pragma once
// The COMTRADE reader library DR_WUZ_V001: its entry point reads the configuration through the
// viewer's CComtradeFile, checks that the data file can be opened, creates the channels and
// fills them from the data file. 1 when every channel was delivered whole; 0 after telling
// the user why not (the viewer then empties its chart, so nothing is shown half).

#include "interfaces/c_comtrade_file.h"
#include "interfaces/c_sample_blocks.h"

namespace comtrade_reader {

int32_t read_data_for_ombrel(CRecorderCallback* recorder, CComtradeFile* file) noexcept;
// The same, the samples of a binary data file handed over column by column through blocks
// (exported as READ_DATA_WITH_BLOCKS); the memory they need is asked for first.
int32_t read_data_with_blocks(CRecorderCallback* recorder, CSampleBlocks* blocks, CComtradeFile* file) noexcept;

} // namespace comtrade_reader
