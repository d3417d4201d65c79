#pragma once
// What the digital-input parameter windows show, without a user interface: the rows of the
// list (separator rows before DI 19 and DI 23), the three settings of an input (function 203,
// usage 204, debounce 205, element = input number), the labels of the tree, the tree's build
// as slices for c_sliced_build, and the print of the tree. Every text handed out is UTF-8.

#include "plugin/core/c_sliced_build.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/core/function_routing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dig_io {

inline constexpr uint32_t FunctionParameter = 203;
inline constexpr uint32_t UsageParameter = 204;
inline constexpr uint32_t DebounceParameter = 205;
// The routing of DI 1 to DI 10 is fixed.
inline constexpr int FixedRoutingInputs = 10;
// The item data of a function item in the tree; input items carry the input number.
inline constexpr uint32_t FunctionItemData = 27;
// The tree's images.
inline constexpr int RootImage = 0;
inline constexpr int InputImage = 1;
// The text of an input without settings.
inline constexpr const char* SkippedText = "---";

/// The number of inputs the relay has (0 to 32).
int input_count();
/// True for an input (from 0) that has no settings on this model.
bool is_skipped(int index);

/// The list row of an input (from 0): a separator row stands before DI 19 and DI 23.
int row_of_input(int index);
/// The input of a list row, or nothing for a separator row or a row beyond the inputs.
std::optional<int> input_of_row(int row, int count);
/// The list's rows for count inputs, separators included.
int row_count(int count);

// The three settings texts of an input.
struct input_texts {
  std::string function;
  std::string usage;
  std::string debounce;
  bool operator==(const input_texts&) const = default;
};

/// Reads the texts of input index with the set selector, under the communication lock; each
/// text that cannot be read is unreadable, a skipped input gets SkippedText for all three.
/// with_function false leaves the function text empty. Nothing without a device client.
std::optional<input_texts> read_input_texts(int index, uint16_t selector, const std::string& unreadable,
                                            bool with_function);

/// The tree label of an input: "DI n", blanks so that one- and two-digit numbers line up,
/// then the usage and debounce texts, or "-----" for a skipped input.
std::string input_label(int index, const input_texts& texts);

/// The routing element of input number (from 1).
routing_element function_element(int number);

// Where the tree's build puts its items; both outlive the slices. records gets one entry per
// input.
struct tree_target {
  c_tree_sink& sink;
  std::vector<input_texts>& records;
};

/// The build: the root, then one slice per input with its function item (none for a skipped
/// input); progress 0, then after each input, then 100. Without a device client the root only.
std::vector<c_sliced_build::slice> tree_slices(tree_target target);

/// The tree's print: per input its label "DI n" and its three texts.
std::vector<std::vector<std::string>> print_rows(const std::vector<input_texts>& records);

} // namespace dig_io
