// The list output dialog: what it shows once filled, the heading the user edits on its way into
// the printout and the file, and the one call through which views print.

#include "common/controls/tests/text_fields.h"
#include "common/list/tests/whole_rows.h"
#include "platform/gui/tests/pdf_text.h"
#include "platform/text/cp1252.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/dialogs/tests/print_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

using print_test::expect_pdf_print;
using print_test::make_list;
using print_test::read_file;

// The time that the closing text, the exported file and the printout must show, as a literal text.
// The tests search for it as it stands, so a change of the time format shows up here.
constexpr const char* Time = "05.03.2004 14:07.09";

std::string text_of(const c_dlg_list_output& dialog, int id) { return dialog.item_text(id); }

QAbstractButton* button(const c_dlg_list_output& dialog, int id) { return dialog.item_as<QAbstractButton>(id); }

// Cells come back as UTF-8, so they compare directly with the literals in the tests.
std::string cell(const TVisualListCtrl& list, int row, int column) { return list.GetItemText(row, column).toStdString(); }

// Puts the checks inside the dialog's modal run, where a failure to open would go unnoticed: the
// checks would just not run. The flag records that they did, and each test asserts it.
class ListOutputDialogTest : public print_test::PrintTest {
protected:
  // Runs the dialog modally with check inside it; answers whether check ran.
  static bool run(c_dlg_list_output& dialog, const std::function<void(c_dlg_list_output&)>& check) {
    run_next(check);
    // The result is dropped, since the script answers IdCancel whatever the check found.
    dialog.do_modal();
    return ran_flag();
  }
  // Scripts the next list output dialog to run check; ran_flag() tells whether it did.
  static void run_next(const std::function<void(c_dlg_list_output&)>& check) {
    // Cleared first, so a run from before cannot count for this one.
    ran_flag() = false;
    // check is copied because the script is called after this function has returned. What check
    // itself captured by reference must still exist then.
    zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [check](QDialog& d) {
      // Set before the check, so a check that leaves early on a failed ASSERT still counts as run,
      // and the failure reported is the real one.
      ran_flag() = true;
      check(static_cast<c_dlg_list_output&>(d));
      return int(zov::IdCancel);
    });
  }
  static bool& ran_flag() {
    // One flag for the whole process, as the static helpers have no fixture object to keep it in;
    // it holds for the last dialog scripted.
    static bool ran = false;
    return ran;
  }
};

TEST_F(ListOutputDialogTest, ACopiedListShowsWithHeadingCaptionClosingAndItsButtons) {
  // The empty row in the middle must arrive in the copy as a separator and still count as a row,
  // so three rows are expected and "Spannung" stands in row 2.
  const auto source = make_list({{"Parameter", LVCFMT_LEFT, 120}, {"Wert", LVCFMT_RIGHT, 80}},
                                {{"Strom", "1,5"}, {}, {"Spannung", "230"}});
  c_dlg_list_output dialog;
  dialog.copy_list(source.get());
  dialog.set_print_header("ZOV Halvane Software");
  // With true the closing text gets the time as a last line. The \r\n given here reads as a plain
  // \n in the dialog.
  dialog.set_print_footer("Messwerte\r\nErstellt mit Halvane", true);
  // The angle brackets must come through as they are, in the caption and in the heading, and not
  // be taken for markup.
  dialog.set_title("Messwerte <Zeit>");
  const bool shown = run(dialog, [](c_dlg_list_output& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Drucken : Messwerte <Zeit>");
    EXPECT_EQ(text_of(d, c_dlg_list_output::IdcHeading), "ZOV Halvane Software\nMesswerte <Zeit>");
    EXPECT_EQ(text_of(d, c_dlg_list_output::IdcClosing), std::string("Messwerte\nErstellt mit Halvane\n") + Time);
    const TVisualListCtrl& list = d.list();
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(1), 80);
    // The role's value may hold a vertical flag besides the horizontal one, so it is masked before
    // the comparison.
    EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(cell(list, 0, 1), "1,5");
    EXPECT_TRUE(list.IsSeparator(1));
    EXPECT_EQ(cell(list, 2, 0), "Spannung");

    struct {
      int id;
      const char* text;
    } const buttons[] = {{c_dlg_list_output::IdcPrint, "Drucken"},
                         {c_dlg_list_output::IdcExport, "In Datei umleiten"},
                         {zov::IdCancel, "Schließen"}};
    for (const auto& b : buttons) {
      ASSERT_NE(button(d, b.id), nullptr) << b.text;
      EXPECT_EQ(button(d, b.id)->text().toStdString(), b.text);
    }
    EXPECT_EQ(d.item(c_dlg_list_output::IdcHeading)->accessibleName().toStdString(), "Überschrift");
    EXPECT_EQ(d.item(c_dlg_list_output::IdcList)->accessibleName().toStdString(), "Tabelle");
    // Asked through the accessibility interface, as a screen reader would: accessibleName() gives
    // only a name set explicitly, while the interface can fall back on the label's text.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.item(c_dlg_list_output::IdcClosing))->text(QAccessible::Name),
              d.item_as<QLabel>(c_dlg_list_output::IdcClosing)->text())
        << "the closing text is named as it reads";

    // With the focus on the list, no button has it, and the key goes to the dialog itself.
    // sendEvent delivers it before returning, so the visibility can be checked at once.
    d.list().setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&d, &enter);
    EXPECT_TRUE(d.isVisible()); // Return neither closes the dialog nor presses a button
  });
  EXPECT_TRUE(shown);
}

// The three buttons show their pictures beside their texts, and a button's text turns blue
// (0, 0, 255) while the mouse is over it and back when it leaves.
TEST_F(ListOutputDialogTest, TheButtonsShowTheirPicturesAndTurnBlueUnderTheMouse) {
  c_dlg_list_output dialog;
  dialog.set_title("Messwerte");
  const bool shown = run(dialog, [](c_dlg_list_output& d) {
    struct {
      int id;
      int bitmap;
    } const buttons[] = {{c_dlg_list_output::IdcPrint, dialog_pictures::PrintButton},
                         {c_dlg_list_output::IdcExport, dialog_pictures::RedirectButton},
                         {zov::IdCancel, dialog_pictures::CloseButton}};
    const QColor normal = button(d, zov::IdCancel)->palette().color(QPalette::ButtonText);
    // If the usual text colour were already this blue, the checks below could not tell the two
    // states apart.
    ASSERT_NE(normal, QColor(0, 0, 255));
    // The middle of the list is the resting place: inside the window but over no button. The mouse
    // returns there after each one, so each starts from the normal colour.
    const QPoint on_list = d.list().mapTo(&d, d.list().rect().center());
    QTest::mouseMove(d.windowHandle(), on_list); // the mouse comes into the window
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.id);
      QAbstractButton* shown = button(d, b.id);
      ASSERT_NE(shown, nullptr);
      const std::unique_ptr<QLabel> drawn(dialog_pictures::picture(b.bitmap));
      ASSERT_NE(drawn, nullptr);
      // Taken at the size the button draws its icon, so a picture that had to be scaled would
      // differ from the one in the table.
      EXPECT_EQ(shown->icon().pixmap(shown->iconSize()).toImage(), drawn->pixmap().toImage());
      // The mouse moves over the dialog's window, as the window system reports it.
      QTest::mouseMove(d.windowHandle(), shown->mapTo(&d, shown->rect().center()));
      EXPECT_EQ(shown->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
      QTest::mouseMove(d.windowHandle(), on_list);
      EXPECT_EQ(shown->palette().color(QPalette::ButtonText), normal);
    }
  });
  EXPECT_TRUE(shown);
}

TEST_F(ListOutputDialogTest, NamedColumnsAreSizedToTheirTextsAndAnEmptyRowIsASeparator) {
  c_dlg_list_output dialog;
  dialog.set_column_names({"Name", "Wert"});
  dialog.set_column_names({}); // changes nothing
  dialog.set_row({"Überstrom Phase L1", "1,5"});
  dialog.set_row({});
  // The third text has no column. It must not add one, and the two cells before it must still
  // arrive.
  dialog.set_row({"Spannung", "230", "ohne Spalte"});
  const bool shown = run(dialog, [](c_dlg_list_output& d) {
    const TVisualListCtrl& list = d.list();
    ASSERT_EQ(list.GetColumnCount(), 2);
    // At least the width of the longest text in the list's own font; a bound and not an exact
    // number, since the margins are the list's affair.
    EXPECT_GE(list.GetColumnWidth(0), list.fontMetrics().horizontalAdvance(QStringLiteral("Überstrom Phase L1")));
    EXPECT_GT(list.GetColumnWidth(1), 0);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(list.IsSeparator(1));
    EXPECT_EQ(cell(list, 2, 1), "230");
  });
  EXPECT_TRUE(shown);
}

// The rows show the marks of capitals whole between the grid lines, filled both ways a view
// fills the dialog: as a copy of its list and row by row.
TEST_F(ListOutputDialogTest, TheRowsShowTheMarksOfCapitalsWhole) {
  const std::vector<std::vector<std::string>> rows = {{"LED 3", "Öltemp. Warnung"}, {}, {"Überstrom Ä", "Ölstand Ü"}};
  const auto source = make_list({{"Name", LVCFMT_LEFT, 0}, {"Funktion", LVCFMT_RIGHT, 160}}, rows);
  // Both ways of filling get the same rows, so a fault in one of them is told apart by the name in
  // the trace.
  const struct {
    const char* road;
    std::function<void(c_dlg_list_output&)> fill;
  } roads[] = {
      {"a copied list", [&](c_dlg_list_output& dialog) { dialog.copy_list(source.get()); }},
      {"columns and rows", [&](c_dlg_list_output& dialog) {
         dialog.set_column_names({"Name", "Funktion"});
         for (const auto& row : rows)
           dialog.set_row(row);
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    c_dlg_list_output dialog;
    road.fill(dialog);
    dialog.set_title("LED-Rangierung");
    const bool shown = run(dialog, [&](c_dlg_list_output& d) {
      // An empty list would have no cells to find fault with and would pass the check below.
      ASSERT_EQ(d.list().GetItemCount(), int(rows.size()));
      const auto faults = zov::list_testing::cells_not_whole(d.list());
      EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    });
    EXPECT_TRUE(shown);
  }
}

TEST_F(ListOutputDialogTest, TheHeadingAsEditedGoesIntoThePrintoutAndTheFileAndTheTimeOnlyOnce) {
  const auto source = make_list({{"Parameter"}, {"Wert"}}, {{"Strom", "1,5"}});
  c_dlg_list_output dialog;
  dialog.copy_list(source.get());
  dialog.set_print_header("ZOV Halvane Software");
  dialog.set_print_footer("Messwerte", true);
  dialog.set_title("Messwerte");
  const std::string text_file = path("export.txt");
  const std::string pdf = path("printout.pdf");
  const bool shown = run(dialog, [&](c_dlg_list_output& d) {
    // Replaces the whole heading, the line from the print header as well as the title, so neither
    // may come back in the file.
    d.item_as<QPlainTextEdit>(c_dlg_list_output::IdcHeading)->setPlainText(QStringLiteral("Geänderte Überschrift\nZweite Zeile"));
    // The path is laid ready before the click, because the export asks for it while the click is
    // still being handled. The same goes for expect_pdf_print and the print button.
    port.answer_path(text_file);
    button(d, c_dlg_list_output::IdcExport)->click();
    expect_pdf_print(pdf);
    button(d, c_dlg_list_output::IdcPrint)->click();
  });
  ASSERT_TRUE(shown);

  const std::string written = read_file(text_file).toStdString();
  // rfind with position 0 can match only at the start, so this is a test for a prefix. The
  // expected text is converted because the file holds Windows-1252, where Ä and Ü take one byte
  // and not two, and its lines end in \r\n.
  EXPECT_EQ(written.rfind(zov::utf8_to_cp1252("Geänderte Überschrift\r\nZweite Zeile\r\n\r\n\r\n---"), 0), 0u) << written;
  EXPECT_TRUE(written.ends_with(std::string("\r\n\r\nMesswerte\r\n") + Time)) << written;

  const std::string printed = zov::gui::testing::pdf_text(read_file(pdf));
  EXPECT_NE(printed.find("Geänderte Überschrift"), std::string::npos) << printed;
  const auto time = printed.find(Time);
  ASSERT_NE(time, std::string::npos) << printed;
  // The search goes on one character after the first hit: if the time stands at 200, it starts at
  // 201 and must find nothing.
  EXPECT_EQ(printed.find(Time, time + 1), std::string::npos) << printed; // printing adds no time of its own
}

// The heading, printed and written as Windows-1252, refuses a character those bytes cannot hold
// as it is typed, with a tip (the text-field walk), and the file holds what the field showed.
TEST_F(ListOutputDialogTest, TheHeadingRefusesACharacterItsFileCannotHoldAsItIsTyped) {
  const auto source = make_list({{"Parameter"}, {"Wert"}}, {{"Strom", "1,5"}});
  c_dlg_list_output dialog;
  dialog.copy_list(source.get());
  dialog.set_title("Messwerte");
  const std::string text_file = path("export.txt");
  QString shown;
  ASSERT_TRUE(run(dialog, [&](c_dlg_list_output& d) {
    // The walk returns 1, the heading being the one text field it checks, and leaves its accepted
    // characters in the field for the export below.
    EXPECT_EQ(zov::controls::testing::check_text_fields(d, "list output"), 1);
    // Read before the export, so that the file can be compared with what the user saw.
    shown = d.item_as<QPlainTextEdit>(c_dlg_list_output::IdcHeading)->toPlainText();
    port.answer_path(text_file);
    button(d, c_dlg_list_output::IdcExport)->click();
  }));
  EXPECT_EQ(shown.toStdString(), "Süd  € µa");
  const std::string written = read_file(text_file).toStdString();
  // € and µ both have a byte in Windows-1252, so they must reach the file as they were shown.
  EXPECT_EQ(written.rfind(zov::utf8_to_cp1252("Süd  € µa\r\n"), 0), 0u) << written;
}

TEST_F(ListOutputDialogTest, AViewPrintsInOneCallWithThePrinterHeaderAndItsTitleAndWithoutADocumentNothingShows) {
  const auto source = make_list({{"Parameter"}}, {{"Strom"}, {}});
  print_through_list_output(*source, std::nullopt);
  print_through_list_output({"Name"}, {{"Strom"}}, std::nullopt);
  // No dialog was scripted up to here, so one opened by either call would have been recorded as an
  // unscripted run.
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()); // nothing was shown

  const std::string closing = std::string("Messwerte\nErstellt mit Halvane, der Parametriersoftware von ZOV\n") + Time;
  // One check serves both calls, as a copied list and separate names and rows must lead to the
  // same dialog.
  const auto check = [&](c_dlg_list_output& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Drucken : Messwerte");
    EXPECT_EQ(text_of(d, c_dlg_list_output::IdcHeading), "ZOV Halvane Software\nMesswerte");
    EXPECT_EQ(text_of(d, c_dlg_list_output::IdcClosing), closing);
    ASSERT_EQ(d.list().GetItemCount(), 2);
    EXPECT_EQ(cell(d.list(), 0, 0), "Strom");
    EXPECT_TRUE(d.list().IsSeparator(1));
  };
  // print_through_list_output builds its own dialog, so run() cannot be used; the script is laid
  // ready first and the flag read after the call.
  run_next(check);
  print_through_list_output(*source, "Messwerte");
  EXPECT_TRUE(ran_flag());
  // A script serves one modal run, so the second call needs its own, which also clears the flag.
  run_next(check);
  print_through_list_output({"Name"}, {{"Strom"}, {}}, "Messwerte");
  EXPECT_TRUE(ran_flag());
}

} // namespace
