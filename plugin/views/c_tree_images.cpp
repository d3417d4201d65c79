/*
 * Ties picture positions to icon ids and icon ids to SVG files through two constant tables, and
 * renders those files to Qt icons. The constructor renders the 48 positions once, and icon() then
 * hands out the stored results. load_icon goes by id instead, searches both tables and renders
 * afresh on each call. An unknown id or a picture that fails to render ends as an empty icon, with
 * no other sign of the failure.
 */
#include "plugin/views/c_tree_images.h"

#include "platform/gui/svg_picture.h"

#include <QPixmap>
#include <QString>

namespace {

// Index -> icon id -> file. The indexes that no tree item uses keep a plain numbered tile.
constexpr std::array<c_tree_image, c_tree_images::Count> Images{{
    {847, "folder.svg"},                    // 0, folder online
    {849, "plain_01.svg"},                  // 1
    {815, "led_routing.svg"},               // 2
    {852, "device.svg"},                    // 3, the device root
    {862, "reset.svg"},                     // 4
    {866, "plain_05.svg"},                  // 5
    {864, "statistic_parameters.svg"},      // 6
    {867, "disturbance_recorder.svg"},      // 7
    {886, "signal_relay_parameters.svg"},   // 8
    {894, "digital_input_parameters.svg"},  // 9
    {898, "date_time.svg"},                 // 10
    {907, "service_data.svg"},              // 11
    {912, "profibus.svg"},                  // 12
    {927, "can_number.svg"},                // 13
    {854, "measured_values.svg"},           // 14
    {931, "statistics.svg"},                // 15
    {935, "event_recorder.svg"},            // 16
    {933, "fault_recorder.svg"},            // 17
    {937, "plain_18.svg"},                  // 18
    {939, "plain_19.svg"},                  // 19
    {941, "switchable_sets.svg"},           // 20
    {945, "plain_21.svg"},                  // 21
    {947, "plain_22.svg"},                  // 22
    {943, "plain_23.svg"},                  // 23
    {955, "set_1_function.svg"},            // 24, functions of protection set 1
    {953, "set_2_function.svg"},            // 25
    {951, "set_3_function.svg"},            // 26
    {949, "set_4_function.svg"},            // 27
    {961, "offline_folder.svg"},            // 28, folder offline
    {963, "plain_29.svg"},                  // 29
    {979, "signal_relays.svg"},             // 30
    {981, "digital_inputs.svg"},            // 31
    {983, "switchable_set_parameters.svg"}, // 32
    {916, "modbus.svg"},                    // 33
    {918, "logic_parameters.svg"},          // 34
    {919, "iec_103.svg"},                   // 35
    {934, "logic.svg"},                     // 36
    {940, "interlocking.svg"},              // 37
    {948, "logic_off.svg"},                 // 38, the logic tree's root while the logic is off
    {957, "control_times.svg"},             // 39
    {962, "external_protection.svg"},       // 40
    {964, "internal_protection.svg"},       // 41
    {965, "system_set.svg"},                // 42, the system parameter set
    {971, "test.svg"},                      // 43
    {972, "analog_inputs.svg"},             // 44
    {973, "tap_changer.svg"},               // 45
    {917, "field_parameters.svg"},          // 46
    {985, "trip_acknowledgement.svg"},      // 47
}};

// The plug-in's other icons: the state marks of the state windows' rows, the items and routed
// slots of the routing and logic trees, and the items of the protection trees.
constexpr c_tree_image OtherIcons[] = {
    {507, "views/state_inactive.svg"},
    {509, "views/state_active.svg"},
    {511, "views/state_unknown.svg"},
    {813, "views/led.svg"},
    {817, "views/routing_message.svg"},
    {819, "views/routing_input.svg"},
    {821, "views/routing_unused.svg"},
    {823, "views/routing_logic.svg"},
    {888, "views/signal_relay.svg"},
    {895, "views/digital_input.svg"},
    {920, "views/logic_function.svg"},
    {975, "views/protection_function.svg"},
    {976, "views/location_other.svg"},
    {980, "views/location_w1.svg"},
    {982, "views/location_w2.svg"},
    {984, "views/protection_trip.svg"},
    {986, "views/protection_stage.svg"},
};

// Searches the position list first and then the other icons, so an id present in both would give
// the list's file. 511, for instance, is not among the 48 positions and is found as the third
// entry of OtherIcons. The pointer refers to constant data and stays valid.
const c_tree_image* find_image(int icon_id) {
  for (std::span<const c_tree_image> table : {std::span<const c_tree_image>(Images), std::span<const c_tree_image>(OtherIcons)})
    for (const c_tree_image& image : table)
      if (image.icon_id == icon_id)
        return &image;
  return nullptr;
}

// The name is taken relative to the artwork prefix: "views/led.svg" becomes
// ":/plugin_artwork/views/led.svg".
QPixmap render(const char* file) {
  return zov::draw_svg(QStringLiteral(":/plugin_artwork/") + QLatin1String(file), {c_tree_images::Size, c_tree_images::Size});
}

} // namespace

// QPixmap needs a running QGuiApplication, so this object has to be made after the application.
c_tree_images::c_tree_images() {
  // Goes through the icon id, not the file, so an id entered twice in the table would show its
  // first file at both positions. A table with too few rows still compiles and ends in entries of
  // id 0 without a file.
  for (int index = 0; index < Count; ++index)
    m_icons[index] = load_icon(Images[index].icon_id);
}

QIcon c_tree_images::icon(int index) const {
  if (index < 0 || index >= Count)
    return {};
  return m_icons[index];
}

QIcon c_tree_images::load_icon(int icon_id) {
  const c_tree_image* image = find_image(icon_id);
  // A missing table entry and a failed drawing both give a null pixmap, so the one check below
  // covers both.
  const QPixmap pixmap = image ? render(image->file) : QPixmap();
  if (pixmap.isNull())
    return {};
  // A selected item keeps its picture rather than the style's tinted one.
  QIcon icon;
  // No pixmap is given for the disabled state, so Qt derives a greyed one from this.
  icon.addPixmap(pixmap, QIcon::Normal);
  icon.addPixmap(pixmap, QIcon::Selected);
  return icon;
}

std::span<const c_tree_image, c_tree_images::Count> c_tree_images::table() { return Images; }

// An id that is not found still takes its place as an empty icon, so result index and input index
// agree: {507, 1, 509} gives three icons, the second one empty.
std::vector<QIcon> c_tree_images::load_icons(const std::vector<int>& icon_ids) {
  std::vector<QIcon> icons;
  for (int icon_id : icon_ids)
    icons.push_back(load_icon(icon_id));
  return icons;
}
