// Column sizing of TVisualListCtrl and column widths kept in the registry across restarts.

#include "common/registry/registry.h"
#include "list_test_support.h"
#include "platform/gui/text_line_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QHeaderView>
#include <QToolTip>

#include <string>
#include <vector>

namespace {

class ListColumnsTest : public ::testing::Test {
protected:
  void SetUp() override { test_app(); }

  std::unique_ptr<TVisualListCtrl> make_list(const std::vector<int>& widths) {
    auto list = std::make_unique<TVisualListCtrl>();
    for (std::size_t c = 0; c < widths.size(); ++c)
      list->InsertColumn(static_cast<int>(c), QString("Column %1").arg(c), LVCFMT_LEFT, widths[c]);
    return list;
  }

  std::vector<int> widths_of(const TVisualListCtrl& list) {
    std::vector<int> widths;
    for (int c = 0; c < list.GetColumnCount(); ++c)
      widths.push_back(list.GetColumnWidth(c));
    return widths;
  }

  // A key of this test alone, emptied first: the store outlives the test program.
  std::string fresh_key() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string key = std::string("SOFTWARE\\ZOV\\ListTest\\") + info->name();
    CRegistry registry(HKEY_LOCAL_MACHINE);
    registry.DeleteValueKey(HKEY_LOCAL_MACHINE, key.c_str());
    return key;
  }

  int stored(const std::string& key, const char* name) {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    int value = -1;
    if (!registry.Open(HKEY_LOCAL_MACHINE, key.c_str()) || !registry.Read(name, value))
      return -1;
    return value;
  }

  void store(const std::string& key, const char* name, int value) {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_LOCAL_MACHINE, key.c_str()));
    ASSERT_TRUE(registry.Write(name, value));
  }
};

TEST_F(ListColumnsTest, WidthsSurviveARestart) {
  const std::string key = fresh_key();
  auto list = make_list({50, 80, 120});
  list->store_column_widths(key.c_str());
  EXPECT_EQ(stored(key, "COL_000"), 50);
  EXPECT_EQ(stored(key, "COL_001"), 80);
  EXPECT_EQ(stored(key, "COL_002"), 120);
  list.reset();

  auto restarted = make_list({100, 100, 100});
  restarted->restore_column_widths(key.c_str());
  EXPECT_EQ(widths_of(*restarted), (std::vector<int>{50, 80, 120}));
}

TEST_F(ListColumnsTest, ValueNamesHaveThreeDigits) {
  const std::string key = fresh_key();
  std::vector<int> widths(13, 0);
  for (std::size_t c = 0; c < widths.size(); ++c)
    widths[c] = 20 + static_cast<int>(c);
  make_list(widths)->store_column_widths(key.c_str());
  EXPECT_EQ(stored(key, "COL_012"), 32);
  EXPECT_EQ(stored(key, "COL_12"), -1);
}

TEST_F(ListColumnsTest, ColumnsWithoutAPlausibleValueKeepTheirWidth) {
  const std::string key = fresh_key();
  auto list = make_list({40, 60, 70, 90});
  list->restore_column_widths(key.c_str());
  EXPECT_EQ(widths_of(*list), (std::vector<int>{40, 60, 70, 90})) << "a key without values";

  store(key, "COL_000", 33);
  store(key, "COL_001", -1);      // would mean "size to contents"
  store(key, "COL_002", 1 << 30); // no screen is that wide
  list->restore_column_widths(key.c_str());
  EXPECT_EQ(widths_of(*list), (std::vector<int>{33, 60, 70, 90}));

  list->restore_column_widths(nullptr);
  list->store_column_widths(nullptr);
  EXPECT_EQ(widths_of(*list), (std::vector<int>{33, 60, 70, 90}));
}

TEST_F(ListColumnsTest, AutoSizeFitsHeadingsAndCells) {
  TVisualListCtrl list;
  const QString heading = "A rather long column heading";
  list.InsertColumn(0, heading, LVCFMT_LEFT, 5);
  list.InsertColumn(1, "", LVCFMT_LEFT, 300);
  const QFontMetrics metrics = list.header()->fontMetrics();

  list.AutoSizeColumns(-1);
  EXPECT_GE(list.GetColumnWidth(0), metrics.horizontalAdvance(heading));
  EXPECT_GE(list.GetColumnWidth(1), 10);
  EXPECT_LT(list.GetColumnWidth(1), 300) << "an empty column shrinks";

  const QString cell = "A cell text that is much longer than the heading of its column";
  list.InsertItem(0, "x");
  list.SetItemText(0, 1, cell);
  list.AutoSizeColumns(1);
  EXPECT_GT(list.GetColumnWidth(1), list.fontMetrics().horizontalAdvance(cell));
  list.AutoSizeColumns(7); // no such column
}

// A column sized to its cells shows each of them whole, whatever fraction of a pixel a text's
// width ends in; a cell narrower than its text is drawn cut and carries its whole text as its
// tool tip, a whole one carries none.
TEST_F(ListColumnsTest, ACellIsWholeInAColumnSizedToItElseItsTextIsItsToolTip) {
  TVisualListCtrl list;
  list.InsertColumn(0, "NR", LVCFMT_RIGHT, 10);
  list.InsertColumn(1, "Modul", LVCFMT_LEFT, 10);
  list.resize(800, 200);
  list.show();
  // The tool tip a pause of the mouse over the cell shows; empty when the list shows none (a
  // tool tip shown before goes only after a while).
  const auto tool_tip_at = [&](int column) {
    const QPoint at = list.visualRect(list.model()->index(0, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  QStringList texts = {"Übertemperatur", "DIG_IN", "Melderelais", "14:07.09.123", "I> Anregung"};
  for (int number = 44890; number < 44990; ++number)
    texts.push_back(QString::number(number));
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    list.DeleteAllItems();
    list.InsertItem(0, text);
    list.SetItemText(0, 1, text);
    for (int column : {0, 1}) {
      list.SetColumnWidth(column, LVSCW_AUTOSIZE);
      EXPECT_FALSE(list.IsCellTextCut(0, column)) << column;
      EXPECT_EQ(tool_tip_at(column), QString()) << column;
      list.SetColumnWidth(column, list.GetColumnWidth(column) - 2);
      EXPECT_TRUE(list.IsCellTextCut(0, column)) << column;
      EXPECT_EQ(tool_tip_at(column), text) << column;
    }
  }
  QToolTip::hideText();
}

TEST_F(ListColumnsTest, LastColumnFillsTheWindow) {
  const struct {
    int scrollbar;
    int expected;
  } cases[] = {{1, 300 - 75 - 40 - 25}, {0, 300 - 75 - 40 - 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scrollbar);
    auto list = make_list({75, 40, 10});
    list->resize(300, 100);
    list->size_last_column_to_fit(c.scrollbar);
    EXPECT_EQ(list->GetColumnWidth(2), c.expected);
  }
  auto list = make_list({75, 40, 10});
  list->resize(300, 100);
  list->max_size_your_last_column();
  EXPECT_EQ(list->GetColumnWidth(2), 300 - 75 - 40 - 5);

  list->resize(120, 100); // no room left: widths stay
  list->size_last_column_to_fit(1);
  list->max_size_your_last_column();
  EXPECT_EQ(list->GetColumnWidth(2), 300 - 75 - 40 - 5);
}

TEST_F(ListColumnsTest, RowHeightFollowsTheFont) {
  TVisualListCtrl list;
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
  list.InsertItem(0, "a");
  list.resize(200, 200);
  list.show();
  for (int pixels : {10, 24}) {
    SCOPED_TRACE(pixels);
    QFont font = list.font();
    font.setPixelSize(pixels);
    list.setFont(font);
    zov::gui::testing::process_pending();
    const QFontMetrics metrics(font);
    // The text with its capitals' marks, a pixel above and below it, the line between rows.
    EXPECT_EQ(list.visualRect(list.model()->index(0, 0)).height(),
              1 + zov::gui::line_height_with_marks(metrics) + std::max(0, metrics.leading()) + 1 + 1);
  }
}

} // namespace
