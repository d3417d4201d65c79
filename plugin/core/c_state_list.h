#pragma once
// c_state_list: what a state window (digital inputs, signal relays, logic functions) shows,
// without its list control: one row per point with its label, its texts and a state mark,
// and separator rows between groups of points. It is a view of its data's states: until its
// rows are built it ignores them; once built, a state read marks every row active or
// inactive and a failed read marks them unknown; the next good read after a failure first
// loads the data again and rebuilds the rows with the data's texts.
//
// The window builds the rows once, on the single tick of its start timer (start_delay_ms
// after it opened). Every text handed to the sink is UTF-8.

#include "plugin/core/c_state_data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class c_dig_io_data;
class c_logik_data;
class c_relais_data;

// The mark of a row, by its image in the list's image list.
enum class state_mark : int { unknown = 0, active = 1, inactive = 2 };

// The list a state list draws into.
class c_state_list_sink {
public:
  /// Removes every row.
  virtual void clear_rows() = 0;
  /// Appends a separator row.
  virtual void append_separator() = 0;
  /// Appends a row with its cells from column 0 on, marked unknown.
  virtual void append_row(const std::vector<std::string>& cells) = 0;
  /// Sets the mark of a row; only the mark changes.
  virtual void set_mark(int row, state_mark mark) = 0;

protected:
  ~c_state_list_sink() = default;
};

// Which rows a state list shows.
struct c_state_list_layout {
  unsigned label_text = 0; // string id of column 0, its "%d" standing for the point's number
  int first_number = 1;    // the number that point 0 shows
  int point_count = 0;     // 0 to 32
  std::vector<int> group_starts; // the points before which a separator row stands
  /// The data's texts of a point (Windows-1252), from column 1 on.
  std::function<std::vector<std::string>(uint16_t point)> texts;
};

/// The layouts of the three state windows: the inputs in groups of 10, 8, 4 and the rest
/// ("DI n" from 1), the relays ("K n" from 11), the 32 logic functions ("Logic fct. n").
c_state_list_layout input_list_layout(const c_dig_io_data& data);
c_state_list_layout relay_list_layout(const c_relais_data& data);
c_state_list_layout logic_list_layout(const c_logik_data& data);

class c_state_list final : public c_state_observer {
public:
  static constexpr unsigned start_delay_ms = 500;

  /// Follows the states of data from now on, drawing into sink; both outlive the list.
  c_state_list(c_state_data& data, c_state_list_layout layout, c_state_list_sink& sink);
  ~c_state_list();
  c_state_list(const c_state_list&) = delete;
  c_state_list& operator=(const c_state_list&) = delete;

  /// The start timer's tick (the window stops the timer first): loads the data when it is
  /// not valid yet, builds the rows, then shows the data's states, or keeps the rows to be
  /// rebuilt at the next good read when the data could not be read.
  void tick();

  /// Builds every row again with the data's present texts, all marked unknown.
  void build_rows();

  void show_states(uint32_t mask) override;
  void show_unknown() override;

  /// The list row of a point; the rows of the separators lie between.
  int row_of(int point) const;
  bool rows_built() const { return m_rows_built; }
  int point_count() const { return m_layout.point_count; }

private:
  c_state_data& m_data;
  c_state_list_layout m_layout;
  c_state_list_sink& m_sink;
  bool m_rows_built = false;
  bool m_rows_stale = false;
};
