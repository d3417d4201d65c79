// Printing the parameter lists of every group below the program tree's selection: the codes
// taken from the tree, the pages drawn from memory (the same page twice alike, no page outside
// the prepared ones, no row in the footer, no table without column widths), and the whole
// road through the plug-in's interface into a PDF file read back for its pages and texts.

#include "platform/gui/ui_handles.h"
#include "plugin/dialogs/c_para_print_all.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/c_dll_interface.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/printing.h"
#include "platform/gui/tests/recording_canvas.h"
#include "platform/gui/tests/pdf_text.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_para_page_painter.h"
#include "plugin/dialogs/print_drawing.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "plugin/dialogs/tests/host_print_loop.h"
#include "plugin/dialogs/tests/print_test_support.h"

#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

using ::testing::ElementsAre;
using zov::gui::RecordingCanvas;
namespace item = plugin_ids::item;

// The constructor taking a parent hangs the new item below it at once, so the tree owns it and the
// returned pointer is only borrowed, for adding children or selecting. Code 0 marks a plain folder
// in these tests; any other value is the group code stored under the role that collect_codes is
// tested against.
QTreeWidgetItem* add(QTreeWidgetItem* parent, const char* text, int code) {
  auto* child = new QTreeWidgetItem(parent, {QString::fromUtf8(text)});
  child->setData(0, c_tree_item_code_role, code);
  return child;
}

class PrintAllCodes : public DialogTest {};

TEST_F(PrintAllCodes, TheSelectedGroupAloneOrEveryGroupBelowASelectedFolderInTreeOrder) {
  // The tree mixes the cases that matter for the walk: folders inside folders, a folder with
  // nothing in it, a group that has a child of its own, and groups beside folders on the same
  // level.
  QTreeWidget tree;
  QTreeWidgetItem* root = add(tree.invisibleRootItem(), "KUV", 0);
  QTreeWidgetItem* parameters = add(root, "Parameter", 0);
  QTreeWidgetItem* system = add(parameters, "Systemparameter", 0);
  add(system, "Feldparameter", item::FieldParameters);
  QTreeWidgetItem* side = add(system, "Operating side", 0);
  add(side, "Internal protection", item::InternalProtection);
  QTreeWidgetItem* empty = add(side, "leer", 0);
  add(side, "External protection", item::ExternalProtection);
  QTreeWidgetItem* control = add(system, "Steuerzeiten", item::ControlTimes);
  add(control, "unter einer Gruppe", item::Modbus); // below a group: not visited
  QTreeWidgetItem* protection = add(parameters, "Schutzparameter", 0);
  add(protection, "Überstrom I>", item::Overcurrent);
  add(root, "Messwerte", item::MeasuredValues);

  // This has to come before the loop, while no item has been made current yet.
  EXPECT_TRUE(collect_codes(tree).empty()) << "nothing selected";
  struct selection {
    QTreeWidgetItem* item;
    std::vector<int32_t> codes;
  };
  // The order is depth first: for "Systemparameter" the two groups inside "Operating side" come
  // before the control times that follow that folder. The empty folder adds nothing, and the
  // Modbus code below the control times appears in no list, not even in the root's.
  const selection selections[] = {
      {system, {item::FieldParameters, item::InternalProtection, item::ExternalProtection, item::ControlTimes}},
      {side, {item::InternalProtection, item::ExternalProtection}},
      {control, {item::ControlTimes}},
      {empty, {}},
      {root,
       {item::FieldParameters, item::InternalProtection, item::ExternalProtection, item::ControlTimes,
        item::Overcurrent, item::MeasuredValues}},
  };
  for (const selection& s : selections) {
    tree.setCurrentItem(s.item);
    EXPECT_EQ(collect_codes(tree), s.codes) << s.item->text(0).toStdString();
  }
}

// Every row gets two cells whatever the widths say, so a caller passing its own widths must give
// two of them. Every tenth row has shaded_cell in place of its number: sheet_of(68) has six such
// rows, sheet_of(5) none.
c_print_sheet sheet_of(int rows, std::vector<int32_t> widths = {300, 100}) {
  c_print_sheet sheet{"Feldparameter", "Systemparametersatz", {}, {}};
  for (int32_t width : widths)
    sheet.columns.push_back({"Spalte", print_align::left, width});
  for (int row = 1; row <= rows; ++row)
    sheet.add_row({"Zeile " + std::to_string(row), row % 10 == 0 ? shaded_cell : std::to_string(row)});
  return sheet;
}

// The printable page of A4 at 300 dpi, for the recording canvas's fixed metrics.
const zov::gui::Rect a4{0, 0, 2480, 3508};

class ParaPagePainter : public DialogTest {
protected:
  // The recorder keeps its operations from one drawing to the next, so a test that draws more than
  // once has to clear it in between.
  RecordingCanvas canvas{20, 40, 300};
  c_para_page_painter painter;
};

// The top of the footer band: where the footer text (title, " : ", subtitle) is drawn.
int footer_top(const RecordingCanvas& canvas) {
  // Compared as a prefix, because the same text operation goes on with the software line and the
  // print time.
  for (const auto& op : canvas.texts())
    if (op.text.rfind("Feldparameter : Systemparametersatz", 0) == 0)
      return op.rect.top;
  // After this failure the caller goes on with 0 as the footer's top, so its own checks of the
  // rows are of no use then.
  ADD_FAILURE() << "no footer in\n" << canvas.describe();
  return 0;
}

TEST_F(ParaPagePainter, RowsThatDoNotFitAboveTheFooterGoToTheNextPageAndNeverOverrunIt) {
  painter.setup_page(canvas);
  const zov::gui::Rect half{0, 0, 2480, 1700};
  const int fit = painter.rows_that_fit(canvas, half, sheet_of(68));
  // Both limits are asserted because the rest depends on them: fit is the divisor of the expected
  // page count, and with 68 or more the sheet would never be split.
  ASSERT_GT(fit, 5);
  ASSERT_LT(fit, 68) << "half a page holds fewer than 68 rows";

  std::vector<c_print_sheet> pages{sheet_of(68)};
  paginate(pages, [&](const c_print_sheet& sheet) { return std::size_t(painter.rows_that_fit(canvas, half, sheet)); });
  // The page count is 68 / fit rounded up. If 30 rows fitted, (68 + 29) / 30 gives 3 pages,
  // holding 30, 30 and 8 rows.
  ASSERT_EQ(pages.size(), std::size_t((68 + fit - 1) / fit));
  for (const c_print_sheet& page : pages) {
    canvas.clear();
    painter.draw_page(canvas, half, page, 1, int(pages.size()));
    const int top = footer_top(canvas);
    bool closing_line = true; // the first line closes the table, the last one ends the footer
    for (const auto& op : canvas.ops()) {
      // The exchange is reached only for a line, since the kind is tested first, so the first line
      // on the page uses up the flag and counts as part of the table. Later lines belong to the
      // footer and may lie below its top.
      const bool row_part = op.kind == RecordingCanvas::Kind::Rectangle ||
                            (op.kind == RecordingCanvas::Kind::Line && std::exchange(closing_line, false));
      if (row_part) {
        EXPECT_LE(op.rect.bottom, top) << canvas.describe();
      }
    }
  }

  // A page smaller than the one the rows were split for: the rows close up instead.
  canvas.clear();
  // The whole sheet goes onto the half page without paginate, so more rows are asked for than
  // rows_that_fit allows.
  painter.draw_page(canvas, half, sheet_of(68), 1, 1);
  const int top = footer_top(canvas);
  int cells = 0;
  for (const auto& op : canvas.ops())
    if (op.kind == RecordingCanvas::Kind::Rectangle) {
      ++cells;
      EXPECT_LE(op.rect.bottom, top);
    }
  // That is 1 + 2 + 136 = 139 rectangles, which shows that no row was dropped to make room.
  EXPECT_EQ(cells, 1 + 2 + 68 * 2) << "the head band, its two cells and every row's two cells";
}

TEST_F(ParaPagePainter, ASheetWhoseWidthsAreAllZeroPrintsHeaderAndFooterWithoutATable) {
  painter.setup_page(canvas);
  painter.draw_page(canvas, a4, sheet_of(5, {0, 0}), 1, 1);
  // A fill is taken as the sign of a table. Five rows hold no shaded cell, so none could come from
  // there.
  EXPECT_TRUE(std::none_of(canvas.ops().begin(), canvas.ops().end(),
                           [](const auto& op) { return op.kind == RecordingCanvas::Kind::Fill; }))
      << canvas.describe();
  const auto texts = canvas.texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, "Seite 1 von 1");
  EXPECT_GT(footer_top(canvas), 0);
}

TEST_F(ParaPagePainter, TheHeaderHasThePrinterHeaderAndTheTitleAndTheFooterTitleSubtitleAndSoftware) {
  {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    // The literal is split because a hex escape takes every hex digit that follows, and the "f"
    // would become part of it. The expected header below is the same text in UTF-8.
    registry.Write(prefs::printer_header_text, "Pr\xFC" "fprotokoll Station Nord"); // Windows-1252, as the store keeps it
    registry.Write(prefs::printer_header_font, "Courier New");
    registry.Write(prefs::printer_header_font_size, 14);
    registry.Close();
  }
  // The footer ends with the print time, so a fixed clock is needed to compare it. The previous
  // clock is put back right after drawing, before any assertion can leave the test early.
  print_clock saved = install_print_clock(print_test::set_time);
  painter.setup_page(canvas);
  painter.draw_page(canvas, a4, sheet_of(3), 2, 7);
  install_print_clock(std::move(saved));
  std::vector<std::string> texts;
  for (const auto& op : canvas.texts())
    texts.push_back(op.text);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Seite 2 von 7");
  EXPECT_EQ(canvas.texts()[0].font.face(), "Courier New");
  // Printer header and sheet title are drawn as one text operation with a line break between them.
  EXPECT_EQ(texts[1], "Prüfprotokoll Station Nord\nFeldparameter");
  EXPECT_EQ(texts.back(), "Feldparameter : Systemparametersatz\nErstellt mit Halvane, der Parametriersoftware von "
                          "ZOV\n05.03.2004 14:07.09");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Zeile 3"), texts.end());
}

// The plug-in logged in to a simulated T relay with the dialogs' side installed, and the
// host's print loop as the main program runs it: the page count from begin_print_all as the
// document's last page, each page drawn by print_page, end_print_all after the last.
class PrintAllRoad : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&attached.host, &out), 1);
    QTreeWidgetItem* root = add(tree.invisibleRootItem(), "KUV", 0);
    system = add(add(root, "Parameter", 0), "Systemparameter", 0);
    // All items carry the same text, so the titles looked for in the PDF cannot come from the
    // tree; they follow from the codes.
    for (int32_t code : {item::FieldParameters, item::ControlTimes, item::DigitalInputParameters,
                         item::SignalRelayParameters, item::LogicParameters, item::LedRouting,
                         item::DisturbanceRecorderParameters, item::Iec103, item::Profibus, item::Modbus,
                         item::CanNumber, item::ResetFunctionsDialog, item::StatisticParameters,
                         item::TripAcknowledgement, item::AnalogInputs, item::TapChanger})
      add(system, "Gruppe", code);
  }
  void TearDown() override {
    // The plug-in is logged out before the base fixture is taken down, the reverse of SetUp.
    LOG_OUT();
    DialogTest::TearDown();
  }

  // Declared before attached, which keeps a pointer to its relay client; members are destroyed in
  // reverse order, so the relay outlives the host.
  relay_parts t_relay;
  attached_host attached{&t_relay.relay_client};
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  c_dialog_installation dialogs;
  QTreeWidget tree;
  QTreeWidgetItem* system = nullptr;
};

TEST_F(PrintAllRoad, TheSystemFolderPrintsEveryGroupIntoAPdfWithPageNumbersAcrossTheGroups) {
  {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    registry.Write(prefs::printer_header_text, "Pr\xFC" "fprotokoll Station Nord"); // Windows-1252, as the store keeps it
    registry.Close();
  }
  tree.setCurrentItem(system);
  const uint16_t pages = dll_interface().begin_print_all(zov::gui::handle(&tree));
  ASSERT_GE(pages, 13) << "one page or more for each of the thirteen groups";

  const std::string pdf = t_relay.folder.path() + "/alle.pdf";
  host_print_loop loop(pages);
  ASSERT_TRUE(zov::gui::print_to_pdf(loop, pdf));
  dll_interface().end_print_all();

  const QByteArray bytes = print_test::read_file(pdf);
  EXPECT_EQ(print_test::pdf_page_count(bytes), pages);
  const std::string text = zov::gui::testing::pdf_text(bytes);
  // The total in "Seite 2 von ..." is that of the whole printout, which shows that numbering does
  // not start again with each group.
  const std::string count = std::to_string(pages);
  for (const std::string& expected :
       {"Seite 1 von " + count, "Seite 2 von " + count, "Seite " + count + " von " + count,
        std::string("Prüfprotokoll Station Nord"), std::string("Feldparameter : Systemparametersatz"),
        std::string("Digitale Eingänge :"), std::string("DI 26"), std::string("Logikfkt.   32"), std::string("LED 11"),
        std::string("K 16"), std::string("Erstellt mit Halvane")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_TRUE(port.box_texts().empty());

  zov::gui::RecordingCanvas after;
  zov::gui::PrintInfo info;
  info.current_page = 1;
  dll_interface().print_page(&after, &info);
  EXPECT_TRUE(after.ops().empty()) << "the pages are gone after end_print_all";
}

TEST_F(PrintAllRoad, APageIsTheSameWhenDrawnTwiceAndAPageOutsideThePrintoutDrawsNothing) {
  tree.setCurrentItem(system);
  const uint16_t pages = dll_interface().begin_print_all(zov::gui::handle(&tree));
  ASSERT_GE(pages, 2);
  // Without a fixed clock the time in the footer could change between the two drawings of page 2.
  print_clock saved = install_print_clock(print_test::set_time);
  const auto draw = [&](int page) {
    // A fresh canvas for each call, so the description holds that one page only and is empty when
    // nothing was drawn.
    RecordingCanvas canvas(20, 40, 300);
    zov::gui::PrintInfo info;
    info.draw_rect = a4;
    info.current_page = page;
    info.max_page = pages;
    dll_interface().print_page(&canvas, &info);
    return canvas.describe();
  };
  const std::string first = draw(2);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(draw(2), first);
  // Just below the first page, a negative number, one past the last page, and the largest 16-bit
  // value.
  for (int outside : {0, -1, pages + 1, 65535})
    EXPECT_EQ(draw(outside), "") << "page " << outside;
  install_print_clock(std::move(saved));
  dll_interface().end_print_all();
}

TEST_F(PrintAllRoad, NoSelectionOrNoGroupBelowItAnnouncesNoPage) {
  EXPECT_EQ(dll_interface().begin_print_all(zov::gui::handle(&tree)), 0);
  // The item at the top is "KUV" from SetUp. The only entry below "Service" has a code but is a
  // dialog with no parameter list, so it must give no page either.
  QTreeWidgetItem* service = add(tree.topLevelItem(0), "Service", 0);
  add(service, "Datum/Uhrzeit stellen", item::DateTimeDialog);
  tree.setCurrentItem(service);
  EXPECT_EQ(dll_interface().begin_print_all(zov::gui::handle(&tree)), 0);
  // "Service" is still selected here; the null handle alone has to lead to 0 pages.
  EXPECT_EQ(dll_interface().begin_print_all(nullptr), 0);
}

} // namespace
} // namespace plugin_test
