#pragma once
// The symbols of the editor's toolbox pages, authored here: the five switchgear kinds (circuit
// breaker, disconnector, earthing switch, load-break switch, withdrawable circuit breaker),
// each a group with its label (a text named "SWG", the switchgear's display name as
// caption) and its insertion point (a line captioned "INSERT_POINT"), and the plain
// elements of a single-line diagram. The build writes them as the toolbox's page files
// (pentrix_toolbox_pages), a folder for each language, with the page captions and symbol names
// of that language from the editor's language table.

#include "editor/draw/serializer.h"
#include "editor/draw/shape.h"

#include <string>
#include <vector>

namespace pentrix {

struct AuthoredPage {
  std::string file;
  draw::ToolboxPage page;
};

// The ids of the page captions and symbol names in data/language/Pentrix.tsv.
namespace toolbox_text {
inline constexpr unsigned switchgear_page = 64550;
inline constexpr unsigned elements_page = 64551;
inline constexpr unsigned circuit_breaker = 64552;
inline constexpr unsigned disconnector = 64553;
inline constexpr unsigned earthing_switch = 64554;
inline constexpr unsigned load_break_switch = 64555;
inline constexpr unsigned withdrawable_breaker = 64556;
inline constexpr unsigned busbar = 64557;
inline constexpr unsigned transformer = 64558;
inline constexpr unsigned feeder = 64559;
inline constexpr unsigned earth = 64560;
inline constexpr unsigned port = 64561;
} // namespace toolbox_text

// The pages with their captions and symbol names in German or in English.
std::vector<AuthoredPage> authored_toolbox_pages(bool german = false);

// The folder of a language's pages and their index below the program's folder: the editor
// reads the pages of the language it speaks.
std::string toolbox_language_folder(bool german);

} // namespace pentrix
