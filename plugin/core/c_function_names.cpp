/*
 * Holds the input and relay function names for the whole process and prepares them for display.
 * load fills a list through c_fct_file; names, get_function_name and shown_entries only read what
 * is there, so load has to come first. Display drops placeholders, then the functions already
 * held, and sorts last, while each entry carries its original position along.
 */
#include "plugin/core/c_function_names.h"

#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_fct_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr char no_function_name[] = "---";

// An empty list means "not loaded"; there is no separate flag.
std::vector<std::string> s_input_functions;
std::vector<std::string> s_relay_functions;
// Gives names something to return a reference to when the kind has no list.
const std::vector<std::string> s_no_functions;

std::vector<std::string>* list_of(int kind) {
  switch (kind) {
  case function_kind::input:
    return &s_input_functions;
  case function_kind::relay:
    return &s_relay_functions;
  default:
    return nullptr;
  }
}

// The function texts of each list in the cache: kind of texts and state selector.
struct cache_texts {
  int32_t kind;
  int32_t state;
};

// Kinds other than relay get the input texts; load has already turned away kinds without a list.
cache_texts cache_texts_of(int kind) {
  if (kind == function_kind::relay)
    return {fct_kind::relays, fct_state::off};
  return {fct_kind::digital_inputs, fct_state::on};
}

bool is_placeholder(const std::string& name) { return name.empty() || name.front() == ' '; }

// Each Windows-1252 byte as it is compared first: capitals as small letters, letters with
// marks as their base letters, a few as two letters.
const std::array<std::string, 256>& folded_bytes() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> folded;
    // Bytes not folded below, such as digits and punctuation, stand for themselves.
    for (int byte = 0; byte < 256; ++byte)
      folded[byte] = std::string(1, char(byte));
    for (int byte = 'A'; byte <= 'Z'; ++byte)
      folded[byte] = std::string(1, char(byte - 'A' + 'a'));
    const auto fold = [&](std::initializer_list<int> bytes, const char* base) {
      for (int byte : bytes)
        folded[byte] = base;
    };
    fold({0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5}, "a");
    fold({0xC6, 0xE6}, "ae");
    fold({0xC7, 0xE7}, "c");
    fold({0xD0, 0xF0}, "d");
    fold({0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, "e");
    fold({0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, "i");
    fold({0xD1, 0xF1}, "n");
    fold({0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8}, "o");
    fold({0x8C, 0x9C}, "oe");
    fold({0x8A, 0x9A}, "s");
    fold({0xDF}, "ss");
    fold({0xDE, 0xFE}, "th");
    fold({0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}, "u");
    fold({0xDD, 0xFD, 0x9F, 0xFF}, "y");
    fold({0x8E, 0x9E}, "z");
    return folded;
  }();
  return table;
}

std::string folded(const std::string& name) {
  std::string result;
  result.reserve(name.size());
  // Read as unsigned, so that 0xE4 indexes entry 228 and not a negative one.
  for (unsigned char byte : name)
    result += folded_bytes()[byte];
  return result;
}

} // namespace

void c_function_names::load(int kind) {
  std::vector<std::string>* list = list_of(kind);
  if (!list || !list->empty())
    return;
  const c_exe_wait_cursor wait;
  const cache_texts texts = cache_texts_of(kind);
  // The result can be ignored: on failure load_texts leaves the list as it was, empty.
  c_fct_file().load_texts(texts.state, texts.kind, *list);
}

// The reference is to the live list, so free_function_names empties what a caller still holds.
const std::vector<std::string>& c_function_names::names(int kind) {
  const std::vector<std::string>* list = list_of(kind);
  return list ? *list : s_no_functions;
}

std::string c_function_names::get_function_name(int kind, int position) {
  const std::vector<std::string>& list = names(kind);
  if (position < 0 || std::size_t(position) >= list.size())
    return no_function_name;
  return list[position];
}

std::vector<function_entry> c_function_names::shown_entries(int kind, int order,
                                                           const std::optional<choice_target>& held_by) {
  if (order != function_order::numeric && order != function_order::alphabetic)
    return {};
  const std::vector<std::string>& list = names(kind);
  std::vector<function_entry> entries;
  for (std::size_t position = 0; position < list.size(); ++position)
    if (!is_placeholder(list[position]))
      entries.push_back({list[position], int(position)});
  // The function at position 4 is stored in a routing as 5, hence the + 1 for the comparison.
  if (held_by)
    keep_held(*held_by, entries, [](const function_entry& entry) { return entry.position + 1; });
  // Numeric order needs no sort, since the loop above gathers the entries by rising position.
  if (order == function_order::alphabetic)
    std::ranges::stable_sort(entries, function_name_less, &function_entry::name);
  return entries;
}

void c_function_names::free_function_names() {
  s_input_functions.clear();
  s_relay_functions.clear();
}

// std::string compares its bytes as unsigned values.
bool function_name_less(const std::string& a, const std::string& b) {
  // "Maß" and "Mass" both fold to "mass"; the bytes then decide, and "Mass" comes first because s
  // (0x73) is below ß (0xDF). Only identical names therefore compare as equal.
  const std::string folded_a = folded(a);
  const std::string folded_b = folded(b);
  return folded_a != folded_b ? folded_a < folded_b : a < b;
}
