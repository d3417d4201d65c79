// The engineer's road to a printed protocol: Halvane connected offline to a new T parameter
// set, the system parameter folder chosen in the program tree, "Alle Blätter gesamt
// ausdrucken" printed to a PDF file through the print dialog. The PDF is read back: every
// group below the folder, page numbers running on across the groups, the header text from the
// settings, the digital inputs DI 1 to 26 with their shaded rows.

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_dlg_new_offline.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/pdf_text.h"

#include <QAbstractButton>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

namespace cmd = halvane::cmd;

// Each dialog on the road is answered by a script registered before the command that opens it.
// Both tests connect first, then change the tree's selection, then run PrintAll.
class HalvanePrintAll : public halvane_test::ConnectingHalvaneTest {
protected:
  // German, because the tree item and the printed texts are looked for by their German wording.
  HalvanePrintAll() : ConnectingHalvaneTest(prefs::language_german, "DEU") {}

  // Does nothing when the dialog is no longer visible, so a script may press a button without
  // knowing whether the dialog has already ended by itself.
  static void press(QDialog& dialog, int button) {
    if (dialog.isVisible())
      qobject_cast<QAbstractButton*>(zov::gui::find_control(&dialog, button))->click();
  }

  // A new offline parameter set of model T, connected.
  void connect_new_t_set() {
    // Both scripts have to be in place before NewOffline runs, as the choice of the model and the
    // connecting happen within that one command.
    zov::gui::ModalScripts::expect(c_dlg_new_offline::DialogId, [](QDialog& dialog) {
      qobject_cast<QRadioButton*>(zov::gui::find_control(&dialog, c_dlg_new_offline::IdcTypes[3]))->setChecked(true);
      press(dialog, zov::IdOk);
      return zov::IdCancel;
    });
    zov::gui::ModalScripts::expect(c_connect_dlg::DialogId, [](QDialog& d) {
      auto& dialog = static_cast<c_connect_dlg&>(d);
      // Drives the connecting steps by hand instead of waiting for real time. The loop relies on
      // the dialog stopping this timer after its last step.
      while (dialog.timers().running(c_connect_steps::TimerId))
        dialog.timers().fire(c_connect_steps::TimerId);
      press(dialog, zov::IdCancel);
      return zov::IdCancel;
    });
    ASSERT_TRUE(run(cmd::NewOffline));
    ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  }

  // Searches all levels of the tree, as without MatchRecursive only top-level items are compared.
  // Of several items with the same text the first is taken; with none the result is null.
  static QTreeWidgetItem* find_item(QTreeWidget& tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }

  zov::test::TempFolder output;
};

// Counts the page objects in the raw PDF. The character after "Page" must not be an s, so "/Type
// /Page" followed by a line break counts and the page tree's "/Type /Pages" does not. Latin-1
// turns each byte into one character, so binary streams do no harm.
int pdf_pages(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return int(QString::fromLatin1(pdf).count(page));
}

TEST_F(HalvanePrintAll, TheSystemParameterFolderPrintsEveryGroupToPdfWithContinuousPageNumbers) {
  {
    // The variable hides the namespace of the same name, yet prefs::key_path still compiles,
    // because a name before :: is looked up only among namespaces, types and templates.
    CRegistry prefs(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(prefs.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    prefs.Write(prefs::printer_header_text, "Inbetriebnahme Umspannwerk Nord");
    prefs.Close();
  }
  connect_new_t_set();
  QTreeWidget& tree = *frame().program_tree()->tree_ctrl();
  QTreeWidgetItem* system = find_item(tree, QStringLiteral("Systemparameter"));
  ASSERT_NE(system, nullptr) << "the plug-in filled the program tree";
  tree.setCurrentItem(system);

  const std::string pdf = output.path() + "/Systemparameter.pdf";
  int first_page = 0, last_page = 0;
  // The script runs while PrintAll is being carried out, so it can safely fill these locals by
  // reference. It notes the page range the dialog offers and turns the output into a PDF file
  // before accepting.
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [&](QDialog& d) {
    auto& dialog = static_cast<QPrintDialog&>(d);
    first_page = dialog.minPage();
    last_page = dialog.maxPage();
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(QString::fromStdString(pdf));
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(run(cmd::PrintAll));
  // A script no longer pending has been used up, which shows that the dialog did run.
  EXPECT_FALSE(zov::gui::ModalScripts::pending(zov::gui::dialog_ids::Print)) << "the print dialog was shown";
  EXPECT_FALSE(frame().program_tree()->is_printing_all());

  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const int pages = pdf_pages(bytes);
  EXPECT_EQ(first_page, 1);
  // The range was offered before anything was printed, so the pages counted beforehand must equal
  // those in the finished file.
  EXPECT_EQ(last_page, pages);
  ASSERT_GE(pages, 10);
  const std::string text = zov::gui::testing::pdf_text(bytes);
  const std::string count = std::to_string(pages);
  // The total stands in each page line: with 12 pages, "Seite 12 von 12" is found only if
  // numbering runs on across the groups instead of starting again in each.
  for (const std::string& expected :
       {"Seite 1 von " + count, "Seite 2 von " + count, "Seite " + count + " von " + count,
        std::string("Inbetriebnahme Umspannwerk Nord"), std::string("Feldparameter : Systemparametersatz"),
        std::string("Steuerzeiten :"), std::string("Digitale Eingänge :"), std::string("Melderelais :"),
        std::string("LED-Rangierung :"), std::string("Logik :"), std::string("DI 1"), std::string("DI 18"),
        std::string("DI 19"), std::string("DI 26")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(HalvanePrintAll, WithoutASelectionNothingIsPrintedAndNoDialogShown) {
  connect_new_t_set();
  frame().program_tree()->tree_ctrl()->setCurrentItem(nullptr);
  ASSERT_TRUE(run(cmd::PrintAll));
  // No script is registered for the print dialog here, so had it been opened, it would be listed
  // among the unscripted runs.
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "no print dialog";
}

} // namespace
