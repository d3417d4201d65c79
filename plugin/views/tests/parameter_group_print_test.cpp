// A parameter group's window prints its sheet: the host's print command reaches the active
// window, whose list goes through the list output dialog into a PDF file.

#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/dialogs/tests/print_test_support.h"
#include "plugin/views/c_view_allg_para.h"
#include "plugin/views/tests/view_test_support.h"
#include "platform/gui/tests/pdf_text.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

class ParameterGroupPrint : public ViewTest {};

TEST_F(ParameterGroupPrint, ThePrintCommandPutsTheActiveGroupsRowsIntoAPdfThroughTheListOutput) {
  c_view_allg_para* view = open<c_view_allg_para>(plugin_ids::item::FirstProtectionItem); // "Überstrom I>" of set 1
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view)); // the rows come with the view's fill timer
  const int rows = view->list().GetItemCount();
  ASSERT_EQ(rows, 43);

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pdf = folder.filePath(QStringLiteral("sheet.pdf")).toStdString();
  bool shown = false;
  zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
    auto& dialog = static_cast<c_dlg_list_output&>(d);
    shown = true;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Drucken : Überstrom I>");
    EXPECT_EQ(dialog.list().GetItemCount(), rows);
    print_test::expect_pdf_print(pdf);
    dialog.item_as<QPushButton>(c_dlg_list_output::IdcPrint)->click();
    return int(QDialog::Rejected);
  });
  plugin->print_active_view();
  ASSERT_TRUE(shown);

  const QByteArray bytes = print_test::read_file(pdf);
  const int pages = print_test::pdf_page_count(bytes);
  ASSERT_GE(pages, 1);
  const std::string text = zov::gui::testing::pdf_text(bytes);
  for (const std::string& expected :
       {std::string("ZOV Halvane Software"), "Seite 1 von " + std::to_string(pages),
        std::string("Überstrom I> : Schutzparametersatz  1"), std::string("-?-")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

TEST_F(ParameterGroupPrint, WithoutAnActiveWindowThePrintCommandShowsNothing) {
  plugin->print_active_view(); // an unscripted dialog would fail the run
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
}

} // namespace
} // namespace plugin_test
