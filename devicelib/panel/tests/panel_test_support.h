#pragma once
// What the panel view's tests share: the application, and the library's texts in the language
// asked for.

#include "platform/gui/tests/gui_test_app.h"

namespace devicelib::testing {

enum class Language { german, english };

// Makes the test application and puts the library's built-in table of language into the
// resource chain.
void use_panel_texts(Language language);

} // namespace devicelib::testing
