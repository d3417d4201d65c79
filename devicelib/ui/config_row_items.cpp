/*
 * Builds one branch of the property tree per configuration, a parent with a combo item for each
 * property, and works on the rows so built. The row mode decides which choices a property offers
 * and whether it can be edited. Rows are kept in a vector in which position is the row number;
 * find_item turns a tree item into such a place, and check_duplicates takes a place to compare one
 * property over all rows and ask the user about conflicts. fit_label_column widens the tree to its
 * labels once rows are in.
 */
#include "devicelib/ui/config_row_items.h"

#include "devicelib/core/devicelib_ids.h"
#include "devicelib/ui/c_property_tree_combo_item.h"
#include "devicelib/ui/library_texts.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"

#include <QComboBox>

#include <algorithm>

namespace devicelib {
namespace {

std::vector<Choice> all(Choices choices) { return {choices.begin(), choices.end()}; }

int number_index(const RowSource& source) {
  if (!source.number_valid)
    return 0;
  const Choices numbers = number_choices();
  // Choice 0 is the answer for an invalid or unlisted number, so the search starts at 1.
  for (std::size_t i = 1; i < numbers.size(); ++i)
    if (numbers[i].key == source.row.number_text)
      return static_cast<int>(i);
  return 0;
}

struct Property {
  std::vector<Choice> choices;
  int selected;
};

Property power_output_property(const RowSource& source, RowMode mode, int device_type) {
  // Here the output code itself is the index: 3 selects the fourth choice, while 7 or more selects
  // none (-1).
  if (mode == RowMode::sheet) // every output but the last, whatever the device offers
    return {power_output_choices({0, 1, 2, 3, 4, 5, 6}), source.row.power_output < 7 ? source.row.power_output : -1};
  std::vector<Choice> choices = power_output_choices(power_output_codes(device_type));
  int selected = 0;
  const auto outputs = power_outputs();
  // This list depends on the device, so a code is not its index and the name is compared instead.
  // If the choices are those of the codes 0, 2 and 5, output 5 is selected at index 2; an output
  // the device does not offer falls back to the first choice.
  if (source.row.power_output < outputs.size())
    for (std::size_t i = 0; i < choices.size(); ++i)
      if (choices[i].key == outputs[source.row.power_output].name)
        selected = static_cast<int>(i);
  return {choices, selected};
}

Property property_of(int p, const RowSource& source, RowMode mode, int device_type) {
  const ConfigRow& row = source.row;
  switch (p) {
  case property::number: return {all(number_choices()), number_index(source)};
  case property::type: return {all(type_choices()), type_choice(row.type)};
  case property::movable: return {all(movable_choices()), row.movable ? 0 : 1};
  case property::controllable: return {all(controllable_choices()), row.controllable ? 0 : 1};
  case property::power_output: return power_output_property(source, mode, device_type);
  case property::identifier:
    if (mode == RowMode::sheet)
      return {identifier_choices(), identifier_choice(row.identifier)};
    return {designation_choices(row.type), designation_choice(row.type, row.identifier)};
  // Interlocking ends up here; status 3 selects the second choice, any other status the first.
  default: return {all(yes_no_choices()), source.status == 3 ? 1 : 0};
  }
}

bool read_only(int p, const RowSource& source, RowMode mode) {
  // Only configure mode allows editing, and even there the type is fixed and movable is open for
  // breakers alone.
  if (mode != RowMode::configure)
    return true;
  return p == property::type || (p == property::movable && source.row.type != swg_type::breaker);
}

} // namespace

RowItems build_config_row(zov::controls::CPropertyTreeCtrl& tree, int row_index, const RowSource& source, RowMode mode,
                          int device_type) {
  LibraryScope scope;
  RowItems built;
  auto* parent = tree.insert<proptree::CPropertyTreeItem>();
  built.label = zov::load_string(ids::no_label) + " " + std::to_string(row_index + 1);
  parent->SetLabelText(built.label);
  parent->SetInfoText(zov::load_string(ids::row_info));
  parent->SetLabelTextColor(0);
  built.parent = parent;
  for (int p = 0; p < row_property_count; ++p) {
    auto* item = tree.insert<CPropertyTreeComboItem>(parent);
    // Labels and info texts are found by adding p to a first id, so the order of the properties
    // and of the string ids must stay in step.
    const unsigned label = mode == RowMode::sheet && p == property::interlocking ? ids::read_only_interlocking
                                                                                 : ids::property_label_first + p;
    item->SetLabelText(zov::load_string(label));
    item->SetInfoText(zov::load_string(ids::property_info_first + p));
    // An invalid number colours the labels of all the row's properties, not just the number's.
    if (!source.number_valid)
      item->SetLabelTextColor(invalid_colour);
    const Property property = property_of(p, source, mode, device_type);
    // The order matters: set_choices clears any selection, so select must follow it, and Create
    // needs the item already inserted in the tree. select also records the choice as committed,
    // the one a refused duplicate returns to.
    item->set_choices(property.choices);
    item->Create(tree);
    item->select(property.selected);
    item->ReadOnly(read_only(p, source, mode));
    item->SetCheckFlag(checks_duplicates(p) ? 1 : 0);
    built.items[static_cast<std::size_t>(p)] = item;
  }
  return built;
}

int add_spacer(zov::controls::CPropertyTreeCtrl& tree, proptree::CPropertyTreeItem* parent) {
  auto* spacer = tree.insert<proptree::CPropertyTreeItem>(parent);
  spacer->ReadOnly(true);
  spacer->SetTextColor(spacer_colour);
  return spacer->GetItemID();
}

// A property without an item keeps an empty key, so the array's positions still match the
// properties.
std::array<std::string, row_property_count> row_keys(const RowItems& row) {
  std::array<std::string, row_property_count> keys;
  for (int p = 0; p < row_property_count; ++p)
    if (const CPropertyTreeComboItem* item = row.items[static_cast<std::size_t>(p)])
      keys[static_cast<std::size_t>(p)] = item->key();
  return keys;
}

// An item that is no row's property, such as a row's parent or a spacer, gets the default place.
ItemPlace find_item(const std::vector<RowItems>& rows, const proptree::CPropertyTreeItem* item) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int p = 0; p < row_property_count; ++p)
      if (rows[r].items[static_cast<std::size_t>(p)] == item)
        return {static_cast<int>(r), p};
  return {};
}

// Answers false only when the user refuses a conflict. A place outside the rows, a property
// without the check flag and a conflict the user accepts all give true.
bool check_duplicates(const std::vector<RowItems>& rows, ItemPlace place) {
  LibraryScope scope;
  if (place.row < 0 || place.row >= static_cast<int>(rows.size()))
    return true;
  CPropertyTreeComboItem* item = rows[place.row].items[static_cast<std::size_t>(place.property)];
  if (!item || item->GetCheckFlag() == 0)
    return true;
  // Marks of an earlier check are cleared for this property in all rows before new ones are set.
  item->SetTextColor(0);
  std::vector<std::string> values;
  for (const RowItems& row : rows) {
    CPropertyTreeComboItem* same = row.items[static_cast<std::size_t>(place.property)];
    // A missing item still adds an empty value, so that a value's position stays its row number
    // and hit.row can index rows.
    values.push_back(same ? same->key() : std::string());
    if (same && same != item)
      same->SetTextColor(0);
  }
  bool kept = true;
  // Each conflict is asked about separately. Yes colours both items and goes on to the next hit;
  // No puts the old choice back and ends the questions.
  for (const DuplicateHit& hit : duplicate_hits(place.row, values)) {
    CPropertyTreeComboItem* other = rows[hit.row].items[static_cast<std::size_t>(place.property)];
    const std::string k = other->value_text();
    const std::string j = item->value_text();
    const std::string text =
        hit.conflict == Conflict::tripable
            ? zov::fill_placeholders(zov::load_string(ids::tripable_msg), {item->GetLabelText(), k, j})
            : zov::fill_placeholders(zov::load_string(ids::already_in_use_msg), {item->GetLabelText(), k, rows[hit.row].label});
    const int answer = zov::message_box(text, zov::load_string(ids::configurations_caption),
                                        zov::mb::YesNo | zov::mb::IconWarning);
    if (answer == zov::IdNo) {
      // This returns to the previous choice only while the new one is uncommitted, so the check
      // belongs in the selection notification, which choose sends before it commits.
      item->restore_committed();
      kept = false;
      break;
    }
    item->SetTextColor(invalid_colour);
    other->SetTextColor(invalid_colour);
  }
  // The message box took the focus; the user goes on in the combo box.
  if (item->combo())
    item->combo()->setFocus();
  if (item->tree())
    item->tree()->refresh();
  return kept;
}

namespace {

constexpr int label_padding = 6;
constexpr int value_room = 170; // beside the labels: the widest choices of a row

} // namespace

void fit_label_column(zov::controls::CPropertyTreeCtrl& control, int least) {
  proptree::PropertyTree& tree = control.tree();
  int needed = least;
  // Category rows are left out. With least 200, a label starting at 40 and measuring 190 needs 40
  // + 190 + 6 = 236; one measuring 120 needs 166, and the column stays at 200.
  for (const proptree::CPropertyTreeItem* item : tree.displayed())
    if (!item->is_category())
      needed = std::max(needed, proptree::PropertyTree::label_left(*item) + tree.measure(item->GetLabelText(), false) +
                                    label_padding);
  // A column of 236 asks for a width of 406; a larger minimum set earlier is kept.
  control.setMinimumWidth(std::max(control.minimumWidth(), needed + value_room));
  if (control.width() < control.minimumWidth()) // the column cannot be wider than the tree
    control.resize(control.minimumWidth(), control.height());
  control.SetColumn(needed);
}

} // namespace devicelib
