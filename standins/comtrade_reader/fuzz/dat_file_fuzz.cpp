// libFuzzer target: the fuzzer's bytes are a shape header (dat_shape.h) and a COMTRADE data
// file. The data file is written to a file of its own and the whole record read as the viewer
// has the reader library read it: the configuration of that shape (generated), the data file
// opened by its path, its samples value by value or in columns (dat_shape.h). A crash, a sanitizer report, a broken promise (trap) or a time-out is a
// finding.

#include "binfile/dt_file_object_memory.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "standins/comtrade_reader/comtrade_reader.h"
#include "standins/comtrade_reader/fuzz/dat_shape.h"
#include "tools/recordgen/comtrade_generator.h"
#include "viewer/core/c_comtrade_cfg_file.h"
#include "viewer/core/c_recorder.h"

#include <span>
#include <string>

namespace {

using zov::fuzz::require;

recordgen::comtrade_spec shape_of(const std::uint8_t* data) {
  recordgen::comtrade_spec spec;
  spec.binary = data[0] & 1;
  spec.analog = data[1];
  spec.digital = data[2];
  spec.samples = data[3] + 1;
  spec.trigger = 0;
  return spec;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (zov::fuzz::quiet_ui(), zov::fuzz::numbered_texts(), true);
  (void)quiet;
  if (size < comtrade_fuzz::shape_size)
    return 0;
  const recordgen::comtrade_spec spec = shape_of(data);
  const std::string data_path =
      zov::fuzz::store_input(data + comtrade_fuzz::shape_size, size - comtrade_fuzz::shape_size);
  require(!data_path.empty());
  const std::string cfg_text = recordgen::comtrade_files(spec).cfg;
  dt_file_object_memory cfg_stream(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(cfg_text.data()), cfg_text.size()));
  viewer::CComtradeCfgFile cfg;
  require(cfg.Attach(&cfg_stream) == 0);
  cfg.SetText(data_path.c_str());
  viewer::CRecorder model;
  const int32_t read = comtrade_fuzz::in_columns(data) ? comtrade_reader::read_data_with_blocks(&model, &model, &cfg)
                                                       : comtrade_reader::read_data_for_ombrel(&model, &cfg);
  cfg.Detach();
  if (read == 1) {
    require(model.AnalogChannels().size() == static_cast<size_t>(spec.analog));
    require(model.DigitalChannels().size() == static_cast<size_t>(spec.digital));
    for (const viewer::CChannel* channel : model.AllChannels())
      require(channel == model.AllChannels().front() || channel->GetCount() == spec.samples);
  }
  return 0;
}
