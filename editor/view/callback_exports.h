#pragma once
// The editor's seven callbacks for the device library, acting on the view constructed last
// and its model: the device type, the interlocking matrix gathered from the drawing, the
// switchgear list, saving interlocking and configuration into the symbols, and selecting a
// switchgear by name or by number. The editor registers their table with the library at its
// start (editor/app/device_library.cpp).

#include "devicelib/core/host_binding.h"

#include <string>
#include <vector>

namespace pentrix {

class CZOV_PlonderView;

// The view the callbacks act on; every view makes itself the one when it is made, and a
// view that goes takes itself out.
void set_export_view(CZOV_PlonderView* view);
CZOV_PlonderView* export_view();

// The table of the seven callbacks, ended by an entry without a name.
const devicelib::HostExport* editor_callbacks();

namespace callbacks {
int GET_DEVICE_TYP();
void GET_INTERLOCKING_DATA(dt_binfile_logic* buffer);
int GET_SWG_DATA();
void SAVE_INTERLOCKING_DATA(const std::vector<std::string>* composite_names);
void SAVE_SWG_CONFIG_DATA(const std::vector<swg_config>* configs, const std::vector<std::string>* composite_names);
void SELECT_SWG(std::string composite_name);
void SELECT_SWG_NO(int n, std::string* caption);
} // namespace callbacks

} // namespace pentrix
