#pragma once
// Loading a record into the chart model: the one place the program hands a file to a
// converter. For now every file goes to the disturbance-record converter DR_KUV_V001 found in
// the program's folder.

#include <string>

namespace viewer {

class CRecorder;

/// Resets the model, loads path into it and completes the load (window, alignment,
/// summaries); a failed load leaves the model empty. True when the record was loaded.
bool load_record(const std::string& path, CRecorder& recorder);

} // namespace viewer
