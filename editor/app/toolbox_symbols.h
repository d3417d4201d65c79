#pragma once
// The symbols of the editor's toolbox pages, authored here: the five switchgear kinds (circuit
// breaker, disconnector, earthing switch, load-break switch, withdrawable circuit breaker),
// each a group with its label (a text named "SWG", the switchgear's display name as
// caption) and its insertion point (a line captioned "INSERT_POINT"), and the plain
// elements of a single-line diagram. The build writes them as the toolbox's page files
// (pentrix_toolbox_pages).

#include "editor/draw/serializer.h"
#include "editor/draw/shape.h"

#include <string>
#include <vector>

namespace pentrix {

struct AuthoredPage {
  std::string file;
  draw::ToolboxPage page;
};

std::vector<AuthoredPage> authored_toolbox_pages();

} // namespace pentrix
