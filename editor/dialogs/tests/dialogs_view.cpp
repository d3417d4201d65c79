// Shows one of the editor's dialogs with sample values, to look at it (screenshots):
//   pentrix_dialogs_view fill|linewidth|port|version|readonly|about|tree [de]
// The version dialogs keep their place in the registry store ZOV_REGISTRY names.
#include "common/controls/c_property_tree_ctrl.h"
#include "editor/dialogs/c_style_dialogs.h"
#include "editor/dialogs/c_version_info_dialog.h"
#include "editor/dialogs/tests/dialog_test_support.h"
#include "platform/gui/application.h"

#include <QDialog>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace pentrix;
using zov::controls::CPropertyTreeCtrl;

// The property tree as the options dialog lays it out: date, time and a multi-line comment,
// with a read-only row and the description pane.
std::unique_ptr<QDialog> tree_dialog() {
  // The dialog owns the tree as its Qt child, so the plain pointer needs no delete. Items inserted
  // without a parent stand at the top level, the others under when or more.
  auto dialog = std::make_unique<QDialog>();
  dialog->resize(420, 320);
  auto* tree = new CPropertyTreeCtrl(dialog.get());
  // The rectangle leaves 15 pixels on each side of the 420 x 320 dialog: 15 + 390 + 15 and 15 +
  // 290 + 15. There is no layout, so the tree does not follow when the dialog is resized.
  tree->Create(QRect(15, 15, 390, 290),
               proptree::tree_style::grey_gutter | proptree::tree_style::grey_categories |
                   proptree::tree_style::info_pane | proptree::tree_style::placeholder,
               101);
  tree->SetColumn(90);
  auto* when = tree->insert<proptree::CPropertyTreeItem>();
  when->SetLabelText("Date and Time");
  auto* date = tree->insert<proptree::CPropertyTreeDateItem>(when);
  date->SetLabelText("Date");
  date->CreateDateItem("d.MM.yyyy");
  // Both date items get the same moment, 7 March 2026 at 14:05; their patterns decide whether the
  // day or the time is shown.
  tree->set_date_time(*date, QDateTime(QDate(2026, 3, 7), QTime(14, 5)));
  auto* time = tree->insert<proptree::CPropertyTreeDateItem>(when);
  time->SetLabelText("Time");
  time->CreateDateItem("hh:mm");
  tree->set_date_time(*time, QDateTime(QDate(2026, 3, 7), QTime(14, 5)));
  auto* more = tree->insert<proptree::CPropertyTreeItem>();
  more->SetLabelText("Additional comment on this file");
  auto* comment = tree->insert<proptree::CPropertyTreeEditItem>(more);
  comment->SetLabelText("Comment with a label far too long for its column");
  comment->SetInfoText("The comment written into the drawing.");
  comment->CreateEditItem(proptree::edit_flag::multi_line, proptree::edit_style::want_return);
  // The text has two lines, which is why the item is created with multi_line.
  comment->SetText("First line\nSecond line");
  comment->SetTextColor(0xFF0000);
  auto* fixed = tree->insert<proptree::CPropertyTreeEditItem>(more);
  fixed->SetLabelText("Creator");
  fixed->CreateEditItem(0);
  fixed->SetText("read only");
  fixed->ReadOnly(true);
  tree->ExpandAllItems();
  // The comment is the one item with an info text, so focusing it gives the description pane
  // something to show. It lies below more, which ExpandAllItems has opened.
  tree->SetFocusedItem(comment);
  comment->Select(true);
  return dialog;
}

} // namespace

// The order matters: Qt needs the application object before the first widget, and the texts have
// to be chosen before a dialog is built, since building it already fetches them, as ok_cancel_row
// does for its buttons.
int main(int argc, char** argv) {
  zov::gui::Application app(argc, argv, "pentrix_dialogs_view");
  // Without an argument the version dialog is shown. A second argument other than de is accepted
  // and gives English.
  const char* which = argc > 1 ? argv[1] : "version";
  pentrix::testing::use_texts(argc > 2 && std::strcmp(argv[2], "de") == 0 ? pentrix::testing::Language::german
                                                                           : pentrix::testing::Language::english);
  CExtDataModel model;
  model.set_device_type(2);
  model.set_device_version("03.00.01");
  model.set_version_info({"Jana Beispiel", "07.03.26", "14:05", "Panel of bay 3\nSecond line of the comment"});
  PortDefaults defaults;
  // Declared after app, model and defaults and so destroyed before them; the dialogs below are
  // given model and defaults to work with.
  std::unique_ptr<QDialog> dialog;
  if (std::strcmp(which, "fill") == 0) {
    // Each branch fills the dialog through a pointer of its own type, as QDialog does not have
    // these members, and then moves it into the common pointer.
    auto fill = std::make_unique<CFillDialog>();
    fill->back_colour = 0x76D39F;
    fill->brush_type = 2;
    dialog = std::move(fill);
  } else if (std::strcmp(which, "linewidth") == 0) {
    auto line = std::make_unique<CLineWidthDialog>();
    line->line_width = 3;
    dialog = std::move(line);
  } else if (std::strcmp(which, "port") == 0) {
    auto port = std::make_unique<CPortDialog>(defaults);
    port->set_values(1, 8, 12);
    dialog = std::move(port);
  } else if (std::strcmp(which, "version") == 0 || std::strcmp(which, "readonly") == 0) {
    // version and readonly share this branch and the sample model; they differ in the flag given
    // to set_read_only.
    auto version = std::make_unique<CVersionInfoDialog>();
    version->SetModel(model);
    version->set_read_only(std::strcmp(which, "readonly") == 0);
    dialog = std::move(version);
  } else if (std::strcmp(which, "about") == 0) {
    dialog = std::make_unique<CAboutDialog>();
  } else if (std::strcmp(which, "tree") == 0) {
    dialog = tree_dialog();
  } else {
    // An unknown name ends the program with 2 before the event loop starts, so dialog is not null
    // below.
    std::fprintf(stderr, "usage: pentrix_dialogs_view fill|linewidth|port|version|readonly|about|tree [de]\n");
    return 2;
  }
  // tree_dialog returns a plain QDialog, for which the cast gives null, so it is shown with Qt's
  // own show.
  if (auto* own = dynamic_cast<zov::gui::Dialog*>(dialog.get()))
    own->show_modeless();
  else
    dialog->show();
  // The dialog has to live until exec returns, which it does as a local of main.
  return app.exec();
}
