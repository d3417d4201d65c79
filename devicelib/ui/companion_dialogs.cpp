#include "devicelib/ui/companion_dialogs.h"

#include "devicelib/core/library_ilock_host.h"
#include "devicelib/ui/c_single_line_info_prop_sheet.h"

namespace devicelib {

bool run_interlocking_editor(const RowPairs&, QWidget*) { return false; }

void add_interlocking_page(CSingleLineInfoPropSheet&, const std::vector<std::string>&) {}

int run_panel_view(pentrix::CExtDataModel&, QWidget*) { return 2; }

} // namespace devicelib
