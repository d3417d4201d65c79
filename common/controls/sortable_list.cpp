/*
 * Keeps a table in which headings, keys and every row's cells are parallel vectors indexed by
 * place, so each column operation changes all of them together. The keys are a permutation of 0 to
 * the column count less one, which insertion and deletion restore by renumbering. A heading click
 * goes from place to key to sort type, has the cell texts ordered by sorted_list_order(), then
 * rebuilds the rows in that order. The sorted column is remembered by key, so it survives column
 * moves.
 */
#include "common/controls/sortable_list.h"

#include "common/controls/list_date_reader.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Puts the element at from before the element now at to.
template <class T>
void move_element(std::vector<T>& items, int from, int to) {
  // With A B C D, moving 0 before 3 gives B C A D, and moving 3 before 1 gives A D B C. There is
  // no range check here: from must be a valid index and to at most the size.
  const auto first = items.begin();
  if (to < from)
    std::rotate(first + to, first + from, first + from + 1);
  else
    std::rotate(first + from, first + from + 1, first + to);
}

} // namespace

// ---- Columns ----

int sortable_list::insert_column(int place, const QString& heading, int format) {
  if (place < 0)
    return -1;
  place = std::min(place, column_count());
  // Raising the keys from place on frees that number for the new column. Keys 2 0 1 with an
  // insertion at place 1 become 3 0 2, then 3 1 0 2.
  for (int& key : m_keys)
    key += key >= place ? 1 : 0;
  m_sort_key += m_sort_key >= place ? 1 : 0;
  m_keys.insert(m_keys.begin() + place, place);
  m_columns.insert(m_columns.begin() + place, {heading, format});
  for (row& r : m_rows)
    r.cells.insert(r.cells.begin() + place, QString());
  return place;
}

bool sortable_list::delete_column(int place) {
  if (!has_column(place))
    return false;
  const int key = m_keys[place];
  m_keys.erase(m_keys.begin() + place);
  for (int& other : m_keys)
    other -= other > key ? 1 : 0;
  // Deleting the sorted column forgets the sort; otherwise its key closes the gap like the others,
  // so 3 becomes 2 when key 1 goes. A key of -1 stays as it is.
  m_sort_key = m_sort_key == key ? -1 : m_sort_key - (m_sort_key > key ? 1 : 0);
  m_columns.erase(m_columns.begin() + place);
  for (row& r : m_rows)
    r.cells.erase(r.cells.begin() + place);
  return true;
}

QString sortable_list::heading(int place) const { return has_column(place) ? m_columns[place].heading : QString(); }

int sortable_list::format(int place) const { return has_column(place) ? m_columns[place].format : 0; }

int sortable_list::column_key(int place) const { return has_column(place) ? m_keys[place] : -1; }

int sortable_list::find_column(int key) const {
  const auto found = std::ranges::find(m_keys, key);
  return found == m_keys.end() ? -1 : int(found - m_keys.begin());
}

bool sortable_list::move_column(int from, int to) {
  if (!has_column(from) || to < 0 || to > column_count() || to == from || to == from + 1)
    return false;
  move_element(m_keys, from, to);
  move_element(m_columns, from, to);
  for (row& r : m_rows)
    move_element(r.cells, from, to);
  return true;
}

std::vector<int> sortable_list::moved_places(int count, int from, int to) {
  std::vector<int> places(std::max(count, 0));
  std::iota(places.begin(), places.end(), 0);
  // These are the conditions of move_column(), so a refused move yields the unchanged order. Four
  // columns with 0 moved before 3 give 1 2 0 3.
  if (from >= 0 && from < count && to >= 0 && to <= count && to != from && to != from + 1)
    move_element(places, from, to);
  return places;
}

// ---- Rows ----

int sortable_list::insert_row(int index, const QString& text) {
  if (index < 0)
    return -1;
  index = std::min(index, row_count());
  row r;
  // Every row holds one cell per column, which lets the other methods index cells by any checked
  // place.
  r.cells.resize(m_columns.size());
  if (!r.cells.empty())
    r.cells.front() = text;
  m_rows.insert(m_rows.begin() + index, std::move(r));
  return index;
}

bool sortable_list::delete_row(int r) {
  if (!has_row(r))
    return false;
  m_rows.erase(m_rows.begin() + r);
  return true;
}

QString sortable_list::text(int r, int place) const {
  return has_row(r) && has_column(place) ? m_rows[r].cells[place] : QString();
}

bool sortable_list::set_text(int r, int key, const QString& text) {
  // text() reads by place but this writes by key, and the two differ after a move: with keys 1 0,
  // key 0 writes the cell at place 1.
  const int found = find_column(key);
  const int place = found >= 0 ? found : key;
  if (!has_row(r) || !has_column(place))
    return false;
  m_rows[r].cells[place] = text;
  return true;
}

std::intptr_t sortable_list::item_data(int r) const { return has_row(r) ? m_rows[r].data : 0; }

bool sortable_list::set_item_data(int r, std::intptr_t data) {
  if (!has_row(r))
    return false;
  m_rows[r].data = data;
  return true;
}

sortable_list::check_state sortable_list::check(int r) const { return has_row(r) ? m_rows[r].check : no_check; }

bool sortable_list::set_check(int r, check_state state) {
  // The enum has int as its underlying type, so a cast can bring in other numbers; they are
  // refused here.
  if (!has_row(r) || state < no_check || state > checked)
    return false;
  m_rows[r].check = state;
  return true;
}

std::optional<zov::gui::ColorRef> sortable_list::color(int r) const {
  return has_row(r) ? m_rows[r].color : std::nullopt;
}

bool sortable_list::set_color(int r, zov::gui::ColorRef color) {
  if (!has_row(r))
    return false;
  m_rows[r].color = color;
  return true;
}

// ---- Sorting ----

bool list_sorting::enable_sorting(bool on) { return std::exchange(m_enabled, on); }

bool list_sorting::set_column_types(std::span<const std::uint8_t> types) {
  m_types.clear();
  if (std::ranges::any_of(types, [](std::uint8_t type) { return type >= list_sort_type_count; }))
    return false;
  for (std::uint8_t type : types)
    m_types.push_back(static_cast<list_sort_type>(type));
  return true;
}

std::optional<list_sort_type> list_sorting::type_of(int key) const {
  if (key < 0 || key >= int(m_types.size()))
    return std::nullopt;
  return m_types[key];
}

bool list_sorting::set_reference_time(const QString& text) {
  // The text is read once, in the locale set at this moment; a later set_locale() does not read it
  // again.
  const std::optional<std::int64_t> moment = list_date_reader(m_context.locale).read(text);
  if (!moment)
    return false;
  m_context.reference = moment;
  return true;
}

bool sortable_list::click_heading(int place, std::vector<int>* order) {
  const std::optional<list_sort_type> type = column_type(place);
  if (!m_sorting.enabled() || !type)
    return false;
  const int key = column_key(place);
  // Keys are compared, not places, so a second click still reverses the direction if the column
  // was moved in between.
  m_sort_ascending = key == m_sort_key ? !m_sort_ascending : true;
  m_sort_key = key;

  std::vector<QString> texts;
  texts.reserve(m_rows.size());
  for (const row& r : m_rows)
    texts.push_back(r.cells[place]);
  const std::vector<int> sorted = sorted_list_order(texts, *type, m_sort_ascending, m_sorting.context());
  std::vector<row> rows;
  rows.reserve(m_rows.size());
  // Whole rows move, taking their data, colour and check along. An order of 2 0 1 puts old row 2
  // first. Each old index must occur exactly once, since a row is empty of its cells after being
  // moved from.
  for (int old : sorted)
    rows.push_back(std::move(m_rows[old]));
  m_rows = std::move(rows);
  if (order)
    *order = sorted;
  return true;
}
