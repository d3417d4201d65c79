// The plain-text exports of TVisualListCtrl, byte for byte.

#include "list_test_support.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Fills a list from literal tables and compares the bytes its two text exports write with expected
// strings. build() adds columns and rows to the fixture's list, then a test either takes the ruled
// table from formatted() or calls dump_text_to_file() on a device or a C stream. The exports
// return 1 for success and 0 for a failed write, so the tests check that result as well as the
// bytes.
class ListExportTest : public ::testing::Test {
protected:
  // Columns from `headings`, then rows of cells; a row {"-"} is a separator.
  void build(std::initializer_list<const char*> headings, std::initializer_list<std::vector<const char*>> rows) {
    int column = 0;
    for (const char* heading : headings)
      list.InsertColumn(column++, QString::fromUtf8(heading), LVCFMT_LEFT, 60);
    // Each row goes in at the current item count, so order is kept and a separator takes a row
    // number of its own. A row needs at least one cell, because cells[0] is read unconditionally.
    for (const auto& cells : rows) {
      const int row = list.GetItemCount();
      if (cells.size() == 1 && std::string(cells[0]) == "-") {
        list.InsertSeparator(row, TVisualListCtrl::SEPARATOR_SINGLE);
        continue;
      }
      list.InsertItem(row, QString::fromUtf8(cells[0]));
      for (std::size_t c = 1; c < cells.size(); ++c)
        list.SetItemText(row, static_cast<int>(c), QString::fromUtf8(cells[c]));
    }
  }

  QByteArray formatted() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // ASSERT_EQ cannot stand in a function that returns a value, so a failure here is recorded and
    // the bytes are still compared.
    EXPECT_EQ(list.FormatTextToFile(buffer), 1);
    return buffer.data();
  }

  // Members are initialised in the order they are declared, and Qt needs its application object
  // before any widget, so this must stay above the list.
  QApplication& app = test_app();
  TVisualListCtrl list;
};

// A column is as wide as its longest text plus two blanks: "Nr" and "12" give 4, "Abcde" gives 7,
// hence rulers of 11 dashes. A separator row becomes one more ruler.
TEST_F(ListExportTest, FormattedTableOfTheExample) {
  build({"Nr", "Name"}, {{"1", "Ab"}, {"-"}, {"12", "Abcde"}});
  EXPECT_EQ(formatted(), QByteArray("\r\n"
                                    "-----------\r\n"
                                    "Nr  Name   \r\n"
                                    "-----------\r\n"
                                    "1   Ab     \r\n"
                                    "-----------\r\n"
                                    "12  Abcde  \r\n"));
}

TEST_F(ListExportTest, HeadingsWiderThanCellsSetTheWidths) {
  build({"Number", "Designation"}, {{"1", "x"}});
  EXPECT_EQ(formatted(), QByteArray("\r\n"
                                    "---------------------\r\n"
                                    "Number  Designation  \r\n"
                                    "---------------------\r\n"
                                    "1       x            \r\n"));
}

TEST_F(ListExportTest, EmptyListsStillGiveTheRulers) {
  build({"Nr", "Name"}, {});
  EXPECT_EQ(formatted(), QByteArray("\r\n----------\r\nNr  Name  \r\n----------\r\n"));
}

// Widths count characters, not UTF-8 bytes: "Einträge" has 8 characters but 9 bytes, so the
// columns are 8 + 2 and 4 + 2 wide, 16 dashes in all.
TEST_F(ListExportTest, TextIsWrittenAsWindows1252AndMeasuredInCharacters) {
  build({"Einträge", "€"}, {{"Größe", "5 °C"}});
  // The literals are split after \xDF and \xB0 because a hex escape would otherwise swallow the
  // following "e" or "C" as another digit.
  EXPECT_EQ(formatted(), QByteArray("\r\n"
                                    "----------------\r\n"
                                    "Eintr\xE4ge  \x80     \r\n"
                                    "----------------\r\n"
                                    "Gr\xF6\xDF" "e     5 \xB0" "C  \r\n"));
}

TEST_F(ListExportTest, LongHeadingsAreMeasuredWhole) {
  const std::string heading(300, 'H');
  build({heading.c_str()}, {{"x"}});
  const QByteArray text = formatted();
  EXPECT_TRUE(text.contains(QByteArray(302, '-') + "\r\n"));
  EXPECT_TRUE(text.contains("\r\nx" + QByteArray(301, ' ') + "\r\n"));
}

TEST_F(ListExportTest, FailedWritesAreReported) {
  build({"Nr"}, {{"1"}});
  QBuffer read_only;
  read_only.open(QIODevice::ReadOnly);
  EXPECT_EQ(list.FormatTextToFile(read_only), 0);
  EXPECT_EQ(list.dump_text_to_file(read_only, QString()), 0);
  // The cast selects the stream overload; a null stream must give 0 like any other failed write.
  EXPECT_EQ(list.dump_text_to_file(static_cast<std::FILE*>(nullptr)), 0);
}

QByteArray stdio_dump(TVisualListCtrl& list, int* result) {
  QTemporaryFile file;
  EXPECT_TRUE(file.open());
  std::FILE* stream = std::fopen(file.fileName().toLocal8Bit().constData(), "wb");
  *result = list.dump_text_to_file(stream);
  // Closing flushes the stream's buffer, so it has to come before readAll(), which reads the same
  // file through Qt's own handle.
  std::fclose(stream);
  return file.readAll();
}

TEST_F(ListExportTest, TabDumpToAStream) {
  build({"Nr", "Name", "Wert"}, {{"1", "Ab", "ä"}, {"-"}, {"12", "", "x"}});
  int result = 0;
  const QByteArray text = stdio_dump(list, &result);
  EXPECT_EQ(result, 1);
  // Two tabs stand between cells and none after the last. The empty cell of row "12" keeps its
  // place, which leaves four tabs in a row. Headings are not dumped.
  EXPECT_EQ(text, "1\t\tAb\t\t\xE4\r\n" + QByteArray(53, '-') + "\r\n12\t\t\t\tx\r\n");
}

TEST_F(ListExportTest, TabDumpStopsAtTheFirstFailedWrite) {
  build({"Nr"}, {{"1"}, {"2"}});
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  // A stream opened for reading only makes the writes fail although the file itself exists.
  std::FILE* stream = std::fopen(file.fileName().toLocal8Bit().constData(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(list.dump_text_to_file(stream), 0);
  std::fclose(stream);
}

// An empty format gives the tab layout; any other is applied to each cell, the last included. With
// "[%3.2s]", precision 2 cuts "Abcde" to "Ab" and width 3 pads it to " Ab". Width alone never
// cuts, so "%-4s|" leaves "Abcde" whole.
TEST_F(ListExportTest, DumpToAFileThroughAFormat) {
  build({"Nr", "Name"}, {{"1", "Ab"}, {"-"}, {"12", "Abcde"}});
  const struct {
    const char* format;
    QByteArray expected;
  } cases[] = {
      {"", "1\t\tAb\r\n" + QByteArray(51, '-') + "\r\n12\t\tAbcde\r\n"},
      {"%-4s|", "1   |Ab  |\r\n" + QByteArray(51, '-') + "\r\n12  |Abcde|\r\n"},
      {"[%3.2s]", "[  1][ Ab]\r\n" + QByteArray(51, '-') + "\r\n[ 12][ Ab]\r\n"},
      // The cell's text is the one value: the first conversion takes it, a second has none,
      // and nothing reads an argument that is not there.
      {"%d%n%%%s;", "1%n%;Ab%n%;\r\n" + QByteArray(51, '-') + "\r\n12%n%;Abcde%n%;\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(list.dump_text_to_file(buffer, QString::fromUtf8(c.format)), 1);
    EXPECT_EQ(buffer.data(), c.expected);
  }
}

} // namespace
