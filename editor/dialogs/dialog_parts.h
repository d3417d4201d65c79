#pragma once
// What the editor's dialogs share: the OK and Cancel row, the validation of a number field.

#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class QHBoxLayout;
class QSpinBox;

namespace zov::gui {
class Dialog;
}

namespace pentrix {

// The OK (IdOk, the default button) and, when asked, the Cancel button (IdCancel) at the right.
QHBoxLayout* ok_cancel_row(zov::gui::Dialog& dialog, bool with_cancel = true);

// A spin box's text as a whole number within minimum .. maximum; otherwise the standard
// message ("Please enter an integer between ...") is shown, the field gets the focus and the
// text is selected, and the answer is none.
std::optional<int> validated_number(QSpinBox& field, int minimum, int maximum);

// The text id of the table with its placeholders filled in order with values
// (zov::fill_placeholders).
QString qt_filled(unsigned id, std::initializer_list<std::string_view> values);

} // namespace pentrix
