/*
 * Builds user texts by joining parts from the device client, the CAN identifier table and the
 * string resources. A part that the relay does not deliver becomes an empty string, so a caption
 * is still built around the gap. The version test works on device_software_version() instead and
 * decides which resource a renamed function is loaded from. Symbol expansion needs no relay: it
 * looks up each control byte in a table built at compile time.
 */
#include "plugin/core/c_device_identity.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/device_prefs/c_sw_version.h"
#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

#include <array>
#include <cstdio>

namespace {

namespace text = plugin_ids::text;


// The four words are read only because the call fills them; the type alone picks the text. The
// blank after the digit adds to the one in " T", so type 0 gives "KUV1  T" with two blanks, and a
// failed read gives "KUV T".
std::string hardware_type_part() {
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  int32_t type = 0;
  uint16_t words[4] = {};
  if (!client || client->get_hardware_type(&type, &words[0], &words[1], &words[2], &words[3]) != rpc_result::done)
    return {};
  switch (type) {
  case 0:
    return "1 ";
  case 1:
    return "2 ";
  default:
    return "x ";
  }
}

// The first four version words of the device information, as "V<major>.<minor>.<bugfix>/<ss>".
std::string device_version_text() {
  int32_t type = 0;
  int32_t language = 0;
  dt_sw_version version;
  if (!c_exe_interface_holder::read_device_info(type, language, version))
    return {};
  return software_version_text(version);
}

std::string device_number_text() {
  return zov::load_string(text::DeviceNumber) + std::to_string(c_can_id_table().find_current());
}

// The symbol word of each control character 1 to 31; those without a word of their own
// become one blank.
constexpr char Degree[] = "\xB0 "; // Windows-1252
constexpr std::array<const char*, 32> symbol_words = [] {
  std::array<const char*, 32> words{};
  // Fills every entry first, so codes without a word, such as 7, hold a blank and not a null
  // pointer, which could not be appended to a string.
  words.fill(" ");
  words[1] = " WURZEL ";
  words[2] = " SUM ";
  words[3] = " ALPHA ";
  words[4] = " lambda ";
  words[5] = " phi ";
  words[6] = " ^2 ";
  words[8] = Degree;
  words[13] = " Haken ";
  words[14] = " theta ";
  words[15] = " omega ";
  words[16] = " PSI ";
  words[19] = " delta ";
  words[20] = " PI ";
  words[21] = " Ohm ";
  words[22] = " my";
  words[28] = " >= ";
  // Has no blank behind it, so the prefix joins the unit that follows: byte 22 and then "A" give "
  // myA".
  words[29] = " >= ";
  words[30] = " DELTA ";
  return words;
}();

} // namespace

c_version_test::~c_version_test() = default;

// The minimum is packed into one number, so 2.6.5 becomes 20605. Minor and bugfix must stay below
// 100, or they would carry into the next higher part.
int c_version_test::is_at_least(unsigned major, unsigned minor, unsigned bugfix) const {
  const c_device_version& relay = device_software_version();
  const uint32_t value = c_sw_version::value({relay.ss, relay.major, relay.minor, relay.bugfix});
  return value >= major * 10000u + minor * 100u + bugfix ? 1 : 0;
}

c_device_type::~c_device_type() = default;

std::string c_device_type::get_model_text() const { return "KUV" + hardware_type_part() + " T"; }

std::string c_device_name_texts::get_name(unsigned asked) const {
  struct renamed {
    unsigned before;
    unsigned from_2_6_5;
  };
  static constexpr renamed names[] = {
      {text::TripCircuitSupervision, text::TripCircuitSupervisionNew},
      {text::VoltageTransformerSupervision, text::VoltageTransformerSupervisionNew},
      {text::BreakerFailure, text::BreakerFailureNew},
  };
  for (const renamed& name : names)
    if (name.before == asked)
      return zov::load_string(is_at_least(2, 6, 5) ? name.from_2_6_5 : name.before);
  return "---";
}

// The widths are minimums, so larger parts are not cut: 2, 5, 0 and 17 give "V02.05.00/0017".
std::string software_version_text(const dt_sw_version& version) {
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "V%02d.%02d.%02d/%04d", version.major, version.minor, version.bugfix,
                version.ss);
  return formatted;
}

// When the chosen part is empty, the caption still ends with the two separating blanks.
std::string make_root_caption() {
  const std::string model = c_device_type().get_model_text();
  return model + "  " + (plugin_state().offline ? device_version_text() : device_number_text());
}

std::string expand_symbol_text(std::string_view text) {
  std::string expanded;
  expanded.reserve(text.size());
  for (const char character : text) {
    // Where char is signed, bytes from 0x80 up are negative; the cast makes them 128 to 255, past
    // the 32 table entries, so they are copied unchanged.
    const auto byte = static_cast<unsigned char>(character);
    if (byte == 0)
      break;
    if (byte < symbol_words.size())
      expanded += symbol_words[byte];
    else
      expanded += character;
  }
  return expanded;
}
