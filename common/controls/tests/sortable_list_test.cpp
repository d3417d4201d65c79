// The rows and columns behind the sortable list, without a widget: column keys through
// inserts, deletes and moves, and the sort a click on a heading starts.

#include "common/controls/sortable_list.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

// A list of the columns "A".."D" (keys 0..3) and three rows whose cells read heading + row.
sortable_list lettered_list(int columns = 4) {
  // Columns go in from left to right, each at the end, so a column's key equals its place until
  // something moves. The format is place % 3: A to D get 0, 1, 2, 0.
  sortable_list list;
  for (int place = 0; place < columns; ++place)
    list.insert_column(place, QString(QChar(u'A' + place)), place % 3);
  for (int row = 0; row < 3; ++row) {
    list.insert_row(row, QString());
    // The row must exist before its cells are set. set_text names the column by key, which here
    // still equals the place.
    for (int key = 0; key < columns; ++key)
      list.set_text(row, key, QString(QChar(u'A' + key)) + QString::number(row));
  }
  return list;
}

// Joins the headings in place order, so with one-letter headings the result reads as the column
// order, such as "BACD".
QString headings(const sortable_list& list) {
  QString result;
  for (int place = 0; place < list.column_count(); ++place)
    result += list.heading(place);
  return result;
}

std::vector<int> keys(const sortable_list& list) {
  std::vector<int> result;
  for (int place = 0; place < list.column_count(); ++place)
    result.push_back(list.column_key(place));
  return result;
}

// The column is a place, not a key: text reads by place, while set_text writes by key.
QStringList column_texts(const sortable_list& list, int column) {
  QStringList texts;
  for (int row = 0; row < list.row_count(); ++row)
    texts << list.text(row, column);
  return texts;
}

TEST(SortableList, MovingAColumnTakesItsHeadingFormatKeyAndEveryCell) {
  // The target is a gap counted before the column is taken out. From 0 to 2 puts A in front of C,
  // giving "BACD", and 4 is the gap after the last column. So {2, 1} and {1, 3} both end in
  // "ACBD".
  const struct {
    int from;
    int to;
    const char* headings;
  } cases[] = {
      {0, 2, "BACD"}, {0, 4, "BCDA"}, {3, 0, "DABC"}, {2, 1, "ACBD"}, {1, 3, "ACBD"},
      // On itself or right after itself: nothing moves.
      {1, 1, "ABCD"}, {1, 2, "ABCD"}, {4, 0, "ABCD"}, {0, 5, "ABCD"}, {-1, 0, "ABCD"},
  };
  for (const auto& c : cases) {
    sortable_list list = lettered_list();
    // An unchanged order doubles as the expected refusal, so places out of range must answer false
    // just as a move onto itself does.
    const bool moves = QString(c.headings) != "ABCD";
    EXPECT_EQ(list.move_column(c.from, c.to), moves) << c.from << " to " << c.to;
    ASSERT_EQ(headings(list), c.headings) << c.from << " to " << c.to;
    for (int place = 0; place < list.column_count(); ++place) {
      // The letter gives back the key from lettered_list: 'D' - 'A' is 3, so D must keep key 3 and
      // format 3 % 3 = 0 wherever it stands.
      const int key = c.headings[place] - 'A';
      EXPECT_EQ(list.column_key(place), key);
      EXPECT_EQ(list.find_column(key), place);
      EXPECT_EQ(list.format(place), key % 3);
      EXPECT_EQ(column_texts(list, place), (QStringList{list.heading(place) + "0", list.heading(place) + "1",
                                                        list.heading(place) + "2"}))
          << c.from << " to " << c.to;
    }
    // The static function must give the same order without a list: entry n is the old place of the
    // column now at n. For 4 columns and a move from 0 to 2 that is {1, 0, 2, 3}, for a refused
    // move {0, 1, 2, 3}.
    EXPECT_EQ(sortable_list::moved_places(4, c.from, c.to), [&] {
      std::vector<int> places;
      for (const char* h = c.headings; *h; ++h)
        places.push_back(*h - 'A');
      return places;
    }());
  }
}

TEST(SortableList, CellsSetByKeyReachTheirColumnAfterMoves) {
  sortable_list list = lettered_list();
  // The first move gives B C A D, the second brings D to the front: D B C A. Keys 0 and 3 have
  // then changed ends.
  ASSERT_TRUE(list.move_column(0, 3));
  ASSERT_TRUE(list.move_column(3, 0));
  ASSERT_EQ(headings(list), "DBCA");
  ASSERT_TRUE(list.set_text(1, 0, "new A"));
  ASSERT_TRUE(list.set_text(1, 3, "new D"));
  EXPECT_EQ(list.text(1, 3), "new A");
  EXPECT_EQ(list.text(1, 0), "new D");
  // Key 9 belongs to no column, and row 3 is one past the last of the three rows.
  EXPECT_FALSE(list.set_text(1, 9, "nowhere"));
  EXPECT_FALSE(list.set_text(3, 0, "no such row"));
}

TEST(SortableList, InsertingAndDeletingColumnsShiftsTheKeysAround) {
  sortable_list list = lettered_list(3);
  EXPECT_EQ(list.insert_column(1, "X", 0), 1);
  // X takes its place, 1, as its key, and B and C go up from 1 and 2 to 2 and 3, so the keys still
  // read in order.
  EXPECT_EQ(keys(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(headings(list), "AXBC");
  EXPECT_EQ(column_texts(list, 1), (QStringList{"", "", ""}));
  EXPECT_EQ(column_texts(list, 2), (QStringList{"B0", "B1", "B2"}));
  EXPECT_EQ(list.insert_column(99, "Y", 0), 4) << "a place past the end appends";
  EXPECT_EQ(list.insert_column(-1, "Z", 0), -1);

  ASSERT_TRUE(list.move_column(4, 0)); // Y A X B C, keys 4 0 1 2 3
  ASSERT_TRUE(list.delete_column(2));  // X, key 1: the keys above it move down
  EXPECT_EQ(headings(list), "YABC");
  EXPECT_EQ(keys(list), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(column_texts(list, 2), (QStringList{"B0", "B1", "B2"}));
  // Four columns are left, so place 4 is just past the end.
  EXPECT_FALSE(list.delete_column(4));
  EXPECT_FALSE(list.delete_column(-1));
}

// A list of names and dates to sort, each row with its item data, check box and colour.
class SortableListClicks : public ::testing::Test {
protected:
  // Types are given for two of the three columns, so "Notiz" has none and a click on it must be
  // refused.
  SortableListClicks() {
    list.sorting().set_locale(QLocale(QLocale::German, QLocale::Germany));
    list.insert_column(0, "Name", 0);
    list.insert_column(1, "Zeit", 0);
    list.insert_column(2, "Notiz", 0);
    const char* rows[][2] = {{"beta", "01:00"}, {"Alpha", "23:00"}, {"gamma", "22:30"}};
    for (int row = 0; row < 3; ++row) {
      list.insert_row(row, rows[row][0]);
      list.set_text(row, 1, rows[row][1]);
      // Item data and the red part of the colour record the row's first position, and only "Alpha"
      // is checked, so each can be traced after a sort.
      list.set_item_data(row, 100 + row);
      list.set_check(row, row == 1 ? sortable_list::checked : sortable_list::unchecked);
      list.set_color(row, zov::gui::rgb(row, 0, 0));
    }
    const std::uint8_t types[] = {1, 6};
    EXPECT_TRUE(list.sorting().set_column_types(types));
    EXPECT_TRUE(list.sorting().set_reference_time("22:00"));
    list.sorting().enable_sorting(true);
  }

  // Item data in the present row order shows how rows were rearranged: {101, 100, 102} means the
  // second row came first.
  std::vector<std::intptr_t> data() const {
    std::vector<std::intptr_t> result;
    for (int row = 0; row < list.row_count(); ++row)
      result.push_back(list.item_data(row));
    return result;
  }

  sortable_list list;
};

TEST_F(SortableListClicks, TheSameHeadingSortsAscendingThenDescendingAnotherOneAscendingAgain) {
  EXPECT_EQ(list.sort_column(), -1);
  ASSERT_TRUE(list.click_heading(0));
  EXPECT_EQ(column_texts(list, 0), (QStringList{"Alpha", "beta", "gamma"}));
  EXPECT_TRUE(list.sort_ascending());
  ASSERT_TRUE(list.click_heading(0));
  EXPECT_EQ(column_texts(list, 0), (QStringList{"gamma", "beta", "Alpha"}));
  EXPECT_FALSE(list.sort_ascending());
  // Column 0 was left descending, but a new column starts ascending. Counted from 22:00, 22:30 is
  // half an hour on, 23:00 one hour and 01:00 three, so 01:00 comes last.
  ASSERT_TRUE(list.click_heading(1));
  EXPECT_EQ(column_texts(list, 1), (QStringList{"22:30", "23:00", "01:00"})) << "past midnight from 22:00";
  EXPECT_TRUE(list.sort_ascending());
  EXPECT_EQ(list.sort_column(), 1);
}

TEST_F(SortableListClicks, RowsTakeTheirDataCheckBoxAndColourAlong) {
  ASSERT_TRUE(list.click_heading(0));
  EXPECT_EQ(data(), (std::vector<std::intptr_t>{101, 100, 102}));
  EXPECT_EQ(list.check(0), sortable_list::checked);
  EXPECT_EQ(list.check(1), sortable_list::unchecked);
  EXPECT_EQ(list.color(0), zov::gui::rgb(1, 0, 0));
  EXPECT_EQ(list.text(0, 1), "23:00");
}

TEST_F(SortableListClicks, NothingSortsWithSortingOffOrOnAColumnWithoutType) {
  EXPECT_FALSE(list.click_heading(2)) << "the third column has no type";
  EXPECT_FALSE(list.click_heading(5));
  // The answer is true although the call switches sorting off, as the fixture had switched it on.
  EXPECT_EQ(list.sorting().enable_sorting(false), true);
  EXPECT_FALSE(list.click_heading(0));
  // Refused clicks must leave both the row order and the sort column as they were.
  EXPECT_EQ(data(), (std::vector<std::intptr_t>{100, 101, 102}));
  EXPECT_EQ(list.sort_column(), -1);
}

TEST_F(SortableListClicks, TypesFollowTheirColumnsWhenColumnsMove) {
  ASSERT_TRUE(list.move_column(1, 0)); // Zeit Name Notiz
  ASSERT_EQ(list.column_type(0), list_sort_type::time_of_day);
  ASSERT_TRUE(list.click_heading(0));
  EXPECT_EQ(column_texts(list, 0), (QStringList{"22:30", "23:00", "01:00"}));
  ASSERT_TRUE(list.move_column(0, 3)); // the sorted column moves: it stays the sorted one
  EXPECT_EQ(list.sort_column(), 2);
  // Zeit now stands at place 2, and a click there counts as the second on the same column, so it
  // turns to descending.
  ASSERT_TRUE(list.click_heading(2));
  EXPECT_FALSE(list.sort_ascending());
}

TEST_F(SortableListClicks, BadTypesAndReferenceTimesAreRefused) {
  // One bad entry, the 7, refuses the whole set, and the types the fixture had set go with it.
  const std::uint8_t bad[] = {1, 7};
  EXPECT_FALSE(list.sorting().set_column_types(bad));
  EXPECT_EQ(list.column_type(0), std::nullopt) << "all types are dropped";
  EXPECT_FALSE(list.click_heading(0));

  // Unlike a refused set of types, a refused time leaves the earlier value in force, so it is read
  // first to compare.
  const std::optional<std::int64_t> reference = list.sorting().reference_time();
  EXPECT_FALSE(list.sorting().set_reference_time("Mitternacht"));
  EXPECT_EQ(list.sorting().reference_time(), reference);
}

} // namespace
