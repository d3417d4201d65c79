// The parameter value dialogs run as the installed edit dialogs: what each shows, what OK
// gives back, what the dialogs that write while open put back on Cancel, and which of them
// close once the device no longer reports its parameter set as loaded.

#include "plugin/dialogs/c_value_dialogs.h"

#include "common/controls/tests/typed_numbers.h"
#include "language/language_library.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/text/tests/comma_locale.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/scripted_parameter_device.h"
#include "plugin/dialogs/c_dlg_radio.h"
#include "plugin/dialogs/c_dlg_relais_zuordnung.h"
#include "plugin/dialogs/c_dlg_select.h"
#include "plugin/dialogs/c_dlg_spin_value.h"
#include "plugin/dialogs/c_dlg_value_range.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

// The tests drive modal dialogs from the inside. An action is queued for a dialog id, then the
// call that opens the dialog runs it, and the action presses controls while that call is still on
// the stack. The fixture joins a scripted device to the plug-in and installs the dialogs, so
// editing a parameter opens them. Outcomes are read in three places: the returned result, the
// writes recorded by the device, and the message boxes recorded by the UI port. The action must be
// queued before the dialog opens.
constexpr uint32_t Number = 17;

// The scripted parameter device that also answers the edit-state request.
class editing_device final : public refusing_rpc_kuv {
public:
  // Forwarded to the scripted device, which holds the answers and records the writes. This class
  // itself answers just the edit-state request, so a test can change that state while a dialog is
  // open.
  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    return parameter.read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    return parameter.get_parameter_choice_text(type, selector, value, buffer, length);
  }
  int32_t get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) override {
    return parameter.get_parameter_name_text(code, element, buffer, length);
  }
  int32_t get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) override {
    return parameter.get_parameter_unit_text(code, buffer, length);
  }
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    return parameter.write_parameter(user, code, element, value, written, corrected);
  }
  // Counts the requests as well as answering them, so a test can tell a dialog that asked about
  // the edit state from one that did not.
  int32_t get_edit_state(int32_t, int32_t* state) override {
    ++state_requests;
    *state = edit_state;
    return rpc_result::done;
  }

  // Keeps the order of the writes and drops their code and element. A value put back on Cancel
  // shows up here as one more entry at the end.
  std::vector<int32_t> written_values() const {
    std::vector<int32_t> values;
    for (const auto& write : parameter.writes)
      values.push_back(write.value);
    return values;
  }

  scripted_parameter_device parameter;
  int32_t edit_state = 2; // the parameter set is loaded for editing
  int state_requests = 0;
};

// The watch timer of a dialog on the edit dialogs' base, reached as a derived class may.
struct watch_of : c_dlg_sizing_base {
  // Fires the watch at once instead of waiting for its interval. Protected access lets a derived
  // class form the member pointer only when it is named through watch_of, but the pointer then
  // applies to a dialog that is not a watch_of. The dynamic_cast throws std::bad_cast for a dialog
  // on another base, so call this just for dialogs that have the watch.
  static bool tick(QDialog& dialog) {
    auto& watched = dynamic_cast<c_dlg_sizing_base&>(dialog);
    return (watched.*&watch_of::timers)().fire(WatchTimer);
  }
};

class ValueDialogs : public DialogTest {
protected:
  // The host is attached to the device before the dialogs are installed, and TearDown undoes the
  // two steps in reverse.
  void SetUp() override {
    DialogTest::SetUp();
    host = std::make_unique<attached_host>(&device);
    install_parameter_dialogs(&dialogs);
  }
  void TearDown() override {
    // The installation holds a pointer to a member of this fixture, so it is cleared before the
    // fixture goes away.
    install_parameter_dialogs(nullptr);
    host.reset();
    DialogTest::TearDown();
  }

  // The parameter at element 1 of the device's only parameter, described as given.
  c_parameter parameter_of(int32_t type, int32_t value, int32_t minimum = 0, int32_t maximum = 0,
                           uint16_t factor = 1) {
    // The description belongs to the device, not to the returned parameter: a second call replaces
    // what the device answers for the first one too. Limits left out are 0 and 0.
    device.parameter.info = {1, type, value, minimum, maximum, factor};
    return c_parameter(Number);
  }

  // action runs inside the next modal run of dialog_id; its answer ends the run unless the
  // action ended it.
  static void during(int dialog_id, std::function<int(zov::gui::Dialog&)> action) {
    // Actions mostly capture the test's locals by reference, so the dialog has to run while those
    // locals are still alive. The action is moved into the script because it outlives this call.
    zov::gui::ModalScripts::expect(dialog_id, [action = std::move(action)](QDialog& dialog) {
      return action(dynamic_cast<zov::gui::Dialog&>(dialog));
    });
  }

  static QPushButton* button(const zov::gui::Dialog& dialog, int id) { return dialog.item_as<QPushButton>(id); }
  static void press(const zov::gui::Dialog& dialog, int id) { button(dialog, id)->click(); }
  static std::string text_of(const zov::gui::Dialog& dialog, int id) { return dialog.item_text(id); }
  static bool checked(const zov::gui::Dialog& dialog, int id) { return dialog.is_item_checked(id); }
  // Only the sign of change matters: one call is one click, whatever the amount, and 0 clicks
  // down.
  static void step(const zov::gui::Dialog& dialog, int id, int change) {
    auto* arrows = dialog.item_as<value_dialogs::c_up_down>(id);
    (change > 0 ? arrows->up() : arrows->down())->click();
  }

  std::vector<std::string> box_texts() const { return ui.box_texts(); }

  // Members are destroyed in reverse order, so the device outlives the host that points to it, and
  // ui outlives the ScopedUiPort that refers to it.
  editing_device device;
  std::unique_ptr<attached_host> host;
  c_value_dialogs dialogs;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_installed{ui};
};

TEST_F(ValueDialogs, TheValueRangeDialogShowsTheParameterAndRefusesTextThatIsNotANumber) {
  // The name is given in Latin-1, where \xF6 is the o umlaut, and the title is compared in UTF-8.
  // The limits appear as the texts passed in, with their trailing zeros, while the value 1.5 is
  // formatted by the dialog.
  c_value_range_fields fields{"Nennstr\xF6m", "A", 1.5, 0.05, 10.0, "0.050000", "10.000000", 6};
  during(plugin_ids::dialog::ValueRange, [&](zov::gui::Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Nennström");
    EXPECT_EQ(text_of(dialog, c_dlg_value_range::IdcValue), "1.5");
    EXPECT_EQ(text_of(dialog, c_dlg_value_range::IdcMinimum), "0.050000");
    EXPECT_EQ(text_of(dialog, c_dlg_value_range::IdcMaximum), "10.000000");
    for (const int unit : {c_dlg_value_range::IdcMinimumUnit, c_dlg_value_range::IdcValueUnit,
                           c_dlg_value_range::IdcMaximumUnit})
      EXPECT_EQ(text_of(dialog, unit), "A");
    EXPECT_EQ(text_of(dialog, c_dlg_value_range::IdcValueGroup), "Wert");
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      // Qt's query takes a non-const QObject pointer, hence the const_cast; the label is not
      // changed.
      const QAccessibleInterface* read = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
      EXPECT_EQ(read->text(QAccessible::Name), label->text()) << "a label is read as it shows";
    }
    auto* field = dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue);
    // setText sends no key events, so these texts reach OK without passing through typing. They
    // cover an empty field, a sign without digits, and a number with something after it.
    for (const char* not_a_number : {"", "-", "1.5x"}) {
      field->setText(not_a_number);
      press(dialog, zov::IdOk);
      EXPECT_TRUE(dialog.isVisible()) << not_a_number;
      EXPECT_EQ(dialog.focusWidget(), field) << not_a_number;
    }
    // The dialog is still open here, so this answer ends the run as Cancel and run_value_range
    // returns false.
    return zov::IdCancel;
  });
  EXPECT_FALSE(dialogs.run_value_range(fields));
  // One message for each of the three refused texts.
  EXPECT_EQ(box_texts(), std::vector<std::string>(3, "Bitte geben Sie eine Zahl ein."));
  EXPECT_EQ(fields.value, 1.5);
}

TEST_F(ValueDialogs, TheValueRangeDialogKeepsToItsLimitsAndTakesExactlyTheMinimum) {
  c_value_range_fields fields{"Nennstrom", "A", 1.5, 0.05, 10.0, "0.050000", "10.000000", 6};
  during(plugin_ids::dialog::ValueRange, [&](zov::gui::Dialog& dialog) {
    auto* field = dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue);
    // The first two miss the limits by one unit in the sixth decimal, which would pass if the
    // check rounded to fewer places. The other two are far outside.
    for (const char* outside : {"0.049999", "10.000001", "-3", "99999"}) {
      field->setText(outside);
      press(dialog, zov::IdOk);
      EXPECT_TRUE(dialog.isVisible()) << outside;
    }
    // The action holds fields by reference, so it can see that refused attempts left the caller's
    // value alone while the dialog is open.
    EXPECT_EQ(fields.value, 1.5) << "nothing given back before OK";
    // The limit itself is allowed: the text has to parse to a number that does not compare as less
    // than 0.05.
    field->setText("0.050000");
    press(dialog, zov::IdOk);
    return zov::IdCancel; // not reached: OK ended the run
  });
  EXPECT_TRUE(dialogs.run_value_range(fields));
  EXPECT_EQ(box_texts(), std::vector<std::string>(4, "Bitte halten sie den Wertebereich ein!"));
  EXPECT_EQ(fields.value, 0.05);
}

TEST_F(ValueDialogs, AnEditOfANumberWritesTheValueTypedAndCancelWritesNothing) {
  for (const bool ok : {true, false}) {
    device.parameter.writes.clear();
    // The device holds raw integers and the factor divides them for display: 150 / 100 is 1.5,
    // with limits 0.05 and 10. The typed 2.25 therefore goes back as 2.25 * 100 = 225.
    c_parameter parameter = parameter_of(2, 150, 5, 1000, 100);
    during(plugin_ids::dialog::ValueRange, [&](zov::gui::Dialog& dialog) {
      dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue)->setText("2.25");
      press(dialog, ok ? zov::IdOk : zov::IdCancel);
      return zov::IdCancel;
    });
    // edit returns 1 when a value was written and 0 when the dialog was cancelled.
    EXPECT_EQ(parameter.edit(), ok ? 1 : 0);
    EXPECT_EQ(device.written_values(), ok ? std::vector<int32_t>{225} : std::vector<int32_t>{});
  }
}

// Under a German locale, as Halvane runs under LANG=de_DE.UTF-8: the value, the Minimum and the
// Maximum each typed by keys into the value field as they are shown, and Return, write back
// exactly the raw value shown; a number typed with the decimal comma is the number it reads.
TEST_F(ValueDialogs, UnderAGermanLocaleEveryNumberShownReadsBackThroughTheValueField) {
  zov::test::CommaLocale german;
  ASSERT_COMMA_LOCALE(german);
  struct Case {
    int32_t type;
    int32_t raw, minimum, maximum;
    uint16_t factor;
  };
  // Raw values are given as the device stores them. With type 4 the raw -1 has the bits of
  // 4294967295, shown as 4294967.295, while type 3 reads the same bits as -0.001. For the raw 29,
  // 0.29 * 100 in double arithmetic is slightly below 29, so cutting off instead of rounding would
  // write 28.
  const Case cases[] = {
      {1, 0xFFF6, 0x8000, 0x7FFF, 10},          // signed 16 bits: -1.0 in -3276.8 .. 3276.7
      {2, 150, 5, 1000, 100},                   // unsigned 16 bits: 1.5 in 0.05 .. 10
      {2, 29, 0, 0xFFFF, 100},                  // 0.29, which no binary fraction holds exactly
      {3, -1, INT32_MIN, INT32_MAX, 1000},      // signed 32 bits
      {4, -1, 0, -1, 1000},                     // unsigned 32 bits up to 4294967.295
      {2, 7, 0, 100, 1},                        // whole numbers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + ", factor " + std::to_string(c.factor));
    c_parameter shown = parameter_of(c.type, c.raw, c.minimum, c.maximum, c.factor);
    std::string value, minimum, maximum;
    // The texts to type come from the parameter itself, so the test checks that its formatting and
    // the field's reading agree, not that either matches a fixed text.
    ASSERT_TRUE(shown.get_value_text(value) && shown.get_min_text(minimum) && shown.get_max_text(maximum));
    for (const std::pair<std::string, int32_t>& entry : {std::pair{value, c.raw}, std::pair{minimum, c.minimum}, std::pair{maximum, c.maximum}}) {
      const std::string& typed = entry.first;
      const int32_t raw = entry.second;
      SCOPED_TRACE(typed);
      device.parameter.writes.clear();
      c_parameter parameter = parameter_of(c.type, c.raw, c.minimum, c.maximum, c.factor);
      during(plugin_ids::dialog::ValueRange, [&](zov::gui::Dialog& dialog) {
        EXPECT_EQ(text_of(dialog, c_dlg_value_range::IdcMinimum), minimum);
        EXPECT_EQ(text_of(dialog, c_dlg_value_range::IdcMaximum), maximum);
        auto* field = dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue);
        // Select everything first, so the keys replace the value shown instead of being added to
        // it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromStdString(typed));
        // Checked before Return: the field must take the shown text key by key, with no character
        // dropped or changed under the comma locale.
        EXPECT_EQ(field->text().toStdString(), typed);
        QTest::keyClick(field, Qt::Key_Return);
        return zov::IdCancel; // not reached: Return pressed OK
      });
      EXPECT_EQ(parameter.edit(), 1);
      // The written value keeps the raw form: -1.0 of the signed 16-bit case goes back as 0xFFF6,
      // that is 65526, not as -10.
      EXPECT_EQ(device.written_values(), std::vector<int32_t>{raw});
    }
  }
  EXPECT_TRUE(box_texts().empty());

  struct GermanTyping {
    const char* typed;
    const char* shown;
    int32_t raw;
  };
  // The comma key appears as a point in the field. With the factor 100, "2,3" is written as 230,
  // and ",5" needs no leading zero to be read as 0.5 and written as 50.
  for (const GermanTyping& german_typing : {GermanTyping{"2,3", "2.3", 230}, GermanTyping{"1,75", "1.75", 175}, GermanTyping{",5", ".5", 50}}) {
    const char* typed = german_typing.typed;
    const char* shown = german_typing.shown;
    const int32_t raw = german_typing.raw;
    SCOPED_TRACE(typed);
    device.parameter.writes.clear();
    c_parameter parameter = parameter_of(2, 150, 5, 1000, 100);
    during(plugin_ids::dialog::ValueRange, [&](zov::gui::Dialog& dialog) {
      auto* field = dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue);
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, typed);
      EXPECT_EQ(field->text().toStdString(), shown);
      QTest::keyClick(field, Qt::Key_Return);
      return zov::IdCancel;
    });
    EXPECT_EQ(parameter.edit(), 1);
    EXPECT_EQ(device.written_values(), std::vector<int32_t>{raw});
  }
}

// A number typed by keys into the value field, in German and English, in one burst and at a
// pace: written as the keys before a slip give it (the slip and every key after it refused),
// never a number made of the keys after the slip; a number outside the parameter's range is
// refused on OK and nothing written.
TEST_F(ValueDialogs, ATypedNumberIsWrittenAsTheKeysGiveItWithItsSlipRefused) {
  using namespace zov::controls::testing;
  std::string error;
  // The English texts come from a library next to the program and the German ones are built in, so
  // German also serves as the second source behind English.
  zov::gui::ResourceLibrary* english =
      zov::LanguageLibrary::load(std::string(ZOV_PROGRAM_DIR) + "/Halvane_DLL_L_ENG.so", &error);
  ASSERT_NE(english, nullptr) << error;
  zov::gui::StringTable& german = zov::language::halvane_dll_strings();
  for (const number_language language : number_languages) {
    const number_locale locale(language);
    if (language == number_language::english)
      c_plugin_resources::set(english, &german);
    for (const typing way : typings) {
      for (const typed_number& c : typed_numbers) {
        SCOPED_TRACE(testing::Message() << (language == number_language::german ? "German, " : "English, ")
                                        << (way == typing::burst ? "burst: " : "pace: ") << c.keys);
        const typed_outcome outcome = outcome_in(c, 2u); // hundredths: a third decimal is refused
        const double meant = outcome.meant;
        // The limits are the raw 5 and 10000 of the parameter below divided by its factor 100,
        // both included.
        const bool in_range = meant >= 0.05 && meant <= 100;
        device.parameter.writes.clear();
        // Boxes and writes are emptied for each number, because the checks at the end of the loop
        // count those of a single run.
        ui.clear();
        c_parameter parameter = parameter_of(2, 150, 5, 10000, 100); // 1.50 in 0.05 .. 100
        during(plugin_ids::dialog::ValueRange, [&](zov::gui::Dialog& dialog) {
          auto* field = dialog.item_as<CNumEdit>(c_dlg_value_range::IdcValue);
          // The refusals are compared key by key with those expected for this way of typing,
          // before Return is pressed, so a wrongly accepted key is not hidden by a plausible final
          // value.
          EXPECT_EQ(type_over(*field, c.keys, way), refusals_of(c.keys, outcome.refused_from, outcome.key_alone, way));
          EXPECT_EQ(field->text().toStdString(), outcome.shown);
          EXPECT_TRUE(press_return_after_typing(*field));
          // An accepted number has closed the dialog by now; one out of range leaves it open, and
          // the answer below then cancels it.
          EXPECT_EQ(dialog.isVisible(), !in_range);
          return zov::IdCancel; // ends a dialog that refused the number
        });
        parameter.edit();
        // lround is needed because meant * 100 may fall just beside the whole number, as 0.29 *
        // 100 does.
        EXPECT_EQ(device.written_values(),
                  in_range ? std::vector<int32_t>{int32_t(std::lround(meant * 100))} : std::vector<int32_t>{});
        EXPECT_EQ(box_texts().size(), in_range ? 0u : 1u);
      }
    }
  }
  // The resources are set for the whole plug-in, not for this fixture, so German is put back for
  // the tests that follow.
  c_plugin_resources::set(&german, &german);
}

TEST_F(ValueDialogs, TheSelectDialogsShowTheirChoicesAndGiveBackTheOneChosenOrNone) {
  // The literal is split because b and e are hex digits: in one piece the escape would run on as
  // \xFCbe.
  const std::array<std::string, 2> two{"aus", "\xFC" "ber"};
  // -1 stands for no choice, so neither button starts checked.
  int selection = -1;
  during(plugin_ids::dialog::Select2, [&](zov::gui::Dialog& dialog) {
    EXPECT_EQ(text_of(dialog, 1240), "aus");
    EXPECT_EQ(text_of(dialog, 1241), "über");
    EXPECT_FALSE(checked(dialog, 1240));
    EXPECT_FALSE(checked(dialog, 1241));
    EXPECT_EQ(text_of(dialog, zov::IdCancel), "Schließen");
    press(dialog, zov::IdOk);
    return zov::IdCancel;
  });
  // OK returns true even with nothing chosen and leaves -1 in selection, so a caller has to check
  // the selection as well as the result.
  EXPECT_TRUE(dialogs.run_select_2("Modus", two, selection));
  EXPECT_EQ(selection, -1) << "OK without a choice";

  const std::array<std::string, 3> three{"a", "b", "c"};
  // The button ids follow the selection: 1240 + 2 is the one checked at the start, and choosing
  // 1240 gives back 0.
  selection = 2;
  during(plugin_ids::dialog::Select3, [&](zov::gui::Dialog& dialog) {
    EXPECT_TRUE(checked(dialog, 1242));
    EXPECT_EQ(text_of(dialog, zov::IdCancel), "Abbrechen");
    dialog.item_as<QRadioButton>(1240)->click();
    EXPECT_FALSE(checked(dialog, 1242));
    press(dialog, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_TRUE(dialogs.run_select_3("Modus", three, selection));
  EXPECT_EQ(selection, 0);
}

TEST_F(ValueDialogs, ASelect2EditOnAValueNeitherSixNorEightOpensWithoutAChoiceAndWritesNothing) {
  c_parameter parameter = parameter_of(20, 7);
  during(plugin_ids::dialog::Select2, [&](zov::gui::Dialog& dialog) {
    EXPECT_FALSE(checked(dialog, 1240));
    EXPECT_FALSE(checked(dialog, 1241));
    press(dialog, zov::IdOk);
    return zov::IdCancel;
  });
  // OK was pressed, yet edit reports 0: without a choice there is no value to write.
  EXPECT_EQ(parameter.edit(), 0);
  EXPECT_TRUE(device.parameter.writes.empty());
}

// The position of a button in ids is also the raw value it stands for. The element is part of the
// text the device gives, so a dialog that asks for the wrong element shows a wrong label.
struct radio_case {
  const char* name;
  int32_t type;
  uint16_t element;
  int dialog_id;
  std::vector<int> ids;
};

const radio_case radio_cases[] = {
    {"radio 2", 19, 1, plugin_ids::dialog::RadioTwo, {c_dlg_radio_2::IdcFirst, c_dlg_radio_2::IdcSecond}},
    {"radio 3", 30, 3, plugin_ids::dialog::RadioThree,
     {c_dlg_radio_3::IdcFirst, c_dlg_radio_3::IdcSecond, c_dlg_radio_3::IdcThird}},
};

TEST_F(ValueDialogs, TheRadioDialogsLabelTheirChoicesWithTheDevicesTextsAndWriteTheChoice) {
  for (const radio_case& c : radio_cases) {
    device.parameter.writes.clear();
    c_parameter parameter = parameter_of(c.type, 0);
    parameter.select_index(c.element);
    during(c.dialog_id, [&](zov::gui::Dialog& dialog) {
      // For element 3 the second button must read "choice 3:1": the element, then the value.
      for (std::size_t at = 0; at < c.ids.size(); ++at)
        EXPECT_EQ(text_of(dialog, c.ids[at]), "choice " + std::to_string(c.element) + ":" + std::to_string(at))
            << c.name;
      EXPECT_TRUE(checked(dialog, c.ids[0])) << c.name;
      EXPECT_TRUE(button(dialog, zov::IdOk)->isEnabled()) << c.name;
      // The value starts at 0 with the first button checked, so choosing the second must write
      // exactly 1.
      dialog.item_as<QRadioButton>(c.ids[1])->click();
      press(dialog, zov::IdOk);
      return zov::IdCancel;
    });
    EXPECT_EQ(parameter.edit(), 1) << c.name;
    EXPECT_EQ(device.written_values(), std::vector<int32_t>{1}) << c.name;
  }
}

TEST_F(ValueDialogs, TheRadioDialogsDisableOkWhenTheirChoiceTextsCannotBeRead) {
  // Both dialogs offer a choice 1, so one setting covers both cases, and one unreadable text is
  // enough to block OK.
  device.parameter.failing_choice = 1;
  for (const radio_case& c : radio_cases) {
    c_parameter parameter = parameter_of(c.type, 0);
    parameter.select_index(c.element);
    during(c.dialog_id, [&](zov::gui::Dialog& dialog) {
      EXPECT_FALSE(button(dialog, zov::IdOk)->isEnabled()) << c.name;
      // accept is called directly because a click on a disabled button does nothing. The dialog
      // must refuse here too, not just grey out its button.
      dialog.accept(); // Enter
      EXPECT_TRUE(dialog.isVisible()) << c.name;
      return zov::IdCancel;
    });
    EXPECT_EQ(parameter.edit(), 0) << c.name;
  }
  EXPECT_TRUE(device.parameter.writes.empty());
}

TEST_F(ValueDialogs, TheSpinDialogWritesEachStepAndCancelPutsTheStartingValueBack) {
  c_parameter parameter = parameter_of(5, 3);
  during(plugin_ids::dialog::SpinValue, [&](zov::gui::Dialog& dialog) {
    EXPECT_EQ(text_of(dialog, c_dlg_spin_value::IdcValueText), "choice 1:3");
    step(dialog, c_dlg_spin_value::IdcUpDown, +1);
    step(dialog, c_dlg_spin_value::IdcUpDown, +1);
    EXPECT_EQ(text_of(dialog, c_dlg_spin_value::IdcValueText), "choice 1:5");
    step(dialog, c_dlg_spin_value::IdcUpDown, -1);
    EXPECT_EQ(text_of(dialog, c_dlg_spin_value::IdcValueText), "choice 1:4");
    EXPECT_EQ(dialog.item(c_dlg_spin_value::IdcValueText)->accessibleName().toStdString(), "choice 1:4")
        << "the value reaches assistive tools";
    press(dialog, zov::IdCancel);
    // Cancel has already ended the run, so this answer has no effect. If Cancel failed to close
    // the dialog, OK would end it and edit would not return 0.
    return zov::IdOk;
  });
  EXPECT_EQ(parameter.edit(), 0);
  // The steps go from 3 to 4, 5 and back to 4, each written at once; the last 3 is the starting
  // value put back by Cancel.
  EXPECT_EQ(device.written_values(), (std::vector<int32_t>{4, 5, 4, 3}));
}

TEST_F(ValueDialogs, TheSpinDialogsCancelWithoutAStepWritesTheStartingValueAndOkKeepsTheLastStep) {
  c_parameter parameter = parameter_of(5, 3);
  during(plugin_ids::dialog::SpinValue, [&](zov::gui::Dialog& dialog) {
    press(dialog, zov::IdCancel);
    return zov::IdOk;
  });
  EXPECT_EQ(parameter.edit(), 0);
  // Cancel writes the starting value without checking whether anything changed, so even an
  // untouched dialog causes one write.
  EXPECT_EQ(device.written_values(), std::vector<int32_t>{3});

  device.parameter.writes.clear();
  during(plugin_ids::dialog::SpinValue, [&](zov::gui::Dialog& dialog) {
    step(dialog, c_dlg_spin_value::IdcUpDown, -1);
    press(dialog, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(parameter.edit(), 1);
  // One step down from 3 writes 2, and OK adds no write of its own.
  EXPECT_EQ(device.written_values(), std::vector<int32_t>{2});
}

// Each dialog runs under a device whose set is no longer loaded; the test answers OK when the
// dialog is still open after a tick of the watch (or, without one, after pending events).
struct watch_case {
  const char* name;
  int dialog_id;
  bool watches;
  // Opens the dialog and returns whether it ended with OK, so the loop can treat dialogs with
  // different signatures alike.
  std::function<bool(c_value_dialogs&, c_parameter&)> run;
};

TEST_F(ValueDialogs, TheDialogsOnTheEditBaseCloseAsCancelOnceTheSetIsNoLongerLoadedAndTheOthersStay) {
  const watch_case cases[] = {
      {"value range", plugin_ids::dialog::ValueRange, true,
       [](c_value_dialogs& d, c_parameter&) {
         c_value_range_fields fields{"n", "A", 1.0, 0.0, 2.0, "0", "2"};
         return d.run_value_range(fields);
       }},
      {"spin value", plugin_ids::dialog::SpinValue, true,
       [](c_value_dialogs& d, c_parameter& p) { return d.run_spin_value("n", p); }},
      {"radio 2", plugin_ids::dialog::RadioTwo, true,
       [](c_value_dialogs& d, c_parameter& p) {
         int selection = 0;
         return d.run_radio_2("n", p, selection);
       }},
      {"radio 3", plugin_ids::dialog::RadioThree, true,
       [](c_value_dialogs& d, c_parameter& p) {
         int selection = 0;
         return d.run_radio_3("n", p, selection);
       }},
      {"select 2", plugin_ids::dialog::Select2, false,
       [](c_value_dialogs& d, c_parameter&) {
         int selection = 0;
         return d.run_select_2("n", {"a", "b"}, selection);
       }},
      {"select 3", plugin_ids::dialog::Select3, false,
       [](c_value_dialogs& d, c_parameter&) {
         int selection = 0;
         return d.run_select_3("n", {"a", "b", "c"}, selection);
       }},
      {"routing slot", plugin_ids::dialog::RelaisZuordnung, false,
       [](c_value_dialogs&, c_parameter&) {
         // This dialog is opened directly, since it is not one of those run through
         // c_value_dialogs.
         c_dlg_relais_zuordnung dialog;
         return dialog.do_modal() == zov::IdOk;
       }},
  };
  // Set before the dialogs open: opening alone must not close them, only the tick of the watch.
  device.edit_state = 0;
  for (const watch_case& c : cases) {
    device.state_requests = 0;
    c_parameter parameter = parameter_of(28, 0);
    during(c.dialog_id, [&](zov::gui::Dialog& dialog) {
      // tick casts to the edit dialogs' base and would throw for the dialogs that are not built on
      // it.
      if (c.watches) {
        EXPECT_TRUE(watch_of::tick(dialog)) << c.name;
      }
      zov::gui::testing::process_pending();
      // This OK counts only if the dialog is still open. A dialog closed by the watch has already
      // ended as Cancel, so its run returns false and the others return true.
      return zov::IdOk;
    });
    EXPECT_EQ(c.run(dialogs, parameter), !c.watches) << c.name << (c.watches ? " closes as Cancel" : " stays");
    // One tick makes exactly one request. A count of 0 for the others shows that they do not ask
    // for the state at all.
    EXPECT_EQ(device.state_requests, c.watches ? 1 : 0) << c.name;
  }
}

TEST_F(ValueDialogs, TheSpinDialogClosedByTheWatchPutsTheStartingValueBack) {
  c_parameter parameter = parameter_of(5, 3);
  during(plugin_ids::dialog::SpinValue, [&](zov::gui::Dialog& dialog) {
    step(dialog, c_dlg_spin_value::IdcUpDown, +1);
    // Changed after the step, so the 4 is written while the set still counts as loaded. The tick
    // then closes the dialog as Cancel, which writes the 3 back.
    device.edit_state = 0;
    watch_of::tick(dialog);
    return zov::IdOk;
  });
  EXPECT_EQ(parameter.edit(), 0);
  EXPECT_EQ(device.written_values(), (std::vector<int32_t>{4, 3}));
}

TEST_F(ValueDialogs, TheRoutingSlotDialogStepsItsSlotAndCancelRestoresTheFirstValue) {
  // Set directly instead of through parameter_of, because the dialog finds its parameter from
  // m_relay and m_slot and is given no c_parameter.
  device.parameter.info = {1, 16, 0, 0, 0, 1};
  c_dlg_relais_zuordnung dialog;
  dialog.m_relay = 1;
  // The slot counts from 0 but is shown and addressed from 1: 2 gives the heading "Zuordnung 3"
  // and element 3 in the writes.
  dialog.m_slot = 2;
  during(plugin_ids::dialog::RelaisZuordnung, [&](zov::gui::Dialog& shown) {
    EXPECT_EQ(shown.windowTitle().toStdString(), "K 12");
    EXPECT_EQ(text_of(shown, c_dlg_relais_zuordnung::IdcSlotGroup), "Zuordnung 3");
    EXPECT_EQ(text_of(shown, c_dlg_relais_zuordnung::IdcValueText), "choice 0:0");
    // At 0 a step down is ignored without a write. The steps up below reach 2 although the
    // described maximum is 0, so that maximum does not bound this dialog.
    step(shown, c_dlg_relais_zuordnung::IdcUpDown, -1);
    EXPECT_TRUE(device.parameter.writes.empty()) << "nothing below 0";
    step(shown, c_dlg_relais_zuordnung::IdcUpDown, +1);
    step(shown, c_dlg_relais_zuordnung::IdcUpDown, +1);
    // The first number here follows the value, 0:0 and then 2:2, and is not the element 3 as it
    // would be in the radio dialogs.
    EXPECT_EQ(text_of(shown, c_dlg_relais_zuordnung::IdcValueText), "choice 2:2");
    press(shown, zov::IdCancel);
    return zov::IdOk;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdCancel);
  // Two steps up write 1 and 2, and Cancel writes the first value 0. The restoring write must
  // reach the same code and element as the steps, which the loop below checks.
  EXPECT_EQ(device.written_values(), (std::vector<int32_t>{1, 2, 0}));
  for (const auto& write : device.parameter.writes) {
    EXPECT_EQ(write.code, 207);
    EXPECT_EQ(write.element, 3);
  }
  // An assertion that ends the test, because front on an empty vector is undefined.
  ASSERT_FALSE(device.parameter.info_requests.empty());
  EXPECT_EQ(device.parameter.info_requests.front().set, 0);
}

} // namespace
} // namespace plugin_test
