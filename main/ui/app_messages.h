#pragma once
// Message boxes of the main program, as the framework shows them: the application's title as
// caption, and an exclamation icon for an OK or OK/Cancel box (a question icon for Yes/No
// boxes) that names no icon of its own.

#include "language/language_ids.h"
#include "platform/core/ui_port.h"

#include <string>
#include <string_view>

namespace halvane {

namespace ids {
using language_ids::AppTitle;
} // namespace ids

// "Halvane Soft", or the language library's title.
std::string app_title();

int app_message(std::string_view text, unsigned flags = zov::mb::Ok);
int app_message(unsigned string_id, unsigned flags = zov::mb::Ok);

} // namespace halvane
