// Editing a parameter: the dialog each type gets, what it is shown, and what is written
// after OK, through scripted dialogs in place of the plug-in's dialogs.

#include "plugin/core/c_parameter.h"
#include "plugin/core/c_parameter_dialogs.h"
#include "plugin/core/c_parameter_types.h"

#include "platform/core/tests/string_table_port.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/scripted_parameter_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::test_support::StringTablePort;
using zov::test_support::StringTableSet;

// Runs c_parameter::edit() from the type's choice of dialog to the write on the device, with a
// scripted object answering in the dialog's place. Each test sets the description the device will
// give and the answer the dialog will return, calls edit(), then compares what the dialog was
// shown with the writes the device recorded. The dialogs, the current text set and the plug-in's
// language are set through global functions, so the fixture installs them for each test.
constexpr uint32_t EditedNumber = 17;

// Answers each dialog from its script and records what it was shown.
class scripted_dialogs final : public c_parameter_dialogs {
public:
  explicit scripted_dialogs(const scripted_parameter_device& device) : m_device(device) {}

  bool run_value_range(c_value_range_fields& fields) override {
    shown(parameter_dialog_kind::value_range, fields.name);
    // Copied before the scripted value goes in, so range holds what edit() supplied and not the
    // answer.
    range = fields;
    if (chosen_value)
      fields.value = *chosen_value;
    return ok;
  }
  // Unlike the others, this dialog writes to the parameter itself while it is open, so its return
  // value tells how it was closed and not whether something was written.
  bool run_spin_value(const std::string& name, c_parameter& parameter) override {
    shown(parameter_dialog_kind::spin_value, name);
    if (step_up)
      parameter.write_value(parameter.get_value() + 1);
    return ok;
  }
  bool run_select_3(const std::string& caption, const std::array<std::string, 3>& offered, int& selection) override {
    shown(parameter_dialog_kind::select_3, caption);
    choices.assign(offered.begin(), offered.end());
    return choose(selection);
  }
  bool run_select_2(const std::string& caption, const std::array<std::string, 2>& offered, int& selection) override {
    shown(parameter_dialog_kind::select_2, caption);
    choices.assign(offered.begin(), offered.end());
    return choose(selection);
  }
  bool run_radio_2(const std::string& name, c_parameter& parameter, int& selection) override {
    shown(parameter_dialog_kind::radio_2, name);
    choices.assign(2, "");
    // The radio dialogs fetch their texts from the parameter themselves, whereas the select
    // dialogs receive them ready from the caller.
    parameter.get_choice_texts2(choices[0], choices[1]);
    return choose(selection);
  }
  bool run_radio_3(const std::string& name, c_parameter& parameter, int& selection) override {
    shown(parameter_dialog_kind::radio_3, name);
    choices.assign(3, "");
    parameter.get_choice_texts3(choices[0], choices[1], choices[2]);
    return choose(selection);
  }

  // The script.
  bool ok = true;
  std::optional<double> chosen_value;
  std::optional<int> chosen_selection;
  bool step_up = false;

  // What the dialogs were shown.
  std::vector<parameter_dialog_kind> opened;
  std::string caption;
  c_value_range_fields range;
  std::vector<std::string> choices;
  // -99 means no choice dialog has run; -1 is a real starting value, meaning that nothing is
  // selected.
  int selection_on_entry = -99;
  std::size_t writes_before = 0; // device writes before the dialog showed
  zov::ResourceSet* resources = nullptr;

private:
  void shown(parameter_dialog_kind kind, const std::string& name) {
    opened.push_back(kind);
    caption = name;
    writes_before = m_device.writes.size();
    resources = zov::resource_scope_port().current();
  }
  bool choose(int& selection) {
    selection_on_entry = selection;
    if (chosen_selection)
      selection = *chosen_selection;
    return ok;
  }

  const scripted_parameter_device& m_device;
};

class ParameterEdit : public ScriptedDeviceTest {
protected:
  ParameterEdit() {
    install_parameter_dialogs(&dialogs);
    // Two distinct sets, the host's as the current one and the plug-in's own beside it, let a test
    // tell by address which of them a dialog ran under.
    port.set_current(&host_texts);
    c_plugin_resources::set(&language, nullptr);
  }
  ~ParameterEdit() override {
    // The destructor body runs before the members are destroyed, so neither of these global
    // pointers outlives dialogs or language.
    install_parameter_dialogs(nullptr);
    c_plugin_resources::set(nullptr, nullptr);
  }

  int edit(int32_t type, int32_t raw, uint16_t element = 1) {
    // In order: in use, type, raw value, minimum, maximum and factor. The limits of 0 do not
    // matter to the callers, which edit choice and spin types or cancel.
    device.info = {1, type, raw, 0, 0, 1};
    c_parameter parameter(EditedNumber);
    parameter.select_index(element);
    return parameter.edit();
  }

  scripted_dialogs dialogs{device};
  StringTablePort port;
  StringTableSet host_texts;
  StringTableSet language;
};

TEST_F(ParameterEdit, WithoutDialogsNothingIsShownOrWritten) {
  install_parameter_dialogs(nullptr);
  device.info = {1, 2, 5, 0, 10, 1};
  EXPECT_EQ(c_parameter(EditedNumber).edit(), 0);
  EXPECT_EQ(device.calls, 0);
}

TEST_F(ParameterEdit, EachTypeHasItsDialog) {
  using enum parameter_dialog_kind;
  struct kind_rows {
    parameter_dialog_kind kind;
    std::vector<uint32_t> types;
  };
  const kind_rows rows[] = {
      {value_range, {1, 2, 3, 4}},
      {select_3, {13}},
      {select_2, {20}},
      {radio_2, {19, 26, 27, 28, 29, 30, 31, 32, 34, 41}},
      {spin_value, {5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 33, 35, 36, 42, 43, 44, 45, 47,
                    48, 49, 50, 51, 52}},
      {none, {0, 37, 38, 39, 40, 46, 53}},
  };
  // One flag for each type from 0 to 53, so a type left out of the rows fails the count below
  // instead of going untested.
  std::vector<bool> seen(54, false);
  for (const kind_rows& row : rows)
    for (uint32_t type : row.types) {
      EXPECT_EQ(dialog_kind(type, 1), row.kind) << "type " << type;
      seen[type] = true;
    }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "every type from 0 to 53 has a row";
  // The dialog of type 30 depends on the element: two-way at element 1, three-way at element 3.
  // Type 26 stays two-way at both.
  EXPECT_EQ(dialog_kind(30, 3), radio_3);
  EXPECT_EQ(dialog_kind(26, 3), radio_2);
}

TEST_F(ParameterEdit, EditOpensTheDialogOfTheTypeAndCancelWritesNothing) {
  dialogs.ok = false;
  for (uint32_t type = 0; type <= 53; ++type)
    for (uint16_t element : {1, 3}) {
      SCOPED_TRACE("type " + std::to_string(type) + ", element " + std::to_string(element));
      dialogs.opened.clear();
      EXPECT_EQ(edit(static_cast<int32_t>(type), 1, element), 0);
      const parameter_dialog_kind kind = dialog_kind(type, element);
      if (kind == parameter_dialog_kind::none)
        EXPECT_TRUE(dialogs.opened.empty());
      else
        EXPECT_EQ(dialogs.opened, std::vector<parameter_dialog_kind>{kind});
    }
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(plugin_state().changed, 0);
}

TEST_F(ParameterEdit, TheValueRangeDialogShowsTheParameterInTheUsersLanguageAndItsValueIsWritten) {
  device.info = {1, 2, 50, 10, 500, 100};
  // 0.29 * 100 is slightly below 29 in binary floating point, so cutting off the fraction would
  // write 28; the write checked below is 29.
  dialogs.chosen_value = 0.29;
  c_parameter parameter(EditedNumber);
  EXPECT_EQ(parameter.edit(), 1);
  EXPECT_EQ(dialogs.caption, "Nennstrom");
  EXPECT_EQ(dialogs.range.unit, "A");
  EXPECT_DOUBLE_EQ(dialogs.range.value, 0.5);
  EXPECT_DOUBLE_EQ(dialogs.range.minimum, 0.1);
  EXPECT_DOUBLE_EQ(dialogs.range.maximum, 5.0);
  EXPECT_EQ(dialogs.range.minimum_text, "0.100000");
  EXPECT_EQ(dialogs.range.maximum_text, "5.000000");
  EXPECT_EQ(dialogs.range.decimals, 2u) << "the field takes hundredths";
  // While the dialog is open the plug-in's language is the current set; afterwards the host's set
  // must be back, or the host would go on with the wrong texts.
  EXPECT_EQ(dialogs.resources, &language);
  EXPECT_EQ(zov::resource_scope_port().current(), &host_texts);
  ASSERT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(device.writes[0].value, 29);
  EXPECT_EQ(plugin_state().changed, 1);
}

TEST_F(ParameterEdit, AValueOutsideTheLimitsIsNeverWritten) {
  // At factor 100 the limits 10 and 500 mean 0.10 to 5.00, so the first two values miss them by a
  // single raw step, 501 and 9.
  for (double chosen : {5.01, 0.09, -1.0}) {
    SCOPED_TRACE(chosen);
    device.info = {1, 2, 50, 10, 500, 100};
    dialogs.chosen_value = chosen;
    EXPECT_EQ(c_parameter(EditedNumber).edit(), 0);
  }
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(plugin_state().changed, 0);
}

// The value field takes the decimals of the parameter's resolution; a value with more, which
// the relay would store rounded to one never shown, is never written.
TEST_F(ParameterEdit, AValueTheRelayWouldStoreRoundedIsNeverWritten) {
  struct Case {
    uint16_t factor;
    double chosen;
    unsigned decimals;
    int32_t written; // -1: nothing
  };
  for (const Case& c : {Case{1, 1.5, 0, -1}, Case{1, 2, 0, 2}, Case{100, 0.295, 2, -1}, Case{100, 0.29, 2, 29},
                        Case{1000, 0.125, 3, 125}, Case{20, 0.07, 2, -1}, Case{20, 0.05, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << c.chosen << " at factor " << c.factor);
    device.writes.clear();
    // The limits come out as 0 to 50 at every factor, so a refusal in this table can only come
    // from the rounding. At factor 20 one raw step is 0.05: 0.05 * 20 = 1 is written, 0.07 * 20 =
    // 1.4 is not.
    device.info = {1, 2, 5 * c.factor, 0, 50 * c.factor, c.factor};
    dialogs.chosen_value = c.chosen;
    EXPECT_EQ(c_parameter(EditedNumber).edit(), c.written < 0 ? 0 : 1);
    EXPECT_EQ(dialogs.range.decimals, c.decimals);
    ASSERT_EQ(device.writes.size(), c.written < 0 ? 0u : 1u);
    if (c.written >= 0) {
      EXPECT_EQ(device.writes[0].value, c.written);
    }
  }
}

TEST_F(ParameterEdit, WithoutItsTextsTheValueRangeDialogIsNotShown) {
  device.info = {1, 2, 50, 10, 500, 0}; // factor 0: no limit texts
  EXPECT_EQ(c_parameter(EditedNumber).edit(), 0);
  // Each obstacle is taken away before the next is set, so every call fails for one reason alone.
  device.info.factor = 1;
  device.name_result = rpc_result::refused;
  EXPECT_EQ(c_parameter(EditedNumber).edit(), 0);
  device.name_result = rpc_result::done;
  device.unit_result = rpc_result::refused;
  EXPECT_EQ(c_parameter(EditedNumber).edit(), 0);
  EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(ParameterEdit, TheSelectDialogsAskTheDeviceForTheirChoicesAndWriteNoProbe) {
  dialogs.chosen_selection = 2;
  EXPECT_EQ(edit(13, 1, 2), 1);
  // The first number in a text is the element asked for: the select dialogs ask for element 1
  // although element 2 is selected.
  EXPECT_EQ(dialogs.choices, (std::vector<std::string>{"choice 1:0", "choice 1:1", "choice 1:2"}));
  EXPECT_EQ(dialogs.selection_on_entry, 1);
  EXPECT_EQ(dialogs.writes_before, 0u);
  ASSERT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(device.writes[0].value, 2);

  device.writes.clear();
  dialogs.chosen_selection = 0;
  // Type 20 offers the raw values 6 and 8, so position and value differ: raw 8 starts on position
  // 1, and choosing position 0 writes 6.
  EXPECT_EQ(edit(20, 8), 1);
  EXPECT_EQ(dialogs.choices, (std::vector<std::string>{"choice 1:6", "choice 1:8"}));
  EXPECT_EQ(dialogs.selection_on_entry, 1);
  EXPECT_EQ(dialogs.writes_before, 0u);
  ASSERT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(device.writes[0].value, 6);
}

TEST_F(ParameterEdit, ASelectDialogWithoutAChoiceOrItsTextsWritesNothing) {
  dialogs.chosen_selection.reset();
  EXPECT_EQ(edit(13, 5), 0); // a current value that is no choice: nothing selected
  EXPECT_EQ(dialogs.selection_on_entry, -1);
  EXPECT_EQ(edit(20, 7), 0);
  EXPECT_EQ(dialogs.selection_on_entry, -1);

  dialogs.opened.clear();
  // The text for 8 fails while the current value is 6, which shows that one missing text is enough
  // to keep the dialog shut.
  device.failing_choice = 8;
  EXPECT_EQ(edit(20, 6), 0);
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(plugin_state().changed, 0);
}

TEST_F(ParameterEdit, TheRadioDialogsStartOnTheRawValueAndWriteTheChoice) {
  dialogs.chosen_selection = 0;
  EXPECT_EQ(edit(19, 1), 1);
  EXPECT_EQ(dialogs.selection_on_entry, 1);
  EXPECT_EQ(dialogs.choices, (std::vector<std::string>{"choice 1:0", "choice 1:1"}));

  dialogs.chosen_selection = 2;
  EXPECT_EQ(edit(30, 1, 3), 1);
  EXPECT_EQ(dialogs.opened.back(), parameter_dialog_kind::radio_3);
  // Here the element asked for is the selected one, 3, unlike in the select dialogs.
  EXPECT_EQ(dialogs.choices, (std::vector<std::string>{"choice 3:0", "choice 3:1", "choice 3:2"}));

  EXPECT_EQ(edit(26, 1), 0); // no third choice in a two-way dialog

  ASSERT_EQ(device.writes.size(), 2u);
  EXPECT_EQ(device.writes[0].value, 0);
  EXPECT_EQ(device.writes[1].value, 2);
}

TEST_F(ParameterEdit, TheSpinDialogWritesByItselfAndOkAnswersOne) {
  dialogs.step_up = true;
  // The dialog's own step turns 3 into 4; edit() must add no second write after OK.
  EXPECT_EQ(edit(5, 3), 1);
  ASSERT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(device.writes[0].value, 4);
  dialogs.ok = false;
  // edit() answers 0 on cancel although the scripted dialog stepped the value first.
  EXPECT_EQ(edit(5, 3), 0);
}

} // namespace
} // namespace plugin_test
