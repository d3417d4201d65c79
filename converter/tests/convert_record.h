#pragma once
// Converts a generated record into a chart model as the viewer does it, through the viewer's
// block reader on the record's bytes in memory: value by value through the recorder callback,
// or, as the viewer calls the library, with the samples handed over in columns.

#include "converter/kuv_record_converter.h"
#include "binfile/dt_file_object_memory.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"

namespace kuv_converter::test {

enum class delivery { values, columns };

// How convert hands the samples over (a test's parameter sets it for the tests it runs).
inline delivery& current_delivery() {
  static delivery chosen = delivery::values;
  return chosen;
}

inline int32_t convert(const std::vector<uint8_t>& record, viewer::CRecorder& model) {
  dt_file_object_memory file(record);
  viewer::dt_block_file_reader reader;
  if (reader.attach(&file) != 0)
    return -1;
  const int32_t result = current_delivery() == delivery::columns ? read_data_with_blocks(&model, &model, &reader)
                                                                   : read_data_for_ombrel(&model, &reader);
  reader.detach();
  return result;
}

inline int32_t convert(const recordgen::record_spec& spec, viewer::CRecorder& model) {
  return convert(recordgen::record_bytes(spec), model);
}

} // namespace kuv_converter::test
