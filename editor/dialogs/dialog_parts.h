#pragma once
// What the editor's dialogs share: the OK and Cancel row, the validation of a number field.

#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class CNumEdit;
class QHBoxLayout;
struct WholeNumberSpin;

namespace zov::gui {
class Dialog;
}

namespace pentrix {

// The OK (IdOk, the default button) and, when asked, the Cancel button (IdCancel) at the right.
QHBoxLayout* ok_cancel_row(zov::gui::Dialog& dialog, bool with_cancel = true);

// A field of whole numbers with its spin arrows (a row owned by whoever lays it out), showing
// value. It takes any whole number as typed, so that a number can be typed digit by digit
// whatever its bounds and OK names one out of bounds (validated_number) instead of the field
// keeping another; the arrows step by 1 within minimum .. maximum.
WholeNumberSpin whole_number_spin(int minimum, int maximum, int value);

// A field's number as a whole number within minimum .. maximum; otherwise the standard
// message ("Please enter an integer between ...") is shown, the field gets the focus and the
// text is selected, and the answer is none.
std::optional<int> validated_number(CNumEdit& field, int minimum, int maximum);

// The text id of the table with its placeholders filled in order with values
// (zov::fill_placeholders).
QString qt_filled(unsigned id, std::initializer_list<std::string_view> values);

} // namespace pentrix
