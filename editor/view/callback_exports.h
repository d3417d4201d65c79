#pragma once
// The editor's seven callbacks for the device library, acting on a view and its model: the
// device type, the interlocking matrix gathered from the drawing, the switchgear list, saving
// interlocking and configuration into the symbols, and selecting a switchgear by name or by
// number. The editor hands their table, bound to its view, to the library when it initialises
// it (editor/app/device_library.cpp); the library holds that binding.

#include "interfaces/device_library.h"

#include <string>
#include <vector>

namespace pentrix {

class CZOV_PlonderView;

// The table of the seven callbacks acting on view, ended by an entry without a name. Without
// a view, or once the view is gone, they answer as for no drawing (0, nothing selected or
// saved, an empty caption).
devicelib::HostExports editor_callbacks(CZOV_PlonderView* view);

namespace callbacks {
int GET_DEVICE_TYP(CZOV_PlonderView* view);
void GET_INTERLOCKING_DATA(CZOV_PlonderView* view, dt_binfile_logic* buffer);
int GET_SWG_DATA(CZOV_PlonderView* view);
void SAVE_INTERLOCKING_DATA(CZOV_PlonderView* view, const std::vector<std::string>* composite_names);
void SAVE_SWG_CONFIG_DATA(CZOV_PlonderView* view, const std::vector<swg_config>* configs,
                          const std::vector<std::string>* composite_names);
void SELECT_SWG(CZOV_PlonderView* view, std::string composite_name);
void SELECT_SWG_NO(CZOV_PlonderView* view, int n, std::string* caption);
} // namespace callbacks

} // namespace pentrix
