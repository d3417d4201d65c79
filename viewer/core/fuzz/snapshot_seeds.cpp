// Writes snapshots of the seed record as seeds of the snapshot reader's fuzz target: one with
// a group, a binary and an event row and a zoomed window, one of an empty display.
// Usage: <program> <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "viewer/core/fuzz/snapshot_seed_record.h"

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    viewer::CRecorder model;
    viewer::fuzz::make_seed_record(model, viewer::fuzz::seed_summary);
    const std::string empty = viewer::snapshot_bytes(model, "Monday, January 01, 2024");
    const auto& analog = model.AnalogChannels();
    analog[1]->SetFactor(3.0);
    model.Rows().push_back({{analog[1].get(), analog[3].get(), analog[0].get()}, nullptr, nullptr});
    model.Rows().push_back({{}, model.DigitalChannels()[0].get(), nullptr});
    model.Rows().push_back({{}, nullptr, model.LogicalChannels()[0].get()});
    model.SetWindow(5, 60);
    const std::string arranged = viewer::snapshot_bytes(model, "Monday, January 01, 2024");
    return zov::fuzz::write_file(folder + "empty.snp", empty) && zov::fuzz::write_file(folder + "arranged.snp", arranged);
  });
}
