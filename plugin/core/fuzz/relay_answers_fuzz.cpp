// Fuzz target of the plug-in's readers of device answers: the fuzzer's bytes are what the
// relay answers (interfaces/fuzz/answering_rpc_kuv.h), read by the device identity, the
// input, relay and logic state texts, the event and fault record lists, the measured values,
// parameter value texts, the function names with their cache, and the disturbance record
// list. Whatever the relay answers, every text the plug-in keeps is bounded and terminated.

#include "interfaces/fuzz/answering_rpc_kuv.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "plugin/core/c_akt_mess_data.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_dig_io_data.h"
#include "plugin/core/c_dist_recorder_client.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/c_logik_data.h"
#include "plugin/core/c_mess_item.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_recorder_data.h"
#include "plugin/core/c_relais_data.h"
#include "plugin/core/tests/attached_host.h"

#include <cstddef>
#include <cstdint>
#include <string>

using zov::fuzz::require;

namespace {

constexpr std::size_t longest_text = 4096; // far above any device text the plug-in keeps
constexpr int points_read = 40;
constexpr int measured_values_read = 24;
constexpr int parameters_read[] = {1, 204, 205, 301, 393};

void require_text(const std::string& text) {
  require(text.size() < longest_text && text.find('\0') == std::string::npos);
}

// Loads and polls the data, then reads each point's texts through the readers given.
template <typename Data, typename... Texts>
void read_states(Texts... texts) {
  Data data;
  data.load();
  data.poll();
  for (uint16_t point = 0; point < points_read; ++point)
    (require_text((data.*texts)(point)), ...);
}

void read_records(uint16_t kind) {
  c_recorder_data records(kind);
  records.load();
  for (std::size_t i = 0; i < records.record_count(); ++i)
    require(records.get_record(uint16_t(i)) != nullptr);
}

void read_measured_values() {
  c_akt_mess_data values;
  for (int round = 0; round < 3; ++round)
    values.poll();
  for (uint16_t index = 0; index < measured_values_read; ++index) {
    c_mess_item* item = values.get_mess_item(index);
    if (!item)
      continue;
    std::string text;
    item->get_value_text(rpc_display_mode::absolute, text);
    require_text(text);
    item->get_name_text(text);
    require_text(text);
  }
}

void read_parameters() {
  for (int number : parameters_read) {
    c_parameter parameter{uint32_t(number)};
    parameter.load_info();
    std::string text;
    for (int (c_parameter::*read)(std::string&) :
         {&c_parameter::get_name_text, &c_parameter::get_value_unit_text, &c_parameter::get_min_unit_text,
          &c_parameter::get_max_unit_text}) {
      text.clear();
      (parameter.*read)(text);
      require_text(text);
    }
    parameter.get_choice_count();
  }
}

void read_function_names() {
  for (int kind : {function_kind::input, function_kind::relay}) {
    c_function_names::load(kind);
    for (const std::string& name : c_function_names::names(kind))
      require_text(name);
  }
  c_function_names::free_function_names();
}

void read_disturbance_records() {
  c_dist_recorder_client recorder;
  const std::optional<uint16_t> count = recorder.record_count();
  for (uint16_t index = 0; count && index < *count && index < 32; ++index)
    if (const auto record = recorder.read_record(index))
      require_text(record->name);
  if (const auto status = recorder.status())
    require_text(*status);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The function-text cache goes to a folder of this process, not the user's; the boxes the
  // plug-in shows for what it cannot read are answered at once.
  static const bool ready = [] {
    zov::fuzz::quiet_ui();
    zov::fuzz::numbered_texts();
    return zov::fuzz::point_at_scratch_folder("XDG_CACHE_HOME");
  }();
  require(ready);
  answering_rpc_kuv device(data, size);
  plugin_test::attached_host host(&device);
  c_version_test().is_at_least(3, 0, 0);
  require_text(c_device_type().get_model_text());
  require_text(make_root_caption());
  read_states<c_dig_io_data>(&c_dig_io_data::get_name_text, &c_dig_io_data::get_usage_text,
                             &c_dig_io_data::get_debounce_text);
  read_states<c_relais_data>(&c_relais_data::get_name_text, &c_relais_data::get_hold_time_text);
  read_states<c_logik_data>(&c_logik_data::get_name_text);
  read_records(rpc_recorder::events);
  read_records(rpc_recorder::faults);
  read_measured_values();
  read_parameters();
  read_function_names();
  read_disturbance_records();
  return 0;
}
