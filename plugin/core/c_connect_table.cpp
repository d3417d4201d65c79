/*
 * Spells out two lists of runs, at compile time, into flat tables that map a position in a
 * parameter set to a parameter number and an element. Small helpers build the runs, expand()
 * numbers the entries from 0 in the order the runs stand, and static assertions tie the totals to
 * the sizes the class declares. The class itself only looks up these constant tables. The first
 * object made in the process also checks them, and mismatches are told through message boxes.
 */
#include "plugin/core/c_connect_table.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"
#include "plugin/core/plugin_ids.h"

#include <array>
#include <mutex>
#include <string>

namespace {

// A run of the table: parameters first..last, each with elements element_first..element_last
// in turn.
struct run {
  std::uint16_t first;
  std::uint16_t last;
  std::uint16_t element_first;
  std::uint16_t element_last;
};

constexpr run range(std::uint16_t first, std::uint16_t last) { return {first, last, 1, 1}; }
constexpr run single(std::uint16_t parameter) { return range(parameter, parameter); }
constexpr run times(std::uint16_t first, std::uint16_t last, std::uint16_t elements) {
  return {first, last, 1, elements};
}
// With two arguments the second is a number of elements, not a last parameter: times(445, 11) is
// elements 1..11 of parameter 445.
constexpr run times(std::uint16_t parameter, std::uint16_t elements) { return times(parameter, parameter, elements); }
// For parameters whose elements do not all stand together: elements(15, 5, 6) goes on where
// times(14, 15, 4) left parameter 15.
constexpr run elements(std::uint16_t parameter, std::uint16_t from, std::uint16_t to) {
  return {parameter, parameter, from, to};
}

// The order of the runs sets the positions, so a run added or widened shifts the entries behind
// it. range(1, 13) fills positions 0..12, then times(203, 205, 32) adds 3 * 32 = 96 entries at
// 13..108, which puts element 1 of parameter 204 at 13 + 32 = 45.
constexpr run system_runs[] = {
    range(1, 13),       times(203, 205, 32), times(206, 235, 16), times(236, 238, 10), times(239, 242, 5),
    range(243, 313),    times(314, 335, 5),  range(336, 394),     range(396, 397),     times(445, 11),
    range(446, 447),    range(449, 455),     times(456, 524, 32), times(525, 4),       range(543, 555),
    range(563, 564),    range(594, 640),     times(641, 4),       range(642, 649),
};

// Not sorted by number: 539 and 540 stand before 538. Nor are a parameter's elements always
// adjacent: parameter 15 has elements 1..4 at positions 4..7, but 5 and 6 at 532 and 533, because
// the 16 runs at the end hold the last 32 of the 564 entries.
constexpr run protection_runs[] = {
    times(14, 15, 4),   range(16, 20),   times(21, 22, 4),   range(23, 24),   times(25, 26, 4),
    range(27, 29),      times(30, 31, 4), range(32, 36),     times(37, 38, 4), range(39, 44),
    times(45, 46, 4),   range(47, 48),   times(49, 50, 4),   range(51, 53),   times(54, 55, 4),
    range(56, 57),      times(58, 59, 4), range(60, 62),     times(63, 4),    times(64, 5),
    range(65, 69),      times(70, 4),    times(71, 5),       range(72, 74),   times(75, 4),
    times(76, 5),       range(77, 81),   times(82, 4),       times(83, 5),    range(84, 89),
    times(90, 4),       times(91, 5),    range(92, 93),      times(94, 4),    times(95, 5),
    range(96, 97),      times(98, 4),    range(99, 100),     times(101, 4),   range(102, 107),
    times(108, 4),      range(109, 110), times(111, 4),      range(112, 115), times(116, 6),
    range(117, 135),    times(136, 4),   range(137, 139),    times(140, 6),   range(141, 142),
    times(143, 6),      range(144, 145), times(146, 6),      range(147, 148), times(149, 6),
    range(150, 152),    times(153, 4),   range(154, 155),    times(156, 4),   range(157, 159),
    times(160, 4),      range(161, 162), times(163, 4),      range(164, 165), times(166, 4),
    range(167, 168),    times(169, 4),   range(170, 171),    times(172, 4),   range(173, 175),
    times(176, 4),      range(177, 178), times(179, 4),      range(180, 181), times(182, 4),
    range(183, 184),    times(185, 4),   range(186, 187),    times(188, 4),   range(189, 190),
    times(191, 4),      single(192),     times(193, 4),      range(194, 202), single(395),
    single(398),        times(399, 5),   range(400, 444),    times(448, 3),   times(526, 4),
    range(527, 537),    range(539, 540), times(538, 2),      times(541, 4),   single(542),
    times(556, 4),      range(557, 560), times(561, 4),      single(562),     times(565, 4),
    range(566, 567),    times(568, 4),   range(569, 570),    times(571, 4),   range(572, 573),
    times(574, 4),      range(575, 576), times(577, 4),      range(578, 579), times(580, 4),
    range(581, 585),    times(586, 4),   range(587, 590),    times(591, 4),   range(592, 593),
    range(650, 669),
    // The later elements of parameters that appear earlier in the table.
    elements(15, 5, 6), elements(22, 5, 6), elements(26, 5, 6), elements(31, 5, 6), elements(38, 5, 6),
    elements(46, 5, 6), elements(50, 5, 6), elements(55, 5, 6), elements(59, 5, 6),
    elements(64, 6, 7), elements(71, 6, 7), elements(76, 6, 7), elements(83, 6, 7), elements(91, 6, 7),
    elements(95, 6, 7),
    elements(538, 3, 4),
};

template <std::size_t R>
constexpr std::size_t entry_count(const run (&runs)[R]) {
  std::size_t count = 0;
  // Both ends of a run count: times(206, 235, 16) adds 30 * 16 = 480.
  for (const run& r : runs)
    count += std::size_t{r.last - r.first + 1u} * (r.element_last - r.element_first + 1u);
  return count;
}

// N must be the exact total. A smaller one would write past the array, which a constant expression
// does not allow, and a larger one would leave zeroed entries at the end.
template <std::size_t N, std::size_t R>
constexpr std::array<dt_connect_entry, N> expand(const run (&runs)[R]) {
  static_assert(N > 0);
  std::array<dt_connect_entry, N> table{};
  std::int32_t position = 0;
  // All elements of one parameter come before the next parameter. The counters are 32 bits wide
  // because a 16-bit one would wrap after a last value of 65535 and never leave the loop.
  for (const run& r : runs)
    for (std::uint32_t parameter = r.first; parameter <= r.last; ++parameter)
      for (std::uint32_t element = r.element_first; element <= r.element_last; ++element) {
        table[static_cast<std::size_t>(position)] = {position, static_cast<std::uint16_t>(parameter), 0,
                                                     static_cast<std::uint16_t>(element)};
        ++position;
      }
  return table;
}

// A change to the runs that alters a total stops the build here; one that only reorders entries
// keeps the total and passes.
static_assert(entry_count(system_runs) == c_connect_table::system_entry_count);
static_assert(entry_count(protection_runs) == c_connect_table::protection_entry_count);

constexpr auto system_table = expand<c_connect_table::system_entry_count>(system_runs);
constexpr auto protection_table = expand<c_connect_table::protection_entry_count>(protection_runs);

std::once_flag g_checked;

// The pointer leads into a constant table that lives as long as the program, so it outlasts the
// c_connect_table object and is not freed. With N = 564, position 563 is the last entry and 564
// gives nullptr.
template <std::size_t N>
const dt_connect_entry* entry_at(const std::array<dt_connect_entry, N>& table, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= N)
    return nullptr;
  return &table[static_cast<std::size_t>(position)];
}

} // namespace

c_connect_table::c_connect_table() {
  // Other threads making their first object wait here until the check is done. If the check
  // throws, the flag stays unset and the next constructor tries again.
  std::call_once(g_checked, [this] { check_tables(); });
}

c_connect_table::~c_connect_table() = default;

const dt_connect_entry* c_connect_table::get_system_entry(int position) const {
  return entry_at(system_table, position);
}

const dt_connect_entry* c_connect_table::get_protection_entry(int position) const {
  return entry_at(protection_table, position);
}

int c_connect_table::check_tables() const {
  // Both checks run before their results are combined, so a mismatch in the system table does not
  // hide one in the protection table.
  const int system = check_connect_table(system_table, plugin_ids::text::SystemConnectTable);
  const int protection = check_connect_table(protection_table, plugin_ids::text::ProtectionConnectTable);
  return system == 0 && protection == 0 ? 0 : -1;
}

int check_connect_table(std::span<const dt_connect_entry> table, unsigned table_name) {
  namespace text = plugin_ids::text;
  int result = 0;
  for (std::size_t p = 0; p < table.size(); ++p) {
    if (table[p].position == static_cast<std::int32_t>(p))
      continue;
    const std::string message = zov::fill_placeholders(zov::load_string(text::ConnectTableError),
                                                       {zov::load_string(table_name), std::to_string(p)});
    zov::message_box(message, zov::load_string(text::ConnectTableCaption), zov::mb::Ok | zov::mb::IconError);
    result = -1;
  }
  return result;
}
