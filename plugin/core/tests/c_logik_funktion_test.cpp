// The logic-function object: terms, time stage, output and the global switch written
// through it and read back, against the relay simulator and against a scripted relay
// that keeps every parameter element and records each write.

#include "plugin/core/c_logik_funktion.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/core/tests/scripted_parameter_device.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

const std::string gap = "      "; // between operator and input in a term's line

// --- against the relay simulator ---

class LogicOnSimulatedRelay : public SimulatedRelayEditTest {
protected:
  LogicOnSimulatedRelay() { begin_edit(); }
};

// The relay's input functions 2 and 3 (its German texts).
constexpr int general_start = 2;
constexpr int general_trip = 3;
const std::string general_start_text = "Generalanregung";
const std::string general_trip_text = "Generalausl\xF6sung";

TEST_F(LogicOnSimulatedRelay, E1AndNotE2ForFunction5RoundTrips) {
  std::string first_line;
  std::string second_line;
  {
    c_logik_funktion writer;
    // Arguments are function and term, both counted from 1, then in use, input function, operator
    // flag, negation flag, and the line to show. An operator flag of 0 means AND.
    ASSERT_EQ(writer.set_term(5, 1, 1, general_start, 0, 0, first_line), 1);
    ASSERT_EQ(writer.set_term(5, 2, 1, general_trip, 0, 1, second_line), 1);
  }
  // Term 1 not negated shows blanks where the negation stands; AND NOT has code 3.
  EXPECT_EQ(first_line, std::string(5, ' ') + gap + gap + general_start_text);
  EXPECT_EQ(second_line, "UND NICHT" + gap + general_trip_text);

  // A second object reads back, so the values cannot come from anything the writer remembers.
  c_logik_funktion reader;
  c_logik_term term;
  // get_term counts functions and terms from 0, unlike set_term: function 5, term 1 is (4, 0)
  // here. It returns 1 for a term that was read and -1 at the end of the list.
  ASSERT_EQ(reader.get_term(4, 0, term), 1);
  EXPECT_EQ(term.first_value, 0);
  EXPECT_EQ(term.input_value, general_start);
  ASSERT_EQ(reader.get_term(4, 1, term), 1);
  EXPECT_EQ(term.operator_value, 3);
  EXPECT_EQ(term.operator_text, "UND NICHT");
  EXPECT_EQ(term.input_value, general_trip);
  EXPECT_EQ(term.input_text, general_trip_text);
  EXPECT_EQ(reader.get_term(4, 2, term), -1) << "term 3 holds no input: the list ends";

  std::string line;
  ASSERT_EQ(reader.get_term_text(4, 0, line), 1);
  EXPECT_EQ(line, first_line);
  ASSERT_EQ(reader.get_term_text(4, 1, line), 1);
  EXPECT_EQ(line, second_line);
  int negation = 0, op = 0, input = 0;
  // get_term_values counts from 1 again. For a term after the first it gives -1 as negation,
  // because there the negation is part of the operator code, here 3.
  ASSERT_EQ(reader.get_term_values(5, 2, negation, op, input), 1);
  EXPECT_EQ(std::make_tuple(negation, op, input), std::make_tuple(-1, 3, general_trip));
  c_logik_funktion other;
  EXPECT_EQ(other.get_term(3, 0, term), -1) << "function 4 was not touched";
}

TEST_F(LogicOnSimulatedRelay, TimeStageOutputAndSwitchRoundTrip) {
  c_logik_funktion logic;
  // The first argument picks one of the two times of the stage. Different values show that they
  // are not stored in one place.
  ASSERT_EQ(logic.set_time(1, 7, 2.5), 1);
  ASSERT_EQ(logic.set_time(2, 7, 0.75), 1);
  ASSERT_EQ(logic.set_mode(7, 4), 1);
  ASSERT_EQ(logic.set_assignment(7, 12), 1);
  ASSERT_EQ(logic.set_active(1), 1);

  c_logik_funktion reader;
  double value = 0, maximum = 0, minimum = 0;
  ASSERT_EQ(reader.get_time(1, 7, value, maximum, minimum), 1);
  EXPECT_DOUBLE_EQ(value, 2.5);
  EXPECT_GT(maximum, minimum);
  ASSERT_EQ(reader.get_time(2, 7, value, maximum, minimum), 1);
  EXPECT_DOUBLE_EQ(value, 0.75);
  std::string mode_text;
  // get_mode and get_assignment return the value itself, not 1 for success, and hand the text out
  // through the argument. Mode 4 is the fifth entry of the mode list below, which starts at value
  // 0.
  EXPECT_EQ(reader.get_mode(7, mode_text), 4);
  EXPECT_EQ(mode_text, "Impuls");
  std::string assignment_text;
  EXPECT_EQ(reader.get_assignment(7, assignment_text), 12);
  EXPECT_EQ(assignment_text, "Sperre I>>");
  int active = 0;
  EXPECT_EQ(reader.get_active(active), 1);
  EXPECT_EQ(active, 1);

  std::vector<std::string> modes;
  EXPECT_EQ(reader.fill_mode_list(modes), 0);
  EXPECT_EQ(modes, (std::vector<std::string>{"Aus", "Anzugsverz\xF6gerung", "Abfallverz\xF6gerung",
                                             "Anzugs- und Abfallverz\xF6gerung", "Impuls"}));
}

TEST_F(LogicOnSimulatedRelay, TheInputFunctionNamesComeFromTheFunctionTextCache) {
  const zov::test::TempFolder cache;
  // The name cache is looked for below XDG_CACHE_HOME. Pointing it at an empty temporary folder
  // keeps the test away from the user's own cache and from names stored there earlier.
  const zov::test::ScopedEnv cache_home("XDG_CACHE_HOME", cache.path());
  c_logik_funktion logic;
  std::string name;
  ASSERT_EQ(logic.get_input_function_name(1, name), 1);
  EXPECT_EQ(name, "Buchholz Ausl\xF6sung"); // value 2 of the digital inputs' functions
  // Here a position outside the list gives 0, not -1 as with the term calls, and the name passed
  // in stays as it was.
  EXPECT_EQ(logic.get_input_function_name(100000, name), 0);
  EXPECT_EQ(logic.get_input_function_name(-1, name), 0);
  EXPECT_EQ(name, "Buchholz Ausl\xF6sung");
}

// --- against a scripted relay ---

// Keeps a value for every parameter element (0 until written) and records each write. Its
// texts: operators "-", "AND", "OR", "AND NOT", "OR NOT"; negation "-", "NOT"; inputs "E<n>";
// modes "mode <n>" for 0 to 4, then " ".
class logic_device final : public refusing_rpc_kuv {
public:
  // The defaulted comparison lets a test check the whole sequence of writes, order included, in
  // one expectation.
  struct write {
    int32_t code;
    uint16_t element;
    int32_t value;
    bool operator==(const write&) const = default;
  };

  // Keyed by parameter code and element. For operators and inputs the element is the term number;
  // for the negation (520), assignment (521), mode (522) and times it is the function number; the
  // switch (525) uses element 1.
  std::map<std::pair<int32_t, uint16_t>, int32_t> values;
  std::set<int32_t> refused_codes; // writes of these are refused
  bool endless_modes = false;      // every mode value has a text
  std::vector<write> writes;
  int calls = 0;

  // operator[] creates a missing entry as 0, so the returned reference serves both to set a value
  // up and to check one.
  int32_t& value(int32_t code, uint16_t element) { return values[{code, element}]; }

  // Codes 523 and 524 carry the factor 100, so a time of 2.5 is held as 250 and the maximum of
  // 50000 stands for 500. The other codes are held unscaled.
  int32_t read_parameter_info(int32_t code, uint16_t, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    ++calls;
    *valid = 1;
    *type = type_of(code);
    *value = values[{code, element}];
    *minimum = 0;
    *maximum = 50000;
    *factor = code == 523 || code == 524 ? 100 : 1;
    return rpc_result::done;
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t, int32_t value, char* buffer, uint16_t length) override {
    ++calls;
    // A value without a text is answered as refused, which differs from the blank text that the
    // mode list gives past its last entry.
    const std::optional<std::string> text = text_of(type, value);
    return text ? scripted_parameter_device::copy(*text, buffer, length) : rpc_result::refused;
  }
  int32_t write_parameter(int32_t, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    ++calls;
    // Recorded before the refusal is decided, so writes also holds the attempts that were turned
    // down.
    writes.push_back({code, element, value});
    *corrected = 0;
    *written = refused_codes.contains(code) ? 0 : 1;
    // A refusal is reported through written = 0 while the call itself still returns done. The old
    // value stays, so reading back shows what the relay kept.
    if (*written)
      values[{code, element}] = value;
    return rpc_result::done;
  }

private:
  static int32_t type_of(int32_t code) {
    // 64 codes make 32 pairs, one for each function: function n has its operators at 456 + 2(n -
    // 1) and its inputs at the next, odd code. Function 5 therefore uses 464 and 465, function 9
    // uses 472 and 473.
    if (code >= 456 && code <= 519)
      return code % 2 == 0 ? 47 : 16;
    switch (code) {
    case 520:
      return 48;
    case 521:
      return 15;
    case 522:
      return 12;
    case 525:
      return 19;
    default:
      return 2;
    }
  }
  std::optional<std::string> text_of(int32_t type, int32_t value) const {
    static const std::vector<std::string> operators = {"-", "AND", "OR", "AND NOT", "OR NOT"};
    static const std::vector<std::string> negations = {"-", "NOT"};
    const auto from = [&](const std::vector<std::string>& list) -> std::optional<std::string> {
      // The sign is tested first, since a negative value cast to size_t would turn into a huge
      // index.
      if (value < 0 || static_cast<std::size_t>(value) >= list.size())
        return std::nullopt;
      return list[static_cast<std::size_t>(value)];
    };
    switch (type) {
    case 47:
      return from(operators);
    case 48:
      return from(negations);
    case 12:
      // Modes 0 to 4 have names and from 5 on comes a single blank, which ends the list. With
      // endless_modes only the reader's own cap can stop it.
      return value < 5 || endless_modes ? "mode " + std::to_string(value) : " ";
    default:
      return value == 0 ? "-" : "E" + std::to_string(value);
    }
  }
};

class LogicOnScriptedRelay : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    host.client = &device;
    c_exe_interface_holder::attach(&host);
    // The plugin state is shared by the whole program. Its changed mark is checked in some tests,
    // so it is reset before and after each one.
    plugin_state() = c_plugin_state{};
  }
  void TearDown() override {
    // The holder must drop the host while it still exists; host and device are members of this
    // fixture.
    c_exe_interface_holder::forget();
    plugin_state() = c_plugin_state{};
    RegistryFolderTest::TearDown();
  }

  // Function 5 holding "NOT E1 OR E2 AND E3".
  void hold_three_terms() {
    // Term 1 has no predecessor to be joined to, so its operator is held as 2 and its negation
    // separately in 520, under the function number 5. In the later terms 2 is OR and 1 is AND.
    // Term 4 was never set, reads as input 0 and so ends the list.
    device.value(464, 1) = 2;
    device.value(465, 1) = 1;
    device.value(520, 5) = 1;
    device.value(464, 2) = 2;
    device.value(465, 2) = 2;
    device.value(464, 3) = 1;
    device.value(465, 3) = 3;
  }

  logic_device device;
  fake_exe_interface host{2};
  // A new object for each test matters, because it remembers the global switch once that has been
  // read.
  c_logik_funktion logic;
};

TEST_F(LogicOnScriptedRelay, ClearingATermLaterThanTheFirstKeepsTheNegationOfTerm1) {
  hold_three_terms();
  std::string text;
  // A 0 as third argument clears the term: the remaining values do not count and the line becomes
  // \"--\".
  ASSERT_EQ(logic.set_term(5, 3, 0, 0, 0, 0, text), 1);
  EXPECT_EQ(text, "--");
  EXPECT_EQ(device.value(520, 5), 1) << "term 1 is still negated";
  // Operator first, then input, both set to 0. There is no write to 520, because that negation
  // belongs to term 1 alone.
  EXPECT_EQ(device.writes, (std::vector<logic_device::write>{{464, 3, 0}, {465, 3, 0}}));
  c_logik_term term;
  ASSERT_EQ(logic.get_term(4, 0, term), 1);
  EXPECT_EQ(term.first_text, "NOT");
  EXPECT_EQ(logic.get_term(4, 2, term), -1);
}

TEST_F(LogicOnScriptedRelay, ClearingTerm1ClearsItsNegationAndKeepsOperator2) {
  hold_three_terms();
  std::string text;
  ASSERT_EQ(logic.set_term(5, 1, 0, 0, 0, 0, text), 1);
  EXPECT_EQ(text, "--");
  EXPECT_EQ(device.value(520, 5), 0);
  EXPECT_EQ(device.value(465, 1), 0);
  // Unlike term 3 above, whose operator goes to 0, a cleared term 1 keeps operator 2, the value it
  // has whenever it is in use.
  EXPECT_EQ(device.value(464, 1), 2);
  EXPECT_EQ(device.value(465, 2), 2) << "the other terms stay";
}

TEST_F(LogicOnScriptedRelay, TheOperatorCodeJoinsTheOperatorAndNegationFlags) {
  struct flags_case {
    int operator_flag;
    int negation_flag;
    int code;
    std::string line;
  };
  // The code is 1 + operator flag + 2 x negation flag: OR NOT gives 1 + 1 + 2 = 4. The blanks in
  // front depend on the code: four for AND, six for OR, none for AND NOT, one for OR NOT.
  const flags_case cases[] = {
      {0, 0, 1, "    AND" + gap + "E7"},
      {1, 0, 2, "      OR" + gap + "E7"},
      {0, 1, 3, "AND NOT" + gap + "E7"},
      {1, 1, 4, " OR NOT" + gap + "E7"},
  };
  for (const flags_case& c : cases) {
    std::string text;
    ASSERT_EQ(logic.set_term(9, 2, 1, 7, c.operator_flag, c.negation_flag, text), 1);
    EXPECT_EQ(device.value(472, 2), c.code) << c.operator_flag << c.negation_flag;
    EXPECT_EQ(text, c.line);
  }
}

TEST_F(LogicOnScriptedRelay, Term1TakesItsNegationFromTheFlagAndShowsBlanksWhenNotNegated) {
  std::string text;
  // The operator flag is 0 here, yet 464 gets 2: for term 1 the flag is ignored, and the negation
  // flag goes to 520 instead of into the operator code.
  ASSERT_EQ(logic.set_term(5, 1, 1, 4, 0, 1, text), 1);
  EXPECT_EQ(device.value(520, 5), 1);
  EXPECT_EQ(device.value(464, 1), 2);
  EXPECT_EQ(text, "     NOT" + gap + "E4");
  ASSERT_EQ(logic.set_term(5, 1, 1, 4, 0, 0, text), 1);
  EXPECT_EQ(device.value(520, 5), 0);
  // Eleven blanks are the five that also pad NOT above, plus six in place of the negation text.
  EXPECT_EQ(text, std::string(11, ' ') + gap + "E4");
}

TEST_F(LogicOnScriptedRelay, ARefusedTermWriteIsReportedAndTheLineShowsWhatTheRelayHolds) {
  hold_three_terms();
  // Only the input code is refused, so set_term succeeds halfway: operator 4 is stored, input 9 is
  // not. The line is built from what is read back afterwards, hence OR NOT with E2.
  device.refused_codes = {465};
  std::string text = "unchanged";
  EXPECT_EQ(logic.set_term(5, 2, 1, 9, 1, 1, text), -1);
  EXPECT_EQ(device.value(464, 2), 4) << "the operator was accepted";
  EXPECT_EQ(text, " OR NOT" + gap + "E2") << "the relay still holds input 2";
  device.refused_codes = {520};
  // Clearing term 1 has to write three values; one refused negation is enough to make the result
  // -1.
  EXPECT_EQ(logic.set_term(5, 1, 0, 0, 0, 0, text), -1);
  // The accepted writes changed the relay, so the state is marked as changed although both calls
  // reported a failure.
  EXPECT_EQ(plugin_state().changed, 1);
}

TEST_F(LogicOnScriptedRelay, OnlyWhatChangedIsWritten) {
  hold_three_terms();
  // 250 is 2.5 times the factor 100, so the set_time call below finds its value already there. The
  // comparison must be made in the relay's scaled units.
  device.value(523, 5) = 250;
  device.value(522, 5) = 3;
  device.value(521, 5) = 8;
  device.value(525, 1) = 1;
  std::string text;
  EXPECT_EQ(logic.set_term(5, 1, 1, 1, 0, 1, text), 1);
  EXPECT_EQ(logic.set_term(5, 2, 1, 2, 1, 0, text), 1);
  EXPECT_EQ(logic.set_time(1, 5, 2.5), 1);
  EXPECT_EQ(logic.set_mode(5, 3), 1);
  EXPECT_EQ(logic.set_assignment(5, 8), 1);
  EXPECT_EQ(logic.set_active(1), 1);
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(plugin_state().changed, 0) << "nothing to save";

  // Only the input differs from what is held, so 465 is written and the operator in 464 is left
  // alone. In the next call 3.0 becomes 300.
  EXPECT_EQ(logic.set_term(5, 2, 1, 6, 1, 0, text), 1);
  EXPECT_EQ(logic.set_time(1, 5, 3.0), 1);
  EXPECT_EQ(device.writes, (std::vector<logic_device::write>{{465, 2, 6}, {523, 5, 300}}));
}

TEST_F(LogicOnScriptedRelay, FunctionAndTermNumbersOutOfRangeAreRefusedWithoutADeviceCall) {
  // Odd starting values, so that the checks at the end show the outputs were left untouched by a
  // refused call.
  std::string text = "kept";
  double value = 9, maximum = 9, minimum = 9;
  int a = 9, b = 9, c = 9;
  c_logik_term term;
  // Both ways of counting are tried just past their ends: 0 and 33 where numbers run from 1 to 32,
  // -1 and 32 for get_term and get_term_text, which run from 0 to 31.
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"set_term n 0", [&] { return logic.set_term(0, 1, 1, 1, 0, 0, text); }},
      {"set_term n 33", [&] { return logic.set_term(33, 1, 1, 1, 0, 0, text); }},
      {"set_term t 0", [&] { return logic.set_term(1, 0, 1, 1, 0, 0, text); }},
      {"set_term t 33", [&] { return logic.set_term(1, 33, 1, 1, 0, 0, text); }},
      {"get_term function -1", [&] { return logic.get_term(-1, 0, term); }},
      {"get_term function 32", [&] { return logic.get_term(32, 0, term); }},
      {"get_term term -1", [&] { return logic.get_term(0, -1, term); }},
      {"get_term term 32", [&] { return logic.get_term(0, 32, term); }},
      {"get_term_text function 32", [&] { return logic.get_term_text(32, 0, text); }},
      {"get_term_values n 33", [&] { return logic.get_term_values(33, 1, a, b, c); }},
      {"get_term_values t 0", [&] { return logic.get_term_values(1, 0, a, b, c); }},
      {"get_time kind 3", [&] { return logic.get_time(3, 1, value, maximum, minimum); }},
      {"get_time n 0", [&] { return logic.get_time(1, 0, value, maximum, minimum); }},
      {"set_time n 33", [&] { return logic.set_time(2, 33, 1.0); }},
      {"set_time kind 0", [&] { return logic.set_time(0, 1, 1.0); }},
      {"get_mode n 0", [&] { return logic.get_mode(0, text); }},
      {"set_mode n 33", [&] { return logic.set_mode(33, 1); }},
      {"get_assignment n 33", [&] { return logic.get_assignment(33, text); }},
      {"set_assignment n 0", [&] { return logic.set_assignment(0, 1); }},
  };
  for (const auto& [name, call] : calls)
    EXPECT_EQ(call(), -1) << name;
  // The range is checked before the relay is asked; otherwise a wrong function number would be
  // turned into the code of some other parameter.
  EXPECT_EQ(device.calls, 0);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(std::make_tuple(a, b, c, value), std::make_tuple(9, 9, 9, 9.0));
}

TEST_F(LogicOnScriptedRelay, TheModeListEndsAtABlankAFailureOrItsCap) {
  // An entry put in beforehand shows that the list is appended to and not cleared; callers who
  // refill a list must clear it themselves, as below.
  std::vector<std::string> list = {"before"};
  EXPECT_EQ(logic.fill_mode_list(list), 0);
  EXPECT_EQ(list, (std::vector<std::string>{"before", "mode 0", "mode 1", "mode 2", "mode 3", "mode 4"}));

  device.endless_modes = true;
  list.clear();
  logic.fill_mode_list(list);
  // The cap bounds the loop when no blank ever comes. Values start at 0, so 256 entries end with
  // \"mode 255\".
  ASSERT_EQ(list.size(), std::size_t(c_logik_funktion::max_list_entries));
  EXPECT_EQ(list.back(), "mode 255");

  host.client = nullptr; // no relay: nothing to list
  list.clear();
  logic.fill_mode_list(list);
  EXPECT_TRUE(list.empty());
}

TEST_F(LogicOnScriptedRelay, TheSwitchIsReadOnceAndRememberedEvenWhenTheRelayRefusesIt) {
  device.value(525, 1) = 1;
  int active = 0;
  logic.get_active(active);
  EXPECT_EQ(active, 1);
  // The relay changes behind the object's back. The next get_active neither notices this nor makes
  // a call, as the remembered 1 is used.
  device.value(525, 1) = 0;
  const int calls = device.calls;
  logic.get_active(active);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(device.calls, calls);

  device.refused_codes = {525};
  // The new value is compared with the relay's 0, not with the remembered 1; otherwise nothing
  // would be written and no refusal seen. The object still remembers 1 afterwards.
  EXPECT_EQ(logic.set_active(1), -1) << "the relay holds 0 and refuses 1";
  logic.get_active(active);
  EXPECT_EQ(active, 1);
}

TEST_F(LogicOnScriptedRelay, WithTheDeveloperPreferenceATerm1OperatorOtherThan2IsReported) {
  hold_three_terms();
  device.value(464, 1) = 1;
  zov::ScriptedUiPort port;
  // Message boxes go to the scripted port while scope lives, so the test can count them instead of
  // waiting for a user.
  const zov::ScopedUiPort scope{port};
  c_logik_term term;
  logic.get_term(4, 0, term);
  EXPECT_TRUE(port.boxes().empty()) << "the preference is off";

  CRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_EQ(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path), 1);
  // The preference is turned on after logic has already read terms, and the same object follows
  // it: it is not fixed when the object is created.
  ASSERT_EQ(registry.Write(prefs::developer, prefs::developer_on), 1);
  logic.get_term(4, 1, term);
  EXPECT_TRUE(port.boxes().empty()) << "only term 1 is checked";
  logic.get_term(4, 0, term);
  ASSERT_EQ(port.boxes().size(), 1u);
  // The message counts functions from 1, so index 4 is reported as number 5.
  EXPECT_EQ(port.boxes()[0].text, "Log Funk Nr:5\r\nOperator != 2 ");
  device.value(464, 1) = 2;
  logic.get_term(4, 0, term);
  EXPECT_EQ(port.boxes().size(), 1u);
}

TEST(LogicOperatorText, IsPaddedByItsCode) {
  // Codes 1 to 5 get 4, 6, 0, 1 and 5 blanks in front. Code 5 is the padding of a lone negation in
  // term 1, and a code outside 1 to 5 leaves the text as it is.
  const std::pair<int, std::string> cases[] = {{1, "    x"}, {2, "      x"}, {3, "x"}, {4, " x"},
                                               {5, "     x"}, {0, "x"},      {6, "x"}, {-1, "x"}};
  for (const auto& [code, padded] : cases) {
    std::string text = "x";
    c_logik_funktion::pad_operator_text(text, code);
    EXPECT_EQ(text, padded) << code;
  }
}

} // namespace
} // namespace plugin_test
