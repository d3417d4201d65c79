#pragma once
// The configuration rows: what a switchgear symbol's configuration text says (number, type,
// movable, controllable, internal identifier, power output), the choices of the seven
// properties of a row, the text a saved row becomes, and which values of two rows conflict.
//
// Choices carry a key, the value as the rules compare it (the words of the configuration
// text's own vocabulary, "yes", "S1", "OM4", "Q0  <tripable, SG No. S1>"), and the id of the
// text a person sees for it; the keys never reach the screen.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devicelib {

inline constexpr int config_row_count = 5;
inline constexpr int row_property_count = 7;
inline constexpr std::size_t identifier_length = 5;

// Type codes.
namespace swg_type {
inline constexpr int earthing = 0;   // E
inline constexpr int isolating = 1;  // T
inline constexpr int load_break = 2; // L
inline constexpr int breaker = 3;    // S
inline constexpr int truck = 4;      // W
} // namespace swg_type

// The seven properties of a row, in the order of the tree.
namespace property {
inline constexpr int number = 0;
inline constexpr int type = 1;
inline constexpr int movable = 2;
inline constexpr int controllable = 3;
inline constexpr int power_output = 4;
inline constexpr int identifier = 5;
inline constexpr int interlocking = 6;
} // namespace property

struct ConfigRow {
  int used = 0;
  int type = 0;
  int movable = 0;
  int controllable = 0;
  std::string identifier;      // at most identifier_length characters
  std::uint16_t power_output = 0;
  std::string number_text;     // the two characters "S1".."S5" as read
  friend bool operator==(const ConfigRow&, const ConfigRow&) = default;
};

// Parses the part of a configuration text after its '#' into row (a letter that names no
// type leaves the row's type as it was). Answers the switchgear number 1..5, 0 when the
// number is not valid.
int parse_config_row(std::string_view text, ConfigRow& row);

struct Choice {
  std::string_view key;
  unsigned text_id = 0; // 0: the key is shown as it is
};
using Choices = std::span<const Choice>;

inline constexpr std::string_view key_not_valid = "-Not valid-";
inline constexpr std::string_view key_unknown = "unknown";
inline constexpr std::string_view key_none = "None";
inline constexpr std::string_view key_yes = "yes";

Choices number_choices();
Choices type_choices();
Choices movable_choices();
Choices controllable_choices();
Choices yes_no_choices();
// The choice of a type code in type_choices, -1 for any other code.
int type_choice(int type_code);

// Power outputs: name and code, "None" 0 .. "OL3/OL4" 7.
struct PowerOutput {
  std::string_view name;
  std::uint16_t code;
};
std::span<const PowerOutput> power_outputs();
// The codes the device type offers (1 and 3, 2, 4; "None" alone for another type).
std::vector<std::uint16_t> power_output_codes(int device_type);
// The power output choices for those codes, and for every code (the read-only sheet).
std::vector<Choice> power_output_choices(const std::vector<std::uint16_t>& codes);
// The code of a name (exact comparison), -1 when the table has none.
int power_output_code(std::string_view name);

// The designation table: one group per type, "unknown" first.
struct Designation {
  unsigned text_id;
  std::string_view key;  // the display text the rules compare
  std::string_view code; // the identifier code stored
};
std::span<const Designation> designation_group(int type_code);
std::vector<Choice> designation_choices(int type_code);
// The row of the group whose code equals the identifier (a truck's up to its '?'); 0 else.
int designation_choice(int type_code, std::string_view identifier);

// The 18 identifiers the read-only sheet offers ("unknown" first) and the one selected: the
// identifier as stored, "unknown" (0) when it is none of them.
std::vector<Choice> identifier_choices();
int identifier_choice(std::string_view identifier);

// The row's saved form from the keys of its seven properties.
struct ComposedRow {
  std::string text;     // prefix '#' number type movable controllable identifier ',' power output
  int interlocking = 0; // 1: interlocking conditions wanted
  unsigned error = 0;   // the message id when the row is not valid
};
ComposedRow compose_config_row(const std::array<std::string, row_property_count>& keys, int type_code,
                               std::string_view prefix);

// Whether a property takes part in the duplicate check (number, power output, identifier).
bool checks_duplicates(int property_index);
// Values the duplicate check passes over.
bool skips_duplicate_check(std::string_view value);

enum class Conflict { none, in_use, tripable };
// Whether value k of another row conflicts with the chosen value j.
Conflict conflict(std::string_view j, std::string_view k);

struct DuplicateHit {
  int row;
  Conflict conflict;
};
// The conflicts of row's value with the same property of the other rows: the rows after it
// first; the rows before it only when none after it conflicts. Empty values are passed over.
std::vector<DuplicateHit> duplicate_hits(int row, const std::vector<std::string>& values);

// The ids of the two status column texts of a status code (0: the column stays empty).
struct StatusTexts {
  unsigned configuration = 0;
  unsigned interlocking = 0;
};
StatusTexts status_texts(int status);
// The interlocking column of a row with status code status while its interlocking choice says
// wanted: the stored status when it agrees with the choice, else the status a save would give.
unsigned interlocking_status_text(int status, bool wanted);

} // namespace devicelib
