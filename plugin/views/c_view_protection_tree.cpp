/*
 * Shared editing, refreshing and printing for the two protection trees, followed by what sets each
 * of them apart. A derived class passes its locations, images, icons and timers in a tree_setup
 * and supplies slices, columns and rows. An edit finds the location by the selected item's data,
 * reads the device, lets choose_value run the dialog, writes the result and reads again for
 * display. Build, edit and print all go through the one m_access.
 */
#include "plugin/views/c_view_protection_tree.h"

#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_winding.h"
#include "plugin/views/c_tree_images.h"
#include "plugin/views/view_keys.h"

namespace {

bool editing_allowed() {
  c_dll_module* module = device_module();
  // Without a device module editing is allowed; with one, its mode flag decides.
  return !module || module->get_mode_flag() != 0;
}

// Runs a winding dialog that is set and read by its choice; the choice when OK changed it.
template <class Dialog>
std::optional<int32_t> changed_choice(QWidget* parent, double value) {
  Dialog dialog(parent);
  dialog.set_choice(int32_t(value));
  // Cancel and an unchanged choice both give no value, so nothing is written. With 1 stored, OK on
  // 1 gives nothing and OK on 2 gives 2. The comparison uses the value cut to an integer, as the
  // dialog was given it.
  if (dialog.do_modal() != zov::IdOk || dialog.choice() == int32_t(value))
    return std::nullopt;
  return dialog.choice();
}

} // namespace

// The setup may be a temporary, since its members are copied. The span copies no locations,
// however, so the table behind it must outlive the view.
c_view_protection_tree::c_view_protection_tree(const tree_setup& setup)
    : c_view_para_tree(setup.key, new c_para_tree_ctrl(setup.kind, nullptr), {setup.build_timer, BuildDelay}),
      m_build_timer(setup.build_timer), m_location_timer(setup.location_timer), m_locations(setup.locations),
      m_images(setup.images) {
  set_images(c_tree_images::load_icons(setup.icon_ids));
  on_command(
      LocationCommand, [this] { timers().set(m_location_timer, LocationDelay); },
      [](zov::gui::CommandUi& ui) { ui.enable(editing_allowed()); });
}

c_view_protection_tree::~c_view_protection_tree() = default;

void c_view_protection_tree::on_timer(unsigned id) {
  // Both timers are killed before their work, which makes them fire once. For the location timer
  // this also matters because the dialog's event loop could otherwise deliver it again and open a
  // second dialog.
  if (id == m_build_timer) {
    timers().kill(m_build_timer);
    start_build(build_slices());
  } else if (id == m_location_timer) {
    timers().kill(m_location_timer);
    edit_location();
  } else {
    c_view_para_tree::on_timer(id);
  }
}

void c_view_protection_tree::on_tree_operation(int operation) {
  // The mode is tested here and in the command's enabling, not in edit_location, so a new caller
  // has to test it too.
  if (operation == 1 && editing_allowed())
    edit_location();
}

std::optional<int32_t> c_view_protection_tree::choose_value(const protection_location&, double value) {
  // The location is ignored here: every kind gets the same dialog unless a derived class overrides
  // this.
  return changed_choice<c_dlg_winding_both>(this, value);
}

void c_view_protection_tree::edit_location() {
  const c_res_scope resources;
  QTreeWidgetItem* selected = tree().currentItem();
  const protection_location* location = find_location(m_locations, c_para_tree_ctrl::item_data(selected));
  // Items whose data matches no entry of m_locations end here, so only location items can be
  // edited.
  if (!location)
    return;
  const std::optional<location_value> current = m_access.read(*location);
  if (!current)
    return;
  const std::optional<int32_t> chosen = choose_value(*location, current->value);
  // Refreshed only after a successful write; a cancelled dialog or a failed write leaves the item
  // as it was.
  if (chosen && m_access.write(*location, *chosen))
    refresh_selected(*location);
}

void c_view_protection_tree::refresh_selected(const protection_location& location) {
  QTreeWidgetItem* selected = tree().currentItem();
  // The text and image come from a fresh read, not from the chosen value. If that read fails, the
  // item keeps its old text.
  const std::optional<location_value> value = m_access.read(location);
  if (!selected || !value)
    return;
  show_item(*selected, location_item_text(location.kind, value->text), location_image(m_images, value->value));
  tree().viewport()->repaint();
}

void c_view_protection_tree::print() {
  // The table is made inside the base's resource scope, which the column titles need for loading
  // their strings.
  print_through_list([this] { return print_table{print_columns(), print_rows()}; });
}

// ---- Internal protection ----

c_view_para_interneSchutz_tree::c_view_para_interneSchutz_tree()
    : c_view_protection_tree({view_key::para_interne_tree, para_tree_kind::interne_schutz, BuildTimer, LocationTimer,
                              internal_locations(), internal_tree_images, {964, 975, 986, 976, 980, 982}}) {}

std::vector<c_sliced_build::slice> c_view_para_interneSchutz_tree::build_slices() {
  return internal_tree_slices({sink(), access()});
}

std::vector<std::string> c_view_para_interneSchutz_tree::print_columns() const {
  return {zov::load_string(plugin_ids::text::InternalProtection), zov::load_string(plugin_ids::text::ProtectionStage), zov::load_string(plugin_ids::text::MeasuringLocation),
          zov::load_string(plugin_ids::text::TripLocation)};
}

std::vector<std::vector<std::string>> c_view_para_interneSchutz_tree::print_rows() {
  // Rows are made from the location access, not from the items, so printing does not depend on how
  // far the build has come.
  return internal_print_rows(access());
}

// Measuring locations of kind 1 choose W1 or W2 through the radio form: OK writes the choice,
// even an unchanged one, so a stored 2 (both) cannot be kept.
std::optional<int32_t> c_view_para_interneSchutz_tree::choose_value(const protection_location& location,
                                                                     double value) {
  // Trip and tank locations go through changed_choice, so an unchanged choice writes nothing. The
  // remaining kind uses the radio form below and returns its choice without comparing it with the
  // stored value.
  if (location.kind == location_kind::trip)
    return c_view_protection_tree::choose_value(location, value);
  if (location.kind == location_kind::tank)
    return changed_choice<c_dlg_winding_tank>(this, value);
  const auto [w1, w2] = winding_flags(value);
  c_dlg_winding dialog(this);
  dialog.set_selection(c_dlg_winding::RadioKind, w1, w2);
  if (dialog.do_modal() != zov::IdOk)
    return std::nullopt;
  int32_t chosen_w1 = 0;
  int32_t chosen_w2 = 0;
  // Fills both flags, which are then joined into the single value that edit_location writes.
  dialog.get_selection(chosen_w1, chosen_w2);
  return value_of_winding_flags(chosen_w1, chosen_w2);
}

// ---- External protection ----

c_view_para_externeSchutz_tree::c_view_para_externeSchutz_tree()
    : c_view_protection_tree({view_key::para_externe_tree, para_tree_kind::externe_schutz, BuildTimer, LocationTimer,
                              external_locations(), external_tree_images, {962, 984, 976, 980, 982}}) {}

std::vector<c_sliced_build::slice> c_view_para_externeSchutz_tree::build_slices() {
  // This class does not override choose_value, so its locations all use the base's winding dialog.
  return external_tree_slices({sink(), access()});
}

std::vector<std::string> c_view_para_externeSchutz_tree::print_columns() const {
  return {zov::load_string(plugin_ids::text::ExternalProtection), zov::load_string(plugin_ids::text::TripLocation)};
}

std::vector<std::vector<std::string>> c_view_para_externeSchutz_tree::print_rows() {
  return external_print_rows(access());
}
