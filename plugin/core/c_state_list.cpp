/*
 * Turns the data of a state window into rows with one mark per point. A layout supplies the label,
 * numbering, groups and texts, so one list class serves inputs, relays and logic functions. The
 * first tick loads the data and builds the rows; later notifications change only the marks, unless
 * unknown states came before, in which case the rows are built again.
 */
#include "plugin/core/c_state_list.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/text_fill.h"
#include "plugin/core/c_dig_io_data.h"
#include "plugin/core/c_logik_data.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_relais_data.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <utility>

namespace {

using namespace plugin_ids::text;

int bounded_state_count(int32_t configured) { return std::clamp(configured, 0, 32); }

} // namespace

c_state_list_layout input_list_layout(const c_dig_io_data& data) {
  // Group starts count points from 0, so separators stand before inputs 11, 19 and 23. The text
  // function keeps a reference to data, which must therefore outlive the layout.
  return {InputLabel, 1, bounded_state_count(plugin_state().digital_input_count), {10, 18, 22}, [&data](uint16_t input) {
            return std::vector<std::string>{data.get_name_text(input), data.get_usage_text(input),
                                            data.get_debounce_text(input)};
          }};
}

c_state_list_layout relay_list_layout(const c_relais_data& data) {
  return {RelayLabel, output_relays::first_number, bounded_state_count(plugin_state().relay_count), {}, [&data](uint16_t relay) {
            return std::vector<std::string>{data.get_name_text(relay), data.get_usage_text(relay),
                                            data.get_hold_time_text(relay), data.get_acknowledge_text(relay)};
          }};
}

c_state_list_layout logic_list_layout(const c_logik_data& data) {
  return {LogicLabel, 1, logic_function_count, {}, [&data](uint16_t function) {
            return std::vector<std::string>{data.get_name_text(function)};
          }};
}

c_state_list::c_state_list(c_state_data& data, c_state_list_layout layout, c_state_list_sink& sink)
    : m_data(data), m_layout(std::move(layout)), m_sink(sink) {
  // From here on the data calls this list back. The destructor unregisters through the same
  // reference, so the data must live longer than the list.
  m_data.add_observer(this);
}

c_state_list::~c_state_list() { m_data.remove_observer(this); }

// The data tells its views while it loads; the rows are not built yet, so that is ignored.
void c_state_list::tick() {
  m_data.load();
  build_rows();
  // Load tells nobody when the data was already valid, and a call during the load came before the
  // rows existed, so the marks are set here. After a failed load the stale flag makes the next
  // good states load and build again.
  if (m_data.is_valid())
    show_states(m_data.get_state_mask());
  else
    m_rows_stale = true;
}

void c_state_list::build_rows() {
  m_sink.clear_rows();
  const std::string label = zov::load_string(m_layout.label_text);
  for (int point = 0; point < m_layout.point_count; ++point) {
    // The separator goes in ahead of its point's row; row_of() must count by the same rule, or
    // marks land on the wrong rows.
    if (std::find(m_layout.group_starts.begin(), m_layout.group_starts.end(), point) != m_layout.group_starts.end())
      m_sink.append_separator();
    std::vector<std::string> cells{zov::fill_placeholders(label, {std::to_string(m_layout.first_number + point)})};
    if (m_layout.texts)
      for (const std::string& text : m_layout.texts(uint16_t(point)))
        cells.push_back(zov::cp1252_to_utf8(text));
    m_sink.append_row(cells);
  }
  m_rows_built = true;
}

// The flag is cleared before the data loads, because a load tells this list again.
void c_state_list::show_states(uint32_t mask) {
  if (!m_rows_built)
    return;
  if (m_rows_stale) {
    m_rows_stale = false;
    // The load comes before the build because the rows take their texts from the data.
    m_data.load();
    build_rows();
  }
  // Bit 0 belongs to the first point. Inputs and relays are capped at 32 points, which keeps the
  // shift within the mask's width.
  for (int point = 0; point < m_layout.point_count; ++point)
    m_sink.set_mark(row_of(point), (mask >> point) & 1u ? state_mark::active : state_mark::inactive);
}

void c_state_list::show_unknown() {
  if (!m_rows_built)
    return;
  // The rows and their texts stay on screen; only the marks change until states arrive again.
  m_rows_stale = true;
  for (int point = 0; point < m_layout.point_count; ++point)
    m_sink.set_mark(row_of(point), state_mark::unknown);
}

int c_state_list::row_of(int point) const {
  // Each group start at or before the point has put one separator above it. With starts 10, 18 and
  // 22, point 9 is row 9, point 10 is row 11 and point 22 is row 25.
  const auto separators = std::count_if(m_layout.group_starts.begin(), m_layout.group_starts.end(),
                                        [point](int start) { return start <= point; });
  return point + int(separators);
}
