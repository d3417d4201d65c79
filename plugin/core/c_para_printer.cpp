/*
 * Builds the sheets for printing parameter groups, with stored column widths and texts read from
 * the relay. Each requested code goes either to a builder with its own layout or to the general
 * two-column group sheet; both append to one list, which is then split into pages and served by
 * page number. Column widths and group title are members set just before a sheet is built and read
 * while it is built, so the codes must be handled one after another. Device texts are converted to
 * UTF-8 on their way into a cell, and a value that cannot be read is printed as a marker text
 * instead of ending the sheet.
 */
#include "plugin/core/c_para_printer.h"

#include "common/registry/registry.h"
#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/plain_numbers.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_mess_item.h"
#include "plugin/core/c_para_list.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_window_sizes.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/relais_settings.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

namespace ptext = plugin_ids::text;
namespace item = plugin_ids::item;
using plugin_ids::fixed_text::Unreadable;

// Stored widths above this are not from any screen.
constexpr int32_t widest_stored_column = 16384;
// Device counts beyond this are not of any relay; they bound the sheets.
constexpr int32_t most_device_entries = 64;

constexpr char UnreadableValue[] = "-- ?? --"; // control times and digital inputs
constexpr int RelayBase = 11;                  // relay r (from 0) is K 11 + r
constexpr int LedCount = 11;
constexpr int LedSlots = 5;
// Reading, unit text and number of a measurement all use this one mode, so that they belong
// together.
constexpr int MeasuredDisplayMode = 2;

// The inputs before which the digital-input sheet has a shaded row.
constexpr std::array<int, 2> inputs_after_gap{19, 23};

// The measurements of the measured-value sheet, in print order.
constexpr std::array<uint32_t, 47> printed_measurements = {
    1,   2,   3,   4,   167, 22,  23,  14,  11,  12,  13, 7,  8,  9,  10,  63,  64,  65,  66,  67,  68,  15,  202, 205,
    206, 175, 176, 168, 101, 102, 1,   2,   3,   1,   2,  3,  103, 18, 40, 41,  42,  43,  44,  45,  201, 179, 180};

// The measurements that open a section, with its text (0: an empty text).
struct measured_section {
  // Compared with each printed id; the section heading goes in front of the measurement that
  // matches.
  uint32_t id;
  unsigned text;
};
// Each of these ids occurs once in the print order, so each section is opened once. Adding one of
// them a second time to the printed list would repeat its heading.
constexpr std::array<measured_section, 5> measured_sections{{
    {22, ptext::ThermalReplica},
    {14, ptext::FrequencyValues},
    {11, ptext::Voltage},
    {15, 0},
    {18, ptext::EnergySection},
}};
// Id 1 occurs three times in the print order, so this heading is printed three times, each time
// without a shaded row before it.
constexpr uint32_t CurrentSectionId = 1;

std::string text_of(unsigned id) { return id ? zov::load_string(id) : std::string(); }
std::string numbered(unsigned format, int number) { return zov::fill_placeholders(text_of(format), {std::to_string(number)}); }
// Device texts arrive in code page 1252 while the sheets hold UTF-8. Texts from the string
// resources do not pass through here.
std::string shown(const std::string& device_text) { return zov::cp1252_to_utf8(device_text); }

// Besides bounding the sheet, a count of 0 or below becomes 0, so the loops that divide by the
// count for their progress do not run.
int32_t bounded_entry_count(int32_t count) { return std::clamp(count, int32_t{0}, most_device_entries); }

// Column 0 is stored as COL_000 and column 12 as COL_012. Changing the format would lose the
// widths already stored.
std::string column_value_name(int column) {
  char name[16];
  std::snprintf(name, sizeof name, "COL_%03d", column);
  return name;
}

// Chooses the element but no parameter set; a caller that needs a certain set selects it on the
// returned accessor before reading.
c_parameter accessor(int32_t number, int element) {
  c_parameter parameter(static_cast<uint32_t>(number));
  parameter.select_index(static_cast<uint16_t>(element));
  return parameter;
}

// The device's text of the parameter's current value, asked with element number 1.
std::string current_text(int32_t number, int element, const char* unreadable) {
  c_parameter parameter = accessor(number, element);
  std::string text;
  return parameter.get_current_choice_text(1, text) ? shown(text) : unreadable;
}

// Takes a ready accessor, so the caller can select a set first, as led_acknowledge_text does.
std::string value_unit(c_parameter& parameter, const char* unreadable) {
  std::string text;
  return parameter.get_value_unit_text(text) ? shown(text) : unreadable;
}

std::string value_unit(int32_t number, int element, const char* unreadable) {
  c_parameter parameter = accessor(number, element);
  return value_unit(parameter, unreadable);
}

std::string time_text(double seconds) { return "  " + zov::fixed(seconds, 3) + " s"; }

} // namespace

// The groups with sheets of their own layout.
struct c_para_printer::special_sheet {
  int32_t code;
  // Passed through window_key to find the registry key with the column widths of this sheet.
  const char* key;
  // Has to match the number of columns the builder passes to add_special; columns beyond it would
  // get the default width.
  int columns;
  unsigned title;
  int (c_para_printer::*build)();
};

namespace {
// Codes whose group prints with the subtitle of the system parameter set.
constexpr std::array<int32_t, 4> system_set_codes{item::FieldParameters, item::Iec103, item::Interlocking,
                                                  item::StatisticParameters};
} // namespace

// Null means that the code has no layout of its own, and build_sheet then tries it as a parameter
// group.
const c_para_printer::special_sheet* c_para_printer::find_special(int32_t code) {
  static const special_sheet specials[] = {
      {item::ControlTimes, "PARA_STEUER", 4, plugin_ids::text::ControlTimes, &c_para_printer::add_control_times_sheet},
      {item::DigitalInputParameters, "P_DIG_IO", 4, plugin_ids::text::DigitalInputParameters,
       &c_para_printer::add_digital_inputs_sheet},
      {item::SignalRelayParameters, "PARA_RELAIS", 5, plugin_ids::text::SignalRelayParameters,
       &c_para_printer::add_signal_relays_sheet},
      {item::MeasuredValues, "AKT_MESS", 2, plugin_ids::text::MeasuredValues, &c_para_printer::add_measured_values_sheet},
      {item::LedRouting, "PARA_LED_RANG_TREE", 4, plugin_ids::text::LedRouting, &c_para_printer::add_led_routing_sheet},
      {item::LogicParameters, "PARA_LOGIK_TREE", 7, plugin_ids::text::Logic, &c_para_printer::add_logic_sheet},
  };
  for (const special_sheet& special : specials)
    if (special.code == code)
      return &special;
  return nullptr;
}

// Gives one width per column whatever the registry holds. A key that does not open is created and
// filled with the default width first, and any value that is missing, not positive or above 16384
// is replaced by the default. Thus stored widths of 120, 0 and 20000 give 120, default, default.
std::vector<int32_t> read_column_widths(const std::string& key, int count) {
  count = std::clamp(count, 0, most_device_entries);
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.Open(HKEY_LOCAL_MACHINE, key.c_str())) {
    registry.OpenOrCreate(HKEY_LOCAL_MACHINE, key.c_str());
    for (int column = 0; column < count; ++column)
      registry.Write(column_value_name(column).c_str(), int{default_print_column_width});
  }
  std::vector<int32_t> widths;
  for (int column = 0; column < count; ++column) {
    int width = 0;
    const bool plausible = registry.Read(column_value_name(column).c_str(), width) && width > 0 &&
                           width <= widest_stored_column;
    widths.push_back(plausible ? width : default_print_column_width);
  }
  registry.Close();
  return widths;
}

c_para_printer::~c_para_printer() = default;

// Builds the sheets for the codes in the given order and returns the number of pages. An empty
// list of codes returns 0 before the stored sheets are touched.
uint16_t c_para_printer::prepare(const std::vector<int32_t>& codes, const page_rows_fit& rows_fit) {
  m_current_set = -1;
  if (codes.empty())
    return 0;
  // Has to come before the loop, because the builders append to the sheets that are there.
  free_pages();
  for (int32_t code : codes)
    build_sheet(code);
  // From here on an element of m_sheets is one page, no longer one whole group; page() relies on
  // this.
  paginate(m_sheets, rows_fit);
  // The page count is returned in 16 bits. Without the cut, 65536 pages would be reported as 0;
  // with it, the count and the stored pages agree at 65535.
  m_sheets.resize(std::min<std::size_t>(m_sheets.size(), std::numeric_limits<uint16_t>::max()));
  return static_cast<uint16_t>(m_sheets.size());
}

// Pages count from 1, so page 1 is element 0; 0, negative numbers and numbers past the end give
// null. The pointer leads into m_sheets and is not valid after the next change of that list.
const c_print_sheet* c_para_printer::page(int p) const {
  if (p < 1 || static_cast<std::size_t>(p) > m_sheets.size())
    return nullptr;
  return &m_sheets[static_cast<std::size_t>(p - 1)];
}

void c_para_printer::build_sheet(int32_t code) {
  m_column_widths.clear();
  // The special layouts are asked first, so a code found there does not get a general group sheet
  // as well.
  if (const special_sheet* special = find_special(code)) {
    m_column_widths = read_column_widths(window_key(special->key), special->columns);
    m_group_title = text_of(special->title);
    (this->*special->build)();
    return;
  }
  // The node lives just for this call; add_group_sheet copies from it what the sheet needs. A code
  // without a node adds no sheet.
  if (const std::unique_ptr<c_para_tree_item> node = make_group_node(code))
    add_group_sheet(node.get());
}

// Besides making the node, this sets the column widths and the title that add_group_sheet reads
// afterwards, so the two belong together in this order. Null is returned without a device module,
// for a code that is no parameter group, and when the node cannot be made.
std::unique_ptr<c_para_tree_item> c_para_printer::make_group_node(int32_t code) {
  c_dll_module* module = device_module();
  if (!module)
    return nullptr;
  // Cleared before the lookups that may fail, so that widths and title of the group before do not
  // reach the next sheet.
  m_column_widths.clear();
  m_group_title.clear();
  const int node = para_group_node_of(code);
  if (node < 0)
    return nullptr;
  std::unique_ptr<c_para_tree_item> group = make_para_tree_item(node);
  if (!group)
    return nullptr;
  // Two widths, for the name and value columns of the group sheet.
  m_column_widths = read_column_widths(window_key(group->key), 2);
  // A title set here takes the place of the protection-set subtitle; for other groups it stays
  // empty and the set number decides.
  if (std::find(system_set_codes.begin(), system_set_codes.end(), code) != system_set_codes.end())
    m_group_title = text_of(ptext::SystemParameterSet);
  return group;
}

// Adds nothing without a node, without host services or for a group with no entries. Otherwise the
// entries are read through the same reader as the list windows use, and the finished sheet is
// appended.
void c_para_printer::add_group_sheet(const c_para_tree_item* node) {
  const c_exe_wait_cursor waiting;
  if (!node || !c_exe_interface_holder::get_interface_v01())
    return;
  // Reset before the check for entries, so an empty group does not leave the set of the group
  // before it.
  m_current_set = -1;
  set_host_progress(0);
  if (node->entries.empty())
    return;
  c_print_sheet sheet{node->caption, {}, {}, {}};
  sheet.columns = {{text_of(plugin_ids::text::ParameterColumn), print_align::left},
                   {text_of(plugin_ids::text::ValueColumn), print_align::left}};
  for (std::size_t i = 0; i < sheet.columns.size() && i < m_column_widths.size(); ++i)
    sheet.columns[i].width = m_column_widths[i];
  // Held from 0, while nodes count protection sets from 1 and use 0 for the system set: set 3
  // becomes 2, the system set becomes -1.
  m_current_set = node->set - 1;
  // Turns the number back into a selector: 2 gives 3 again, and -1 gives 1, so system parameters
  // are read with selector 1.
  const uint16_t selector = m_current_set >= 0 ? static_cast<uint16_t>(m_current_set + 1) : 1;
  const c_para_list_reader reader({para_column::name, para_column::value}, Unreadable);
  // The loop binds to a member of the returned fill, which keeps the whole fill alive until the
  // loop ends. Whether the fill is complete is not asked: if the device stops answering, the
  // remaining rows are printed with the unreadable marker.
  for (const para_list_cells& cells : reader.read_all(node->entries, selector, 1).rows) {
    // The reader returns no cells for a separator entry, so this test must come before the cells
    // are indexed.
    if (cells.empty())
      sheet.add_shaded_row();
    else
      sheet.add_row({shown(cells[0]), shown(cells[1])});
  }
  // The title wins if there is one. Otherwise 0 to 3 are printed as set 1 to 4, -1 leaves the
  // subtitle empty, and any other number shows the unreadable marker in place of the set.
  if (!m_group_title.empty())
    sheet.subtitle = m_group_title;
  else if (m_current_set >= 0 && m_current_set <= 3)
    sheet.subtitle = text_of(plugin_ids::text::ProtectionFolder) + " " + std::to_string(m_current_set + 1);
  else if (m_current_set != -1)
    sheet.subtitle = text_of(plugin_ids::text::ProtectionFolder) + Unreadable;
  m_sheets.push_back(std::move(sheet));
  set_host_progress(0);
}

// The common frame of the special sheets: the host's wait cursor, the sheet with its title
// and columns (widths from the stored ones), its rows, and the progress back at 0.
template <class Rows>
int c_para_printer::add_special(unsigned title, std::vector<c_print_column> columns, Rows rows) {
  // Returns 1 without adding a sheet when there are no host services, and 0 once the sheet is in
  // the list.
  const c_exe_wait_cursor waiting;
  if (!c_exe_interface_holder::get_interface_v01())
    return 1;
  c_print_sheet sheet{text_of(title), {}, std::move(columns), {}};
  // Widths come from m_column_widths, which build_sheet has filled for this code just before; a
  // column without a stored width gets the default.
  for (std::size_t i = 0; i < sheet.columns.size(); ++i)
    sheet.columns[i].width = i < m_column_widths.size() ? m_column_widths[i] : default_print_column_width;
  set_host_progress(0);
  // The rows are filled in before the sheet is appended, so the list holds no sheet that is still
  // being built.
  rows(sheet);
  m_sheets.push_back(std::move(sheet));
  set_host_progress(0);
  return 0;
}

int c_para_printer::add_control_times_sheet() {
  return add_special(plugin_ids::text::ControlTimes,
                     {{text_of(plugin_ids::text::ParameterColumn), print_align::left},
                      {text_of(ptext::MinimumColumn), print_align::right},
                      {text_of(plugin_ids::text::ValueColumn), print_align::right},
                      {text_of(ptext::MaximumColumn), print_align::right}},
                     [](c_print_sheet& sheet) {
                       // The cells of each row follow the order of the columns given here, which
                       // must be the order of the sheet's columns above.
                       const c_para_list_reader reader(
                           {para_column::name, para_column::minimum, para_column::value, para_column::maximum},
                           UnreadableValue);
                       const int32_t count = bounded_entry_count(plugin_state().control_time_count);
                       for (int32_t time = 1; time <= count; ++time) {
                         // Counting from 1 makes the last control time show 100; with 5 control
                         // times the steps are 20, 40, 60, 80 and 100.
                         set_host_progress(time * 100 / count);
                         for (int32_t parameter : control_time_parameters) {
                           para_list_cells cells;
                           // Read with selector 1. The answer flag is not used, since the cells
                           // already hold the unreadable text when the device is silent.
                           reader.read_row({static_cast<uint16_t>(time), parameter}, 1, cells);
                           for (std::string& cell : cells)
                             cell = shown(cell);
                           sheet.add_row(std::move(cells));
                         }
                         // Follows the last control time too, unlike the separators of
                         // control_time_rows.
                         sheet.add_shaded_row();
                       }
                     });
}

int c_para_printer::add_digital_inputs_sheet() {
  return add_special(plugin_ids::text::DigitalInputParameters,
                     {{text_of(ptext::InputGroup), print_align::left},
                      {text_of(ptext::FunctionAssignment), print_align::left},
                      {text_of(ptext::UsageGroup), print_align::right},
                      {text_of(ptext::DebounceTime), print_align::right}},
                     [](c_print_sheet& sheet) {
                       const int32_t count = bounded_entry_count(plugin_state().digital_input_count);
                       for (int input = 1; input <= count; ++input) {
                         set_host_progress(input * 100 / count);
                         if (std::find(inputs_after_gap.begin(), inputs_after_gap.end(), input) != inputs_after_gap.end())
                           sheet.add_shaded_row();
                         // Taken anew for each input: the three parameters of one input are read
                         // together, and the lock is free again between two inputs.
                         const c_comm_lock lock;
                         // The input number is the element of parameters 203, 204 and 205. The
                         // first two are printed as choice texts, the third as a value with its
                         // unit.
                         sheet.add_row({numbered(ptext::InputLabel, input), current_text(203, input, UnreadableValue),
                                        current_text(204, input, UnreadableValue),
                                        value_unit(205, input, UnreadableValue)});
                       }
                     });
}

// Each relay lists every slot it holds for its software, as its tree shows them.
int c_para_printer::add_signal_relays_sheet() {
  return add_special(
      plugin_ids::text::SignalRelayParameters,
      {{text_of(ptext::NumberColumn), print_align::left},
       {text_of(ptext::RoutingColumn), print_align::left},
       {text_of(ptext::UsageGroup), print_align::right},
       {text_of(ptext::MinimumHoldTime), print_align::right},
       {text_of(ptext::AcknowledgeColumn), print_align::right}},
      [](c_print_sheet& sheet) {
        const int count = relais::relay_count();
        const std::string cannot_read = text_of(ptext::CannotReadName);
        // Asked once before the loop, so all relays are listed for the same software version.
        const std::optional<dt_sw_version> software = relais::connected_software();
        for (int relay = 0; relay < count; ++relay) {
          set_host_progress((relay + 1) * 100 / count);
          // Covers the relay's own row and all its slots, so the lock is held longer here than for
          // a digital input.
          const c_comm_lock lock;
          // The loop counts relays from 0, the device's elements from 1 and the labels from 11:
          // relay 2 is read as element 3 and printed with the number 13.
          sheet.add_row({numbered(ptext::RelayLabel, relay + RelayBase), " ", current_text(237, relay + 1, Unreadable),
                         value_unit(236, relay + 1, Unreadable), value_unit(238, relay + 1, Unreadable)});
          const int slots = relais::routing_slot_count(relay, software);
          for (int slot = 1; slot <= slots; ++slot) {
            // Here the relay selects the parameter and the slot the element, the other way round
            // from the row above: relay 2, slot 3 is element 3 of the first routing parameter plus
            // 2.
            const std::string routed = current_text(int32_t(relais::FirstRoutingParameter) + relay, slot, cannot_read.c_str());
            // A slot whose text is just a dash gets no row. One that cannot be read has another
            // text and is printed, so the failure shows on paper.
            if (routed != "-")
              sheet.add_row({"", std::to_string(slot) + "  " + routed, "", "", ""});
          }
          sheet.add_row({});
        }
      });
}

int c_para_printer::add_measured_values_sheet() {
  return add_special(plugin_ids::text::MeasuredValues,
                     {{text_of(ptext::DataColumn), print_align::left}, {text_of(ptext::MeasuredValuesColumn), print_align::left}},
                     [](c_print_sheet& sheet) {
                       // One object serves all measurements; each round gives it a new id and
                       // reads again.
                       c_mess_item measurement;
                       const int count = static_cast<int>(printed_measurements.size());
                       for (int position = 1; position <= count; ++position) {
                         set_host_progress(position * 100 / count);
                         const uint32_t id = printed_measurements[static_cast<std::size_t>(position - 1)];
                         if (id == CurrentSectionId)
                           sheet.add_row({text_of(ptext::CurrentValues), ""});
                         for (const measured_section& section : measured_sections)
                           if (section.id == id) {
                             sheet.add_shaded_row();
                             sheet.add_row({text_of(section.text), ""});
                           }
                         const c_comm_lock lock;
                         // The id must be set before the read, and the read must come before name,
                         // unit and value are taken from the object.
                         measurement.set_id(id);
                         measurement.read(MeasuredDisplayMode);
                         // Name and unit start with the unreadable marker, for the case that a
                         // getter leaves its text as it was.
                         std::string name = Unreadable;
                         std::string unit = Unreadable;
                         measurement.get_name_text(name);
                         measurement.get_value_text(MeasuredDisplayMode, unit);
                         const std::string value = " " + zov::fixed(measurement.get_value(MeasuredDisplayMode), 6);
                         sheet.add_row({shown(name), value + " " + shown(unit)});
                       }
                     });
}

// Each LED has two parameters side by side, the kind and the function, with the slot f as element:
// LED 1 uses 314 and 315, LED 11 uses 334 and 335. The result is 1 in every case; a function that
// cannot be read shows in the text.
int c_para_printer::read_led_function(int n, int f, int& kind, std::string& text) {
  c_parameter kinds = accessor(312 + 2 * n, f);
  c_parameter functions = accessor(313 + 2 * n, f);
  // The kind is taken from the accessor after this read, so the read has to come first.
  kinds.read_info();
  functions.read_info();
  kind = static_cast<int>(kinds.get_value());
  std::string read;
  // The kind just read is passed on as the number for the choice text, so the function text
  // depends on it.
  text = functions.get_current_choice_text(static_cast<uint16_t>(kind), read) ? shown(read) : Unreadable;
  return 1;
}

// Element 1 of parameter 313 serves all LEDs, which is why the sheet reads it once and repeats it.
// An unreadable value gives an empty cell instead of a marker.
std::string c_para_printer::led_acknowledge_text() {
  c_parameter acknowledgement = accessor(313, 1);
  const c_dll_module* module = device_module();
  // Selector 0 in parameter mode, else 1; a missing device module counts as not in parameter mode.
  acknowledgement.select_set(module_mode_selector(module && module->get_mode_flag()));
  return value_unit(acknowledgement, "");
}

int c_para_printer::add_led_routing_sheet() {
  return add_special(plugin_ids::text::LedRouting,
                     {{text_of(ptext::NumberColumn), print_align::left},
                      {text_of(ptext::FunctionColumn), print_align::right},
                      {text_of(ptext::RoutingColumn), print_align::right},
                      {text_of(ptext::AcknowledgeColumn), print_align::right}},
                     [this](c_print_sheet& sheet) {
                       // Counts slots over all LEDs, 55 in all: after slot 1 of LED 2 it is 6,
                       // which shows as 10 percent.
                       int done = 0;
                       std::string acknowledgement;
                       {
                         // The inner block ends this lock before the loop takes its own for each
                         // LED.
                         const c_comm_lock lock;
                         acknowledgement = led_acknowledge_text();
                       }
                       for (int led = 1; led <= LedCount; ++led) {
                         const c_comm_lock lock;
                         sheet.add_row({numbered(ptext::LedNumber, led), "", "", acknowledgement});
                         for (int slot = 1; slot <= LedSlots; ++slot) {
                           int kind = 0;
                           std::string function;
                           read_led_function(led, slot, kind, function);
                           // Slots of any other kind get no row but keep their number, so an LED
                           // using slots 1 and 3 prints just those two numbers.
                           if (kind == 1 || kind == 2)
                             sheet.add_row({text_of(ptext::FunctionColumn) + " " + std::to_string(slot),
                                            text_of(kind == 1 ? ptext::InputChoice : ptext::OutputChoice), function, ""});
                           set_host_progress(++done * 100 / (LedCount * LedSlots));
                         }
                         sheet.add_shaded_row();
                       }
                     });
}

int c_para_printer::add_logic_sheet() {
  return add_special(plugin_ids::text::Logic,
                     {{text_of(ptext::FunctionColumn), print_align::left},
                      {text_of(ptext::LinkColumn), print_align::left},
                      {text_of(ptext::Message), print_align::left},
                      {text_of(ptext::TimeStage) + "/" + text_of(ptext::Mode), print_align::left},
                      {"t1", print_align::left},
                      {"t2", print_align::left},
                      {text_of(ptext::InputFunction), print_align::left}},
                     [this](c_print_sheet& sheet) {
                       // Functions count from 1 here, so the last one brings the progress to 100.
                       for (int n = 1; n <= c_logik_funktion::function_count; ++n) {
                         add_logic_function(sheet, n);
                         set_host_progress(n * 100 / c_logik_funktion::function_count);
                       }
                       set_host_progress(100);
                     });
}

// Function n: its number, its time stage, the input function it drives, one row per input
// (up to the first empty one) and a shaded row.
void c_para_printer::add_logic_function(c_print_sheet& sheet, int n) {
  // One lock for the whole function, so mode, times, assignment and inputs are read without a
  // break.
  const c_comm_lock lock;
  sheet.add_row({text_of(ptext::LogicFunction) + "   " + std::to_string(n)});
  std::string mode = Unreadable;
  get_mode(n, mode);
  // Maximum and minimum are needed for the calls but not printed. The times start at 0, the value
  // printed if a call leaves them as they are.
  double t1 = 0, t2 = 0, maximum = 0, minimum = 0;
  get_time(1, n, t1, maximum, minimum);
  get_time(2, n, t2, maximum, minimum);
  sheet.add_row({"", "", "", shown(mode), time_text(t1), time_text(t2), " "});
  std::string assignment;
  std::string driven;
  const int code = get_assignment(n, assignment);
  // Codes count from 1 and the names from 0, so code 5 takes name 4. A code of 0 or below, or one
  // without a name, gives the shaded cell instead.
  if (code <= 0 || !get_input_function_name(code - 1, driven))
    driven = shaded_cell;
  sheet.add_row({"", "", "", "", "", "", shown(driven)});
  for (int term = 0; term < c_logik_funktion::term_count; ++term) {
    c_logik_term read;
    // Terms are addressed with function and term both from 0, while mode, times and assignment
    // take the function from 1: function 1 is asked here as 0. Any result but 1 ends the list of
    // inputs.
    if (get_term(n - 1, term, read) != 1)
      break;
    // The first input shows its own opening text, and each later one the operator that links it to
    // those before.
    sheet.add_row({"", shown(term == 0 ? read.first_text : read.operator_text), shown(read.input_text)});
  }
  sheet.add_shaded_row();
}
