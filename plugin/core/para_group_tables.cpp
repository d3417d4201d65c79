/*
 * Holds the fixed lists of parameters behind each group window and answers lookups on them by
 * program-tree node. A caller finds the table with find_para_group, expands its text with
 * para_group_entries and gets the set number from para_group_set, passing the same node again. The
 * lists stay text until they are asked for, and each call of para_group_entries parses them anew.
 * The tables are built once and never change, so references and pointers to them can be kept.
 */
#include "plugin/core/para_group_tables.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace {

// Converts the whole of text to a decimal number, or throws std::invalid_argument. Empty text, a
// value beyond int32_t and leftover characters, such as a blank in "12 ", all count as errors.
int32_t number(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so the end pointer must be
  // compared too; otherwise "30x" would pass as 30.
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not a number: " + std::string(text));
  return value;
}

// Splits one list entry at its point: "303" gives parameter 303 with element 0, "445.10" gives
// parameter 445 with element 10. The part after the point is a whole number, not a fraction, so
// "445.1" and "445.10" are different elements.
para_group_entry parse_entry(std::string_view text) {
  // Must come before the number parsing, which would throw on a lone "-".
  if (text == "-")
    return {0, 0};
  const auto point = text.find('.');
  if (point == std::string_view::npos)
    return {0, number(text)};
  return {static_cast<uint16_t>(number(text.substr(point + 1))), number(text.substr(0, point))};
}

} // namespace

// The vector is built on the first call, and later calls return the same one. The string views in
// it refer to string literals, which live as long as the program.
const std::vector<para_group_table>& para_group_tables() {
  // Node ranges are inclusive, ascending and without gaps or overlaps from 0 to 116; a new group
  // has to keep that. The count before each list includes its "-" rows: PARA_SCHUTZ_SPANNUNG_G has
  // 11 parameters and 2 separators, hence 13. Where a list runs over several literals, the
  // compiler joins them, so each piece but the last must end in ", " or two entries would merge.
  static const std::vector<para_group_table> tables = {
      {0, 0, 20100, 0, "PARA_FELDDATEN", 34,
       "1, -, 2, 3, 4, 543, 544, 545, -, 546, 5, 6, 7, -, 8, 9, 10, 11, 547, -, 12, 548, 446, 447, -, "
       "549, 550, 551, -, 552, 553, 554, -, 555"},
      {1, 1, 57610, 0, "PARA_VERRIEGELUNG", 11,
       "445.1, 445.2, 445.3, 445.4, 445.5, 445.6, 445.7, 445.8, 445.9, 445.10, 445.11"},
      {2, 2, 20105, 0, "PARA_VDEW", 10, "303, 305, 306, 311, 304, 307, 308, 309, 310, 312"},
      {3, 3, 57602, 0, "PROFIBUS", 2, "394, 455"},
      {4, 4, 57645, 0, "MODBUS", 6, "449, 450, 451, 452, 453, 454"},
      {5, 8, 20114, 0, "PARA_KURZSCHLUSS_I_G", 43,
       "29.1, -, 30.1, 30.2, 30.3, 31.2, 31.3, 32, 33, 34, 35, 36, 31.5, 31.6, 652, 653, 31.1, 31.4, "
       "406, 407, 30.4, 433, -, 37.1, 37.2, 37.3, 38.2, 38.3, 39, 40, 41, 42, 43, 38.5, 38.6, 654, 655, "
       "38.1, 38.4, 408, 409, 37.4, 434"},
      {9, 12, 57689, 0, "PARA_KURZSCHLUSS_RUEKWAERTS_I_G", 25,
       "29.1, 37.1, 37.2, 37.3, 38.2, -, 38.3, -, 39, 40, 41, 42, 43, -, 38.5, 38.6, 654, 655, -, 38.1, "
       "38.4, 408, 409, 37.4, 434"},
      {13, 16, 20112, 0, "PARA_KURZSCHLUSS_I_GG", 37,
       "44, -, 45.1, 45.2, 45.3, 46.2, 46.3, 47, 48, 46.5, 46.6, 656, 657, 46.1, 46.4, 410, 411, 45.4, "
       "435, -, 49.1, 49.2, 49.3, 50.2, 50.3, 51, 52, 50.5, 50.6, 658, 659, 50.1, 50.4, 412, 413, 49.4, "
       "436"},
      {17, 20, 57690, 0, "PARA_KURZSCHLUSS_RUEKWAERTS_I_GG", 18,
       "44, 49.1, 49.2, 49.3, 50.2, 50.3, 51, 52, 50.5, 50.6, 658, 659, 50.1, 50.4, 412, 413, 49.4, 436"},
      {21, 24, 20113, 0, "PARA_KURZSCHLUSS_I_GGG", 1, "-"},
      {25, 28, 20115, 0, "PARA_KURZSCHLUSS_IE_G", 46,
       "62, 74, -, 75.1, 75.2, 75.3, 76.2, 76.3, 76.4, 77, 78, 79, 80, 81, 76.6, 76.7, 660, 661, 76.1, "
       "76.5, 422, 423, 75.4, 441, -, 82.1, 82.2, 82.3, 83.2, 83.3, 83.4, 84, 85, 86, 87, 88, 83.6, "
       "83.7, 662, 663, 83.1, 83.5, 424, 425, 82.4, 442"},
      {29, 32, 57692, 0, "PARA_KURZSCHLUSS_IE_G_RUEKWAERTS", 24,
       "82.1, 82.2, 82.3, 83.2, 83.3, 83.4, 84, 85, 86, 87, 88, -, 83.6, 83.7, 662, 663, -, 83.1, 83.5, "
       "424, 425, -, 82.4, 442"},
      {33, 36, 20116, 0, "PARA_KURZSCHLUSS_IE_GG", 39,
       "89, -, 90.1, 90.2, 90.3, 91.2, 91.3, 91.4, 92, 93, 91.6, 91.7, 664, 665, 91.1, 91.5, 426, 427, "
       "90.4, 443, -, 94.1, 94.2, 94.3, 95.2, 95.3, 95.4, 96, 97, 95.6, 95.7, 666, 667, 95.1, 95.5, 428, "
       "429, 94.4, 444"},
      {37, 40, 57693, 0, "PARA_KURZSCHLUSS_IE_GG_RUEKWAERTS", 22,
       "94.1, 94.2, 94.3, 95.2, 95.3, 95.4, -, 96, 97, -, 95.6, 95.7, 666, 667, -, 95.1, 95.5, -, 428, "
       "429, 94, 444"},
      {41, 44, 20117, 0, "PARA_SCHUTZ_AWE", 25,
       "116.1, 116.2, 116.3, 116.4, 135, 134, 116.6, -, 117, 118, 119, 120, 121, 122, 123, 124, 125, "
       "126, 127, 128, 129, 130, 131, 132, 133"},
      {45, 48, 20118, 0, "PARA_SCHUTZ_UEBERLAST", 8, "106, 107, 111.1, 111.2, 111.3, 112, 113, 115"},
      {49, 52, 20119, 0, "PARA_SCHUTZ_SCHIEFLAST", 13,
       "98.1, 98.2, 98.3, 99, 100, -, 101.1, 101.2, 101.3, 102, 103, 104, 105"},
      {53, 56, 20120, 20121, "PARA_SCHUTZ_SPANNUNG_G", 13,
       "152, -, 153.1, 153.2, 153.3, 154, 155, -, 156.1, 156.2, 156.3, 157, 158"},
      {57, 60, 20120, 20122, "PARA_SCHUTZ_SPANNUNG_L", 15,
       "159, -, 160.1, 160.2, 160.3, 650, 161, 162, -, 163.1, 163.2, 163.3, 651, 164, 165"},
      {61, 64, 20123, 0, "PARA_SCHUTZ_VER_SPANNUNG", 11,
       "166.1, 166.2, 166.3, 167, 168, -, 169.1, 169.2, 169.3, 170, 171"},
      {65, 68, 20124, 0, "PARA_SCHUTZ_FREQUENZ", 27,
       "173, 174, 139, -, 140.1, 140.2, 140.5, 141, 142, -, 143.1, 143.2, 143.5, 144, 145, -, 146.1, "
       "146.2, 146.5, 147, 148, -, 149.1, 149.2, 149.5, 150, 151"},
      {69, 72, 20125, 0, "PARA_SCHUTZ_LEISTUNG", 25,
       "175, -, 176.1, 176.2, 176.3, 177, 178, -, 179.1, 179.2, 179.3, 180, 181, -, 182.1, 182.2, 182.3, "
       "183, 184, -, 185.1, 185.2, 185.3, 186, 187"},
      {73, 76, 20129, 0, "PARA_SCHUTZ_LS_VERSAGER", 7, "188.1, 188.2, 188.3, 189, 190, 668, 669"},
      {77, 80, 20127, 0, "PARA_SCHUTZ_UEBER_TCS", 8, "136.1, 136.2, 398, 399.1, 399.2, 399.3, 399.4, 399.5"},
      {81, 84, 20128, 0, "PARA_SCHUTZ_UEBER_FUSE_FAIL", 4, "191.1, 191.2, 191.3, 192"},
      {85, 88, 57679, 0, "PARA_SCHUTZ_INRUSH_SUPERVISION_IH2", 6, "586.1, 586.2, 587, 588, 589, 590"},
      {89, 92, 57680, 0, "PARA_SCHUTZ_INRUSH_SUPERVISION_IEH2", 4, "591.1, 591.2, 592, 593"},
      {93, 96, 57682, 0, "PARA_SCHUTZ_TEMPERATURE_SUPERVISION", 21,
       "565.1, 565.2, 566, 567, -, 568.1, 568.2, 568.3, 569, 570, -, 571.1, 571.2, 572, 573, -, 574.1, "
       "574.2, 574.3, 575, 576"},
      {97, 100, 57683, 0, "PARA_SCHUTZ_OVEREXCITATION_U_F", 11,
       "577.1, 577.2, 577.3, 578, 579, -, 580.1, 580.2, 580.3, 581, 582"},
      {101, 104, 57608, 0, "PARA_SCHUTZ_IDIFF", 25,
       "526.1, 526.2, 526.3, 527, 528, 529, 530, 531, 539, 540, 538.1, 532, 535, 538.2, 533, 538.3, 534, "
       "536, 537, 538.4, -, 541.1, 541.2, 541.3, 542"},
      {105, 108, 57691, 0, "PARA_SCHUTZ_ERD_DIFF_SCHUTZ", 12,
       "556.1, 556.2, 556.3, 557, 558, 559, 560, -, 561.1, 561.2, 561.3, 562"},
      {109, 109, 20225, 0, "PARA_STATISTISCHE_PARAMETER", 4, "387, 388, 389, 390"},
      {110, 110, 20106, 0, "PARA_STOERSCHREIBER", 5, "243, 244, 245, 246, 392"},
      {111, 111, 20243, 0, "TRIP_QUITTIERUNG", 1, "391"},
      {112, 112, 20176, 0, "UMSCHALTBARE_PARA", 4, "297, 298, 300, 299"},
      {113, 113, 57685, 0, "ANALOG_IN", 2, "563, 564"},
      {114, 114, 57677, 0, "INTERNAL_PROTECTION", 35,
       "594, 603, 604, 595, 605, 606, 596, 597, 609, 610, 598, 611, 612, 599, 601, 602, 607, 608, 613, "
       "600, 625, 626, 627, 628, 614, 615, 616, 617, 618, 619, 620, 621, 622, 623, 624"},
      {115, 115, 57678, 0, "EXTERNAL_PROTECTION", 12, "629, 630, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640"},
      {116, 116, 57688, 0, "EXTERNAL_PROTECTION", 9, "641.1, 642, 643, 644, 645, 646, 647, 648, 649"},
  };
  return tables;
}

// The range test includes both ends, so node 58 finds the table of nodes 57 to 60. The pointer
// refers into the static vector; the caller must not delete it.
const para_group_table* find_para_group(int node) {
  for (const para_group_table& table : para_group_tables())
    if (node >= table.first_node && node <= table.last_node)
      return &table;
  return nullptr;
}

// Keeps the order of the text, separators included, so positions in the result match those in the
// list. An empty list gives an empty vector; a malformed entry lets the exception from number
// through.
std::vector<para_group_entry> para_group_entries(const para_group_table& table) {
  std::vector<para_group_entry> entries;
  std::string_view rest = table.entries;
  while (!rest.empty()) {
    // Searches for comma and blank together, because a blank left in front of the next entry would
    // make number throw.
    const auto comma = rest.find(", ");
    entries.push_back(parse_entry(rest.substr(0, comma)));
    // The last entry has no separator behind it, so rest is emptied to end the loop. Without this
    // test npos + 2 would wrap to 1, and a final "555" would yield 55 and 5 as extra entries.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
  }
  return entries;
}

// Expects a node within the table's own range and does not check it.
uint16_t para_group_set(const para_group_table& table, int node) {
  // A table for a single node belongs to no protection set and gives 0. Otherwise the set is the
  // position in the range, counted from 1: node 58 in the range 57 to 60 gives 58 - 57 + 1 = 2.
  return table.first_node == table.last_node ? 0 : static_cast<uint16_t>(node - table.first_node + 1);
}
