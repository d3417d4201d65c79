#pragma once
// The editor as the interlocking dialogs reach it: the library's callbacks.

#include "devicelib/core/ilock_host.h"
#include "devicelib/core/library_state.h"

namespace devicelib {

class LibraryIlockHost final : public IlockHost {
public:
  void get_interlocking_data(pentrix::dt_binfile_logic& matrix) override {
    library().host.HostGetInterlockingData(&matrix);
  }
  std::string select_swg_no(int n) override {
    std::string name;
    library().host.HostSelectSwgNo(n, &name);
    return name;
  }
};

} // namespace devicelib
