#pragma once
// An editor for the interlocking dialogs: it hands out the codes of its drawing (keeping the
// caller's header words) and the display names it was given, and counts the calls.

#include "devicelib/core/ilock_host.h"

#include <map>

namespace devicelib::testing {

class FakeIlockHost : public IlockHost {
public:
  void get_interlocking_data(pentrix::dt_binfile_logic& matrix) override {
    ++fetches;
    for (int b = 0; b < pentrix::switchgear_blocks; ++b) {
      const std::uint16_t header = matrix.blocks[b].header;
      matrix.blocks[b] = drawing.blocks[b];
      matrix.blocks[b].header = header;
    }
  }
  std::string select_swg_no(int n) override {
    const auto found = names.find(n);
    return found == names.end() ? std::string() : found->second;
  }

  pentrix::dt_binfile_logic drawing{};
  std::map<int, std::string> names;
  int fetches = 0;
};

} // namespace devicelib::testing
