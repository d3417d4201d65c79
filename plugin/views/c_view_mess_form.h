#pragma once
// c_view_mess_form: the base of the two measured-value forms, the present values and the
// statistics. A form is a fixed layout in dialog units on a page of its own (it does not
// follow the window's size; a window smaller than the page scrolls it): the display-mode box
// with its radio pair "Absolut"/"Relativ", and value groups,
// each a group box with one row per measured-value item, a name field on the left and a
// right-aligned value field ("%7.2lf %s", or without decimals where the row says so, on a
// full pass and on a single row's update each). Every
// field starts as "---". Names and units come from the relay through the document's items.
//
// A full pass sets every row's name and value in the display mode the radio pair chooses,
// with the host's progress; each item reads the relay only for what it has not cached, so a
// switch back to a mode already shown asks the relay nothing. The form prints its groups as
// a two-column table: the group's caption, its rows, a separator.

#include "plugin/views/c_form_view.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QGroupBox;
class c_fitting_label;
class QRadioButton;
class QScrollArea;
class c_mess_item;

// A place on a form in dialog units.
struct form_point {
  int x = 0;
  int y = 0;
};
struct form_rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One row of a value group: the item it shows, its two fields, their places, its decimals on
// a full pass and on an update of the row alone.
struct mess_field_row {
  uint16_t item;
  int name_id;
  form_point name_at;
  int value_id;
  form_point value_at;
  int decimals = 2;
  int update_decimals = 2;
};

// A value group: its box, the box's caption (string id) and its rows in print order.
struct mess_field_group {
  int box_id;
  form_rect box;
  unsigned caption;
  std::span<const mess_field_row> rows;
};

// The fixed parts of a form.
struct mess_form_layout {
  form_point size;
  int mode_box_id;
  form_rect mode_box;
  form_rect absolute;
  form_rect relative;
  std::span<const mess_field_group> groups; // in print order
};

class c_view_mess_form : public c_form_view {
  Q_OBJECT

public:
  static constexpr int AbsoluteRadio = 532;
  static constexpr int RelativeRadio = 533;
  static constexpr int NameFieldWidth = 40; // dialog units
  static constexpr int ValueFieldWidth = 60;
  static constexpr int FieldHeight = 10;

  /// The display mode of the items (rpc_display_mode) that the radio pair chooses: absolute
  /// for "Absolut", relative for "Relativ".
  int display_mode() const;

  /// The name and the value field of item, or null when the form shows no such item.
  c_fitting_label* name_field(uint16_t item) const;
  c_fitting_label* value_field(uint16_t item) const;

  /// The groups through the list output dialog, titled by the document; nothing without one.
  /// The print shows what the form shows; it reads nothing.
  void print() override;

  /// The whole page, as far as the window's workspace has room for it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  /// The page that holds the form's controls, and the area that scrolls it.
  QWidget* page() const { return m_page; }
  QScrollArea* scroll_area() const { return m_scroll; }

protected:
  /// item_count: the number of items of the document (for the progress).
  c_view_mess_form(const mess_form_layout& layout, uint16_t item_count, view_timer timer = {});

  /// The document's item at index, or null (no document, or no such item).
  virtual c_mess_item* mess_item(uint16_t index) = 0;
  /// What a click on either radio button does.
  virtual void on_mode_clicked() { refresh_all(); }

  /// The captions of the mode box, the radio pair and the value groups.
  void set_captions() override;

  /// Every row's name and value in the chosen mode, the host's progress going from 0 to 100;
  /// nothing without the host's services or a document.
  void refresh_all();

  /// The value of item in the row's update format (and its name, so that a row whose name
  /// could not be read before gets it once the relay answers again); nothing for an item the
  /// form does not show, or without the host's services or a document.
  void show_item(uint16_t item);

  /// A rectangle of the form in pixels of the form's font.
  QRect to_pixels(const form_rect& rect) const;

  /// Runs work inside the plug-in's resources, reporting what it throws.
  static void run_handler(const char* context, const std::function<void()>& work);

private:
  struct field {
    const mess_field_row* row;
    c_fitting_label* name;
    c_fitting_label* value;
  };

  void build_form();
  c_fitting_label* add_field(int id, form_point at, int width, Qt::Alignment alignment);
  void show_row(const field& row, int mode, int decimals);
  const field* field_of(uint16_t item) const;

  const mess_form_layout& m_layout;
  uint16_t m_item_count;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_page = nullptr;
  QGroupBox* m_mode_box = nullptr;
  QRadioButton* m_absolute = nullptr;
  QRadioButton* m_relative = nullptr;
  std::vector<QGroupBox*> m_boxes; // those of the layout's groups
  std::vector<field> m_fields;     // in print order
};
