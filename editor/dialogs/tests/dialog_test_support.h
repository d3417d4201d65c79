#pragma once
// What the dialogs' tests and the viewing harness share: the editor's texts (the built-in
// table of the language asked for joins the resource chain), and the application made before
// anything of a test fixture (its user-interaction port, for one, replaces what the
// application installs).

#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/texts.h"

namespace pentrix::testing {

struct WithApplication {
  WithApplication() { zov::gui::testing::test_app(); }
};

using Language = zov::gui::text_language;

void use_texts(Language language);

} // namespace pentrix::testing
