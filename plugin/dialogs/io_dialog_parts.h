#pragma once
// What the digital input and signal relay dialogs share beside the value dialogs' parts: a
// drop-down list of texts from the string table, a field for a whole number that OK checks
// against its range, and the parameter accessors they read and write (set 0, the element of
// their input or relay).

#include "plugin/core/c_parameter.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class CNumEdit;
class QWidget;

namespace zov::gui {
class Dialog;
}

namespace io_dialogs {

/// A drop-down list with id whose entries are the table texts, named by the table text name.
QComboBox* text_box(zov::gui::Dialog& dialog, int id, unsigned name, std::initializer_list<unsigned> entries);
/// A field with id for a whole number, named by the table text name: a decimal sign or any
/// other slip is refused as it is typed.
CNumEdit* number_field(zov::gui::Dialog& dialog, int id, unsigned name);

/// The whole number in field when it lies within minimum..maximum; else the range message
/// ("a whole number between minimum and maximum"), the field gets the focus, and nothing.
std::optional<int32_t> checked_number(CNumEdit& field, int32_t minimum, int32_t maximum);

/// A value as the dialogs show it: the whole number ("%ld").
std::string whole_number_text(double value);

/// The accessor of parameter for the edit session (set 0) and element.
c_parameter session_parameter(uint32_t number, uint16_t element);

/// Sets the window title of dialog to the table text caption with number for its "%d".
void set_caption(zov::gui::Dialog& dialog, unsigned caption, int number);
/// The same, and the Cancel button's text "Schließen".
void set_caption_and_close(zov::gui::Dialog& dialog, unsigned caption, int number);

} // namespace io_dialogs
