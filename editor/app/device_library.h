#pragma once
// The editor's side of the device library, which it meets through interfaces/device_library.h:
// the library's one object, and the commands that open the library's windows: the status view (32848), the
// read-only sheet (32830) and the panel view (32835).

#include "interfaces/device_library.h"

namespace pentrix {

class CExtDataModel;
class CMainFrame;
class CZOV_PlonderView;

// The device library's object for the editor's run (devicelib::device_library_object).
devicelib::CDeviceLibraryInterface& device_library();

// Initialises library with the editor's callbacks bound to the frame's view (the library holds
// that binding), and installs the view's calls into the library and the frame's hooks of the
// three commands.
void install_device_library(CMainFrame& frame, devicelib::CDeviceLibraryInterface& library);

// The status view command: hides the status view when it is shown or the drawing is not open
// for design, else shows it with the drawing's switchgear list.
void toggle_status_view(CZOV_PlonderView& view, devicelib::CDeviceLibraryInterface& library);
// The read-only sheet; in design mode a shown status view is hidden for its length.
void show_read_only_sheet(CZOV_PlonderView& view, devicelib::CDeviceLibraryInterface& library);
// The panel view: labels in display colours and design mode off while it runs; afterwards
// design mode, colours and the modified flag are as they were.
void show_panel_view(CZOV_PlonderView& view, devicelib::CDeviceLibraryInterface& library);

} // namespace pentrix
