#pragma once
// What the panel view's tests and its viewing harness share: the application, the library's
// texts in the language asked for, a small drawing.

#include "editor/model/c_ext_data_model.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/texts.h"

namespace devicelib::testing {

using Language = zov::gui::text_language;

// Makes the test application and puts the library's built-in table of language into the
// resource chain.
void use_panel_texts(Language language);

// A small switchgear panel on a new page: a busbar line, a filled breaker (dark blue), a circle
// and a text beside it. The model is left unmodified.
void draw_small_panel(pentrix::CExtDataModel& model);

} // namespace devicelib::testing
