#pragma once
// What a numeric edit field holds and decides, without a widget: the limits, the step, the
// number of decimals its values are written with, and the check of a text. Numbers are read
// and written in the C locale only (point as the decimal separator, no "inf", "nan" or
// hexadecimal forms), whatever the program's locale. A comma the user types is the decimal
// separator too: the field turns it into the point it shows.

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zov::controls {

// The result of a text check, with the values the edit's callers compare against.
enum class NumCheck : int {
  Valid = 0,      // one number, nothing after it, within the limits
  OutOfRange = 1, // a number outside the limits
  NotANumber = 2, // not a number, characters after it, or an empty text
  Started = 3,    // a number being started: a lone sign, point, or sign and point ("-", ".", "-."); a
                  // field of whole numbers starts with a lone sign only
};

// Why an edit was refused, for the tip the field shows.
enum class Refusal {
  DoubledDecimalSign, // a decimal sign typed beside the one the number has: costs only that key
  WholeNumbersOnly,   // a decimal sign, a decimal or an exponent in a field of whole numbers
  TooManyDecimals,    // a decimal beyond the count the field takes, or an exponent there
  OutOfRange,         // a number outside the limits
  NotANumber,         // anything else that leaves no number
};

class NumEditModel {
public:
  static constexpr float LowestLimit = std::numeric_limits<float>::lowest();
  static constexpr float HighestLimit = std::numeric_limits<float>::max();

  unsigned decimals() const { return m_decimals; }
  bool show_errors() const { return m_show_errors; }
  void set_show_errors(bool on) { m_show_errors = on; }
  float step() const { return m_step; }
  void set_step(float step) { m_step = step; }
  float minimum() const { return m_minimum; }
  float maximum() const { return m_maximum; }
  // Both bounds are inclusive; their order is not checked.
  void set_limits(float minimum, float maximum);
  // The most decimals a number may have: a text with more (zeros after them aside), or in
  // exponent form, is no number of the field, and none means a whole number, without a point.
  // Nothing: any.
  std::optional<unsigned> decimal_limit() const { return m_decimal_limit; }
  void set_decimal_limit(std::optional<unsigned> limit);

  NumCheck check(std::string_view text) const;
  // The error message of a check result; empty for the results that are no error.
  static std::string_view message(NumCheck result);
  // The number of a valid text; the minimum for any other text.
  float number_of(std::string_view text) const;

  // Lets the decimals grow to those the value shows with six significant digits (none for
  // a value shown in exponent form) and answers the format of values from now on ("%.2f").
  std::string make_format(float value);
  // The text for value, with the decimals grown to it; nothing when value is not finite or
  // outside the limits.
  std::optional<std::string> text_of(float value);
  // number plus count steps, kept within the limits.
  float stepped(float number, int count) const;

  // text with every comma turned into a point: a German engineer writes the decimal
  // separator as a comma, and the keypad of a German keyboard types one.
  static std::string with_decimal_points(std::string_view text);

  struct EditOutcome {
    NumCheck check = NumCheck::Valid;      // of the edited text, its commas read as points
    std::optional<std::string> restore;    // the text that replaces a refused edit: before
    std::optional<std::string> with_points; // the text that stands, when the edit brought a comma
    bool emptied = false; // the edit deleted the whole text: before comes back (restore), whole
  };
  // Judges an edit from before to after, a comma in after read as the decimal point: a valid
  // text stands (its decimals count from now on), a number being started stands, an edit that
  // leaves the field empty (or blank) brings before back as emptied, and anything else is
  // refused and the text of before comes back as it stood, so that the next key goes on from
  // there.
  EditOutcome settle_edit(std::string_view before, std::string_view after);
  // Why the edit from before to after is refused (settle_edit refused it). A decimal sign
  // inserted right beside the one before holds is a doubled key whatever the rest of the
  // field's rule: dropping it leaves the number the user is typing.
  Refusal refusal_of(std::string_view before, std::string_view after) const;
  // What the edit from before to after put into the text (empty for a deletion), as typed.
  static std::string_view inserted(std::string_view before, std::string_view after);

private:
  bool within_limits(float value) const;
  std::optional<float> valid_number(std::string_view text) const;

  bool within_decimal_limit(std::string_view number) const;

  unsigned m_decimals = 0; // only grows, up to the decimal limit
  std::optional<unsigned> m_decimal_limit;
  bool m_show_errors = false;
  float m_step = 1.0f;
  float m_minimum = LowestLimit;
  float m_maximum = HighestLimit;
};

} // namespace zov::controls
