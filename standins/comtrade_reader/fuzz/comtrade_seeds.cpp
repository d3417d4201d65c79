// Writes the seeds of the COMTRADE fuzz targets: configuration files exported by the viewer and
// generated in the layouts of three editions (SEEDS_OF_CFG=1), or data files behind their
// shape header (SEEDS_OF_CFG=0, see dat_fuzz.cpp). Usage: <program> <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "standins/comtrade_reader/fuzz/dat_shape.h"
#include "tools/recordgen/comtrade_generator.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/comtrade_export.h"

#include <algorithm>
#include <string>

namespace {

// The export of a small record: two analog channels, one binary track.
viewer::comtrade_texts exported() {
  viewer::CRecorder model;
  model.SetHeaderText(2, "DEVICE : Feeder 1");
  for (int c = 0; c < 2; ++c) {
    model.AddAnalogChannel(c ? "UL1 [kV]" : "IL1", c ? "kV" : "A", "", 0, -1, 0, 250'000, 12, 3);
    for (int s = 0; s < 12; ++s)
      model.SetAnalogSample(c, s, (s - 6) * (c + 1) * 0.75);
  }
  model.AddBinaryTrack("Trip", "", 0, -1, 0, 250'000, 12, 3);
  for (int s = 0; s < 12; s += 2)
    model.SetBinaryState(0, s, 1);
  model.InitWindow();
  model.SetRecordDate("13.12.2000  13:05:07.125");
  return viewer::build_comtrade_export(model, {1, 1, 1});
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const viewer::comtrade_texts export_files = exported();
    bool written = true;
    int n = 0;
    for (const int revision : {1991, 1999, 2013})
      for (const int type : {0, 1, 2, 3}) { // ASCII, BINARY, BINARY32, FLOAT32
        recordgen::comtrade_spec spec;
        spec.samples = 16;
        spec.digital = 17;
        spec.revision = revision;
        spec.binary = type > 0;
        spec.binary_type = static_cast<recordgen::comtrade_binary>(std::max(type - 1, 0));
        const recordgen::comtrade_pair files = recordgen::comtrade_files(spec);
        const std::string name = folder + "generated" + std::to_string(n++);
        if (SEEDS_OF_CFG)
          written = zov::fuzz::write_file(name + ".cfg", files.cfg) && written;
        else
          written = zov::fuzz::write_file(name + ".bin", comtrade_fuzz::shape_header(spec) + files.dat) && written;
      }
    if (SEEDS_OF_CFG)
      return zov::fuzz::write_file(folder + "exported.cfg", export_files.cfg) && written;
    recordgen::comtrade_spec shape;
    shape.analog = 2;
    shape.digital = 1;
    shape.samples = 12;
    return zov::fuzz::write_file(folder + "exported.bin", comtrade_fuzz::shape_header(shape) + export_files.dat) &&
           written;
  });
}
