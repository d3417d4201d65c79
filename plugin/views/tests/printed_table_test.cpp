// The table sink of the views' print tests: a print job run page by page onto a recording
// canvas, and its texts read back as the rows of a table.

#include "platform/gui/canvas.h"
#include "plugin/views/tests/view_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin_test {
namespace {

using testing::ElementsAre;
using zov::gui::Rect;
using Row = std::vector<std::string>;

// Two pages of a two-column table with a heading, its cells drawn out of order, a rule under
// the heading, and one measurement that draws nothing.
class two_page_table final : public zov::gui::Printable {
public:
  bool prepare_printing(zov::gui::PrintInfo& info) override {
    info.max_page = 2;
    return true;
  }
  void begin_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo&) override { cell(canvas, 0, 0, "Title"); }
  void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override {
    Rect measure{0, 0, 0, 0};
    canvas.draw_text("measured", measure, zov::gui::dt::CalcRect);
    const int first = info.current_page == 1 ? 1 : 3;
    cell(canvas, 300, 20, "Wert");
    cell(canvas, 10, 20, "Parameter");
    canvas.draw_line({10, 35}, {600, 35});
    for (int row = first; row < first + 2; ++row) {
      cell(canvas, 10, 20 + 20 * (row - first + 1), "P" + std::to_string(row));
      cell(canvas, 300, 20 + 20 * (row - first + 1), std::to_string(10 * row));
    }
  }
  void end_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo&) override { cell(canvas, 0, 900, "End"); }

private:
  static void cell(zov::gui::Canvas& canvas, int left, int top, const std::string& text) {
    Rect rect{left, top, left + 200, top + 15};
    canvas.draw_text(text, rect, 0);
  }
};

TEST(PrintedTable, EachPageReadsBackAsRowsOfCellsFromLeftToRight) {
  two_page_table job;
  const std::vector<printed_page> pages = record_pages(job, {0, 0, 800, 1000});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_THAT(printed_rows(pages[0]), ElementsAre(Row{"Title"}, Row{"Parameter", "Wert"}, Row{"P1", "10"},
                                                  Row{"P2", "20"}));
  EXPECT_THAT(printed_rows(pages[1]), ElementsAre(Row{"Parameter", "Wert"}, Row{"P3", "30"}, Row{"P4", "40"},
                                                  Row{"End"}));
}

TEST(PrintedTable, AJobThatDeclinesPrintsNoPage) {
  class declining final : public zov::gui::Printable {
  public:
    bool prepare_printing(zov::gui::PrintInfo&) override { return false; }
    void print_page(zov::gui::Canvas&, zov::gui::PrintInfo&) override { ADD_FAILURE() << "printed a page"; }
  } job;
  EXPECT_TRUE(record_pages(job, {0, 0, 800, 1000}).empty());
}

} // namespace
} // namespace plugin_test
