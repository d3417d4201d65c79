// The main program's four document templates: registered in their order with the class
// names they name, each class creatable; the three that no path opens are empty.

#include "main/app/halvane_ids.h"
#include "main/app/tests/halvane_test_support.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/document.h"
#include "platform/gui/view.h"

#include <QLayout>

#include <string>

namespace {

using Templates = halvane_test::HalvaneTest;

TEST_F(Templates, TheFourTemplatesAreRegisteredWithClassesThatCanBeMade) {
  ASSERT_TRUE(start());
  struct Expected {
    int id;
    const char* document_class;
    const char* view_class;
  };
  const Expected templates[] = {
      {halvane::doc::Overview, "CHalvaneDoc", "c_v_anschluss"},
      {halvane::doc::Measured, "c_d_mess_1", "c_v_mess"},
      {halvane::doc::Parameters, "c_d_para", "c_v_para"},
      {halvane::doc::DigitalIo, "c_d_dig_io", "c_v_dig_io"},
  };
  // Each pass asks the running program for one template by its id and compares both class names;
  // the trace adds the id, so a failed check tells which row it belongs to.
  for (const Expected& e : templates) {
    SCOPED_TRACE(e.id);
    const zov::gui::DocTemplate* made = app->doc_template(e.id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->document_class(), e.document_class);
    EXPECT_EQ(made->view_class(), e.view_class);
    // A matching name does not yet prove that the class can be made. Creating it by name through
    // the registry does, since a name nobody registered yields null here.
    EXPECT_NE(zov::gui::ClassRegistry<zov::gui::Document>::instance().create(e.document_class), nullptr);
    const std::unique_ptr<zov::gui::View> view = zov::gui::ClassRegistry<zov::gui::View>::instance().create(e.view_class);
    ASSERT_NE(view, nullptr);
    // The overview's view is left out: this test makes no claim about its children, while a view
    // of the other three must come without one.
    if (e.id != halvane::doc::Overview) {
      EXPECT_TRUE(view->children().isEmpty()) << "an empty form";
    }
  }
}

} // namespace
