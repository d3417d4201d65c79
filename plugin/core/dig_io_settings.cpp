/*
 * Turns the relay's digital inputs into tree items, list rows and print rows. tree_slices()
 * returns small steps that share one tree_build and must run in order: the root step first, since
 * the input steps insert below its item and fill the records. Each input step takes usage and
 * debounce from read_input_texts() and the function from the routing. Inputs in the skipped range
 * get placeholder texts and are not read from the device. Indexes count from 0, device elements
 * from 1.
 */
#include "plugin/core/dig_io_settings.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <memory>

namespace dig_io {
namespace {

// Separators stand before inputs 18 and 22, so they occupy list rows 18 and 23.
constexpr int FirstSeparatorBefore = 18;
constexpr int SecondSeparatorBefore = 22;

std::string device_text(int (c_parameter::*read)(std::string&), c_parameter& parameter, const std::string& unreadable) {
  std::string text;
  return (parameter.*read)(text) ? zov::cp1252_to_utf8(text) : unreadable;
}

std::string label_number(int index) {
  return zov::fill_placeholders(zov::load_string(plugin_ids::text::InputLabel), {std::to_string(index + 1)});
}

struct tree_build {
  tree_target target;
  c_tree_sink::item root = nullptr;
  uint16_t selector = 1;

  void input_slice(int index, int count) {
    const bool skipped = is_skipped(index);
    input_texts texts{SkippedText, SkippedText, SkippedText};
    // The function is left out here because the routing read below supplies it; without a device
    // client the placeholders stay.
    if (!skipped)
      texts = read_input_texts(index, selector, SkippedText, false).value_or(texts);
    c_tree_sink::item input = target.sink.insert(root, input_label(index, texts), InputImage,
                                                 skipped ? 0 : index + 1);
    if (!skipped) {
      const c_exe_wait_cursor wait;
      const std::optional<routing_state> routing = read_routing(function_element(index + 1), selector);
      const routing_item shown = input_function_item(routing);
      target.sink.insert(input, shown.text, shown.image, int32_t(FunctionItemData));
      texts.function = routing ? zov::cp1252_to_utf8(routing->device_text) : SkippedText;
    }
    // Existing records are overwritten and missing ones appended, which lands at the right index
    // only because the slices run in ascending order.
    if (std::size_t(index) < target.records.size())
      target.records[std::size_t(index)] = texts;
    else
      target.records.push_back(texts);
    // Expanding waits for the first child, as an item without children has nothing to show.
    if (index == 0)
      target.sink.expand(root);
    // count is at least 1 here, since no input slice exists otherwise; with 32 inputs the first
    // step reports 3 and the last 100.
    set_host_progress((index + 1) * 100 / count);
  }
};

} // namespace

int input_count() { return std::clamp(plugin_state().digital_input_count, 0, 32); }

bool is_skipped(int index) {
  const c_plugin_state& state = plugin_state();
  // Both bounds are exclusive: 17 and 22 would skip inputs 18 to 21.
  return index > state.skipped_inputs_above && index < state.skipped_inputs_below;
}

int row_of_input(int index) {
  if (index < FirstSeparatorBefore)
    return index;
  return index < SecondSeparatorBefore ? index + 1 : index + 2;
}

std::optional<int> input_of_row(int row, int count) {
  int index = row;
  if (row > FirstSeparatorBefore)
    index = row <= SecondSeparatorBefore + 1 ? row - 1 : row - 2;
  // Mapping the index back rejects separator rows: row 18 gives index 18, whose own row is 19, and
  // row 23 gives 22, whose row is 24.
  if (row < 0 || index >= count || row_of_input(index) != row)
    return std::nullopt;
  return index;
}

// The last input's row already counts the separators above it: 18 inputs need 18 rows, 19 need 20.
int row_count(int count) { return count > 0 ? row_of_input(count - 1) + 1 : 0; }

std::optional<input_texts> read_input_texts(int index, uint16_t selector, const std::string& unreadable,
                                            bool with_function) {
  if (!c_exe_interface_holder::device_client())
    return std::nullopt;
  if (is_skipped(index))
    return input_texts{SkippedText, SkippedText, SkippedText};
  const c_comm_lock lock;
  const auto element = static_cast<uint16_t>(index + 1);
  c_parameter function(FunctionParameter), usage(UsageParameter), debounce(DebounceParameter);
  input_texts texts;
  // The debounce read below is passed neither set nor element, so both must be selected
  // beforehand.
  for (c_parameter* parameter : {&function, &usage, &debounce}) {
    parameter->select_set(selector);
    parameter->select_index(element);
  }
  std::string text;
  if (with_function)
    texts.function = function.get_current_choice_text(element, text) ? zov::cp1252_to_utf8(text) : unreadable;
  texts.usage = usage.get_current_choice_text(element, text) ? zov::cp1252_to_utf8(text) : unreadable;
  texts.debounce = device_text(&c_parameter::get_value_unit_text, debounce, unreadable);
  return texts;
}

std::string input_label(int index, const input_texts& texts) {
  std::string label = label_number(index);
  // Numbers 1 to 9 get two more spaces to make up for the missing digit.
  label += index < 9 ? "    " : "  ";
  label += std::string(18, ' ');
  if (is_skipped(index))
    return label + "-----";
  return label + texts.usage + "     " + texts.debounce;
}

routing_element function_element(int number) { return {FunctionParameter, static_cast<uint16_t>(number)}; }

std::vector<c_sliced_build::slice> tree_slices(tree_target target) {
  // The slices outlive this call, so they own the build jointly; the read selector is fixed once
  // for all of them.
  auto build = std::make_shared<tree_build>(tree_build{target, nullptr, routing_read_selector()});
  std::vector<c_sliced_build::slice> slices;
  slices.push_back([build] { build->root = build->target.sink.insert(nullptr, zov::load_string(plugin_ids::text::DigitalInputs), RootImage, 0); });
  if (!c_exe_interface_holder::get_interface_v01())
    return slices;
  slices.push_back([] { set_host_progress(0); });
  const int count = input_count();
  for (int index = 0; index < count; ++index)
    slices.push_back([build, index, count] { build->input_slice(index, count); });
  slices.push_back([] { set_host_progress(100); });
  return slices;
}

std::vector<std::vector<std::string>> print_rows(const std::vector<input_texts>& records) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t index = 0; index < records.size(); ++index) {
    const input_texts& texts = records[index];
    rows.push_back({label_number(int(index)), texts.function, texts.usage, texts.debounce});
  }
  return rows;
}

} // namespace dig_io
