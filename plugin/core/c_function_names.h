#pragma once
// c_function_names: the two lists of device function names that the routing dialogs offer:
// the input functions (what a digital input can be routed to) and the relay functions (what
// an output relay can signal). Reading the names from the relay is slow, so each list is
// filled once for the whole plug-in from the connected relay's function-text cache
// (c_fct_file) and kept until a routing tree window closes and frees both.
//
// A name's position in its list (from 0) is its function position, the relay's own numbering;
// routing parameters store it plus 1. A name that is empty or begins with a blank is a
// placeholder: it keeps its position but is never shown.
//
// Names are Windows-1252 bytes, as the relay gives them. User-interface thread only.

#include "plugin/core/held_choices.h"

#include <optional>
#include <string>
#include <vector>

// The kinds of function lists; any other kind (0 when a routing is "not assigned") has none.
namespace function_kind {
inline constexpr int input = 1;
inline constexpr int relay = 2;
} // namespace function_kind

// The orders of the names shown; any other order shows none.
namespace function_order {
inline constexpr int numeric = 1;    // by function position
inline constexpr int alphabetic = 2; // by name (function_name_less)
} // namespace function_order

// One name to show, with its function position.
struct function_entry {
  std::string name;
  int position = 0;
  friend bool operator==(const function_entry&, const function_entry&) = default;
};

class c_function_names {
public:
  /// Fills the list of kind when it is empty: under the host's wait cursor, from the cache
  /// file of the connected relay, which is written from the relay's texts first when it is
  /// missing or stale. When the relay cannot be identified the list stays empty and the next
  /// call tries again. Nothing for another kind.
  static void load(int kind);
  /// The list of kind (empty for another kind, and until it is loaded).
  static const std::vector<std::string>& names(int kind);
  /// The name at position of kind's list; "---" for another kind, an empty list, or a position
  /// outside the list.
  static std::string get_function_name(int kind, int position);
  /// The names of kind's list to show in order, each with its position; placeholders are
  /// left out, and with held_by the functions that element does not hold as chosen (a routing
  /// stores position + 1; held_values). Another order gives none.
  static std::vector<function_entry> shown_entries(int kind, int order,
                                                   const std::optional<choice_target>& held_by = std::nullopt);
  /// Empties both lists; the next load reads the cache file again. The routing tree windows
  /// call it when they close.
  static void free_function_names();
};

/// The alphabetic order of names: first by their letters without case and without marks
/// (Windows-1252 letters with marks sort with their base letter: ä, á, à, â as a; ö as o; ü as
/// u; ç as c; ñ as n; ß as ss; æ as ae; œ as oe), then by their bytes, so "Abc" comes before
/// "abc" and "abc" before "äbc". Equal names keep their positions' order (the caller sorts
/// stably).
bool function_name_less(const std::string& a, const std::string& b);
