#include "viewer/app/record_loader.h"

#include "binfile/dt_file_object_pc.h"
#include "interfaces/c_recorder_callback.h"
#include "platform/loader/library.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"

namespace viewer {
namespace {

bool convert(const std::string& path, CRecorder& recorder) {
  dt_file_object_pc file;
  if (file.set_path(path.c_str()) != 0)
    return false;
  dt_block_file_reader reader;
  if (reader.attach(&file) != 0)
    return false;
  zov::Library library;
  bool converted = false;
  if (library.load("DR_KUV_V001.DLL")) {
    if (const auto entry = library.get_proc_as<READ_DATA_FOR_OMBREL_fn>(READ_DATA_FOR_OMBREL_export))
      converted = entry(&recorder, &reader) == 1;
    library.free();
  }
  reader.detach();
  return converted;
}

} // namespace

bool load_record(const std::string& path, CRecorder& recorder) {
  recorder.Reset();
  recorder.Clear();
  recorder.SetHeaderText(0, path.c_str());
  recorder.SetRecordPath(path);
  if (!convert(path, recorder)) {
    recorder.Reset();
    recorder.Clear();
    return false;
  }
  recorder.InitWindow();
  recorder.FinishLoad();
  return true;
}

} // namespace viewer
