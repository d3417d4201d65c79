// The dialogs of the LED routing and the logic tree, run by scripts, with the function names
// of a simulated relay: the allocation dialog's kinds and remembered entries, the
// acknowledgement list in raw-value order, the read-only on/off dialog, the logic input
// dialog's contiguity and input-1 rules, the function dialogs' ranges and output choice, and
// list rows that show the marks of capitals whole.

#include "plugin/dialogs/c_dlg_function_routing.h"
#include "plugin/dialogs/c_dlg_led.h"
#include "plugin/dialogs/c_dlg_logik.h"

#include "common/controls/tests/typed_numbers.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/led_routing.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "platform/gui/tests/text_ink.h"

#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace plugin_test {
namespace {

// One tick of a dialog's parameter-state watch, reached as a derived class may.
struct watched : c_dlg_sizing_base {
  // Naming timers through watched satisfies the protected-access rule, yet the pointer keeps the
  // type of the class that declares it. It can therefore be applied to a dialog that is not a
  // watched object, with no cast of the dialog itself.
  static void tick(c_dlg_sizing_base& dialog) { (dialog.*&watched::timers)().fire(WatchTimer); }
};
// Fires the timer at once, so a test needs no waiting and decides itself how many ticks pass.
void watch_tick(c_dlg_sizing_base& dialog) { watched::tick(dialog); }

// Runs each dialog against a simulated relay of its own. Members are built from top to bottom and
// destroyed in reverse, and each object that is handed a pointer or path stands below its source:
// client below relay, attached below client, ui_installed below ui. Keep that order when adding a
// member.
class LedLogicDialogs : public DialogTest {
protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so the function names are freed both times
    // while the base's set-up is in force.
    DialogTest::SetUp();
    // The names are held outside the fixture and would outlast a test. Freeing them here keeps
    // names left by an earlier test from being taken for this relay's.
    c_function_names::free_function_names();
  }
  void TearDown() override {
    // Members are destroyed after TearDown, so the relay and its client still exist while the
    // names are freed.
    c_function_names::free_function_names();
    DialogTest::TearDown();
  }

  // action runs inside the next modal run of dialog_id.
  template <class Dialog>
  static void during(int dialog_id, std::function<int(Dialog&)> action) {
    // The script keeps its own copy of action, but whatever action captured by reference must live
    // until the dialog has run. The cast to a reference throws if another class of dialog opens
    // under this id. The number returned ends the run only if the dialog is still open: after a
    // click on OK that was accepted, do_modal gives IdOk although the action returns IdCancel.
    zov::gui::ModalScripts::expect(dialog_id, [action = std::move(action)](QDialog& shown) {
      return action(dynamic_cast<Dialog&>(shown));
    });
  }
  static void click(const zov::gui::Dialog& dialog, int id) { dialog.item_as<QAbstractButton>(id)->click(); }
  static bool enabled(const zov::gui::Dialog& dialog, int id) { return dialog.item(id)->isEnabled(); }
  static QString current_text(const QListWidget& list) {
    // Without a current row the answer is an empty text, so a comparison with an entry's name
    // fails instead of a null item being read.
    return list.currentItem() ? list.currentItem()->text() : QString();
  }
  static void choose_row(QListWidget& list, int row) { list.setCurrentRow(row); }

  zov::test::TempFolder folder;
  // Days times milliseconds per day gives midnight at the start of 1 June 2025, so the relay's
  // time does not depend on the day the tests run.
  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  relay_sim::relay_device relay{simulated_t_relay(), clock, folder.path()};
  dt_rpc_kuv_relay client{&relay};
  attached_host attached{&client};
  zov::test::TempFolder cache;
  // Programs that follow the XDG convention put their cache below this path, so the tests keep
  // clear of the user's own. It is declared after cache because it needs the folder's path.
  zov::test::ScopedEnv cache_home{"XDG_CACHE_HOME", cache.path()};
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_installed{ui};
};

// ---- Pictures beside the choices ----

// The picture a person sees just left of control, on its row: a label with a picture whose
// right edge lies before the control's left and whose middle lies within the control's height.
const QLabel* picture_left_of(const QWidget& dialog, const QWidget& control) {
  // Both rectangles are taken in the dialog's coordinates, since a label and a control may have
  // different parents and their own positions would not compare.
  const QRect at(control.mapTo(&dialog, QPoint(0, 0)), control.size());
  const QLabel* nearest = nullptr;
  // 1 << 20 is 1048576 pixels, wider than a dialog, so the first picture that fits replaces it.
  int nearest_gap = 1 << 20;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    // Plain text labels are QLabels too and have no pixmap; without this a caption could be taken
    // for the picture.
    if (label->pixmap().isNull() || !label->isVisible())
      continue;
    const QRect picture(label->mapTo(&dialog, QPoint(0, 0)), label->size());
    // QRect::right() is the last column inside the rectangle, left + width - 1. A picture at 10
    // with width 16 ends at 25, and a control starting at 26 has a gap of 1, so touching
    // neighbours pass the test for gap > 0 and overlapping ones do not.
    const int gap = at.left() - picture.right();
    // The middle of the picture must lie in the control's height, which keeps out pictures of the
    // rows above and below. Of two on the same row the nearer wins: with gaps of 28 and 10 the
    // label at 10 is returned.
    if (gap > 0 && gap < nearest_gap && picture.center().y() >= at.top() && picture.center().y() <= at.bottom()) {
      nearest = label;
      nearest_gap = gap;
    }
  }
  // Null when no picture stands on the row, which expect_pictures takes as the right answer for
  // bitmap 0.
  return nearest;
}

struct picture_beside_case {
  int control;
  // 0 means that no picture may stand beside the control; it is tested before a picture is asked
  // for.
  int bitmap;
};

// Every choice shows its picture beside it: the one drawn for its bitmap, named for assistive
// tools; a choice without one in the table shows none.
void expect_pictures(const zov::gui::Dialog& dialog, std::initializer_list<picture_beside_case> cases) {
  for (const picture_beside_case& expected : cases) {
    // Adds the control's id to a failure, since the same checks run for each row of the table.
    SCOPED_TRACE(expected.control);
    const QLabel* shown = picture_left_of(dialog, *dialog.item(expected.control));
    if (!expected.bitmap) {
      EXPECT_EQ(shown, nullptr);
      continue;
    }
    // A failed ASSERT leaves only this function. The script that called it goes on to return
    // IdCancel, so the modal run still ends.
    ASSERT_NE(shown, nullptr);
    // The label made for comparison has no parent to delete it, so the unique_ptr owns it.
    const std::unique_ptr<QLabel> drawn(dialog_pictures::picture(expected.bitmap));
    ASSERT_NE(drawn, nullptr);
    // Images are compared because QImage has an equality by content, pixel for pixel.
    EXPECT_EQ(shown->pixmap().toImage(), drawn->pixmap().toImage());
    EXPECT_FALSE(shown->accessibleName().isEmpty());
    const QImage pixels = shown->pixmap().toImage();
    // Two fully transparent pictures would pass the comparison above. One pixel with an alpha
    // above 0 shows that there is something to see, and both loops stop at the first one found.
    bool drawn_something = false;
    for (int y = 0; y < pixels.height() && !drawn_something; ++y)
      for (int x = 0; x < pixels.width() && !drawn_something; ++x)
        drawn_something = qAlpha(pixels.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn_something) << "the picture's file was read";
  }
}

TEST_F(LedLogicDialogs, RoutingAndLogicChoicesShowTheirPictures) {
  {
    // Each dialog lives in a block of its own, so it is destroyed before the next one is built.
    c_dlg_logik_eingabe dialog;
    dialog.choice = 1;
    dialog.connector = 0;
    during<c_dlg_logik_eingabe>(plugin_ids::dialog::LogicInputs, [](c_dlg_logik_eingabe& shown) {
      expect_pictures(shown, {{c_dlg_logik_eingabe::IdcUnassigned, dialog_pictures::SignalNone},
                              {c_dlg_logik_eingabe::IdcMessage, dialog_pictures::SignalIn},
                              {c_dlg_logik_eingabe::IdcAnd, dialog_pictures::AndGate},
                              {c_dlg_logik_eingabe::IdcOr, dialog_pictures::OrGate},
                              {c_dlg_logik_eingabe::IdcNegation, dialog_pictures::InverterGate}});
      // These pictures are dialog items with ids of their own, so they are also looked up by id,
      // apart from where they stand.
      for (const int id : {c_dlg_logik_eingabe::IdcAndPicture, c_dlg_logik_eingabe::IdcOrPicture,
                           c_dlg_logik_eingabe::IdcInverterPicture})
        EXPECT_NE(shown.item(id), nullptr) << id;
      return zov::IdCancel;
    });
    dialog.do_modal();
  }
  {
    c_dlg_led_alloc dialog;
    dialog.set_choice(0);
    during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [](c_dlg_led_alloc& shown) {
      expect_pictures(shown, {{c_dlg_led_alloc::IdcUnused, dialog_pictures::SignalNone},
                              {c_dlg_led_alloc::IdcInput, dialog_pictures::SignalIn},
                              {c_dlg_led_alloc::IdcMessage, dialog_pictures::SignalOut}});
      return zov::IdCancel;
    });
    dialog.do_modal();
  }
  {
    c_dlg_dig_rangierung dialog;
    during<c_dlg_dig_rangierung>(plugin_ids::dialog::DigitalInputRouting, [](c_dlg_dig_rangierung& shown) {
      expect_pictures(shown, {{c_dlg_function_routing::IdcNotAssigned, dialog_pictures::SignalNone},
                              {c_dlg_dig_rangierung::IdcInputFunction, dialog_pictures::SignalIn}});
      return zov::IdCancel;
    });
    dialog.run(c_dlg_function_routing::Function, 0);
  }
  {
    c_dlg_relais_rangierung dialog;
    during<c_dlg_relais_rangierung>(plugin_ids::dialog::RelayRouting, [](c_dlg_relais_rangierung& shown) {
      // Both cases carry 0, so this block checks the opposite of the others: no picture stands to
      // the left of either choice on its row.
      expect_pictures(shown, {{c_dlg_function_routing::IdcNotAssigned, 0}, {c_dlg_relais_rangierung::IdcOutput, 0}});
      return zov::IdCancel;
    });
    dialog.run(c_dlg_function_routing::Function, 0);
  }
}

// ---- LED allocation ----

// The position of the first entry a list of kind shows.
int first_shown(int kind) { return c_function_names::shown_entries(kind, function_order::numeric).at(0).position; }

TEST_F(LedLogicDialogs, AllocationFromUnusedFillsTheListForTheKindChosen) {
  c_dlg_led_alloc dialog;
  // Choice 0 is the unused LED, for which the list stays empty until a kind is clicked.
  dialog.set_choice(0);
  dialog.set_position(0);
  during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [&](c_dlg_led_alloc& shown) {
    EXPECT_EQ(shown.windowTitle(), "LED Funktion Auswahl");
    EXPECT_EQ(shown.list().count(), 0);
    click(shown, c_dlg_led_alloc::IdcInput);
    EXPECT_GT(shown.list().count(), 0);
    EXPECT_EQ(shown.list().currentRow(), 0);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  EXPECT_EQ(dialog.choice(), 1);
  // The result is the entry's position, not its row in the list, so the expected value is looked
  // up from the entry that row 0 shows.
  EXPECT_EQ(dialog.position(), first_shown(function_kind::input));
}

TEST_F(LedLogicDialogs, AllocationRemembersTheEntryOfEachKindAcrossSwitchesAndOrders) {
  c_dlg_led_alloc dialog;
  dialog.set_choice(1);
  dialog.set_position(11); // "Sperre I>>"
  during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [&](c_dlg_led_alloc& shown) {
    EXPECT_EQ(current_text(shown.list()), "Sperre I>>");
    // Row 2 of the numeric order is the choice that must survive everything below; the last check
    // finds it again with at(2).
    choose_row(shown.list(), 2);
    const QString chosen = current_text(shown.list());
    click(shown, c_dlg_led_alloc::IdcMessage);
    EXPECT_EQ(shown.list().currentRow(), 0); // no message chosen yet
    click(shown, c_dlg_led_alloc::IdcInput);
    EXPECT_EQ(current_text(shown.list()), chosen);
    shown.tabs().setCurrentIndex(1); // as a key or an assistive tool chooses the tab
    // Lets events still waiting after the change of tab be handled before the list is read.
    zov::gui::testing::process_pending();
    EXPECT_EQ(current_text(shown.list()), chosen); // alphabetic now, the same entry
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  EXPECT_EQ(dialog.choice(), 1);
  // Position and row are different numbers, so the check goes through the name: the position given
  // back must name the entry picked as row 2, although the list was alphabetic when OK was
  // clicked.
  EXPECT_EQ(c_function_names::get_function_name(function_kind::input, dialog.position()),
            c_function_names::shown_entries(function_kind::input, function_order::numeric).at(2).name);
}

TEST_F(LedLogicDialogs, ADoubleClickedEntryEndsTheAllocationWithItsPosition) {
  c_dlg_led_alloc dialog;
  // Choice 2 lists the relay kind, as choice 1 lists the input kind; the expected position below
  // is therefore looked up in function_kind::relay.
  dialog.set_choice(2);
  dialog.set_position(0);
  during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [&](c_dlg_led_alloc& shown) {
    QListWidgetItem* entry = shown.list().item(3);
    // The list's signal is emitted directly, so the test covers what the dialog does with the
    // entry and needs no mouse position. The entry need not be current first: its own position is
    // what comes back.
    emit shown.list().itemDoubleClicked(entry);
    return zov::IdCancel; // not reached
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  EXPECT_EQ(dialog.choice(), 2);
  EXPECT_EQ(dialog.position(), c_function_names::shown_entries(function_kind::relay, function_order::numeric)
                                   .at(3)
                                   .position);
}

// ---- LED acknowledgement ----

// The relay holds one mode for all LEDs, and the dialog names no single LED but says so.
TEST_F(LedLogicDialogs, AcknowledgementListsTheRelaysTextsInValueOrderWithTheCurrentSelected) {
  const std::vector<std::string> texts = led_routing::acknowledgement_texts();
  // Rows 0 and 1 are both used below, so fewer than two texts would leave the test without a
  // meaning.
  ASSERT_GE(texts.size(), 2u);
  c_dlg_led_funktion dialog;
  // The texts stand in value order, so value 1 must make row 1 current, and choosing row 0 later
  // must give the value 0.
  dialog.set_value(1);
  during<c_dlg_led_funktion>(plugin_ids::dialog::LedFunction, [&](c_dlg_led_funktion& shown) {
    EXPECT_EQ(shown.windowTitle(), "Alle LEDs   Quit");
    auto* all_leds = shown.item_as<QLabel>(c_dlg_led_funktion::IdcAllLeds);
    EXPECT_EQ(all_leds->text(), "Das Gerät hat eine Quittierung für alle LEDs: die Wahl gilt für LED 1 bis LED 11.");
    EXPECT_EQ(all_leds->accessibleName(), all_leds->text());
    EXPECT_EQ(shown.list().count(), static_cast<int>(texts.size()));
    for (int row = 0; row < shown.list().count(); ++row)
      EXPECT_EQ(shown.list().item(row)->text().toStdString(), texts[static_cast<std::size_t>(row)]);
    EXPECT_EQ(shown.list().currentRow(), 1);
    choose_row(shown.list(), 0);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  EXPECT_EQ(dialog.value(), 0);
}

TEST_F(LedLogicDialogs, AcknowledgementOkWithoutACurrentEntryKeepsTheValue) {
  c_dlg_led_funktion dialog;
  dialog.set_value(99); // not in the list: nothing is current
  during<c_dlg_led_funktion>(plugin_ids::dialog::LedFunction, [&](c_dlg_led_funktion& shown) {
    EXPECT_EQ(shown.list().currentRow(), -1);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  // OK is accepted without a current row, and the value stays as set. Neither -1, the row of an
  // empty choice, nor 0 takes the place of a value the list does not have.
  EXPECT_EQ(dialog.value(), 99);
}

// ---- Logic on/off ----

TEST_F(LedLogicDialogs, OnOffReadOnlyLeavesOnlyClose) {
  c_dlg_logik_onoff dialog;
  dialog.set_choice(1);
  dialog.set_editable(false);
  during<c_dlg_logik_onoff>(plugin_ids::dialog::LogicOnOff, [&](c_dlg_logik_onoff& shown) {
    EXPECT_TRUE(shown.is_item_checked(c_dlg_logik_onoff::IdcActive));
    // Only the choice that does not apply is disabled. The one in force stays enabled, so its
    // state remains readable, while the disabled OK leaves no way to confirm.
    EXPECT_FALSE(enabled(shown, c_dlg_logik_onoff::IdcInactive));
    EXPECT_TRUE(enabled(shown, c_dlg_logik_onoff::IdcActive));
    EXPECT_FALSE(enabled(shown, zov::IdOk));
    // Return would normally press a dialog's default button. With OK disabled it must leave the
    // dialog open, so the IdCancel that do_modal gives comes from the script's return and not from
    // the key.
    QTest::keyClick(&shown, Qt::Key_Return);
    EXPECT_TRUE(shown.isVisible());
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdCancel);
  EXPECT_EQ(dialog.choice(), 1);
}

TEST_F(LedLogicDialogs, OnOffGivesTheChoice) {
  c_dlg_logik_onoff dialog;
  dialog.set_choice(1);
  during<c_dlg_logik_onoff>(plugin_ids::dialog::LogicOnOff, [&](c_dlg_logik_onoff& shown) {
    click(shown, c_dlg_logik_onoff::IdcInactive);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  // The choice is 1 for active and 0 for inactive, so the click on IdcInactive turns the preset 1
  // into 0.
  EXPECT_EQ(dialog.choice(), 0);
}

// ---- Logic input ----

TEST_F(LedLogicDialogs, InputOneHasNoAndOrAndAnAssignedNextInputCannotBeLeftBehind) {
  c_dlg_logik_eingabe dialog;
  // Connector -1 is input 1. Nothing stands before it to be joined with, so AND and OR are
  // disabled and and_or holds -1 for neither.
  dialog.connector = -1;
  // With the next input assigned, taking this one away would leave a gap in the row of inputs; the
  // dialog prevents it by disabling IdcUnassigned.
  dialog.next_assigned = true;
  dialog.choice = 1;
  dialog.position = 4;
  dialog.and_or = -1;
  dialog.negation = 1;
  during<c_dlg_logik_eingabe>(plugin_ids::dialog::LogicInputs, [&](c_dlg_logik_eingabe& shown) {
    EXPECT_FALSE(enabled(shown, c_dlg_logik_eingabe::IdcAnd));
    EXPECT_FALSE(enabled(shown, c_dlg_logik_eingabe::IdcOr));
    EXPECT_TRUE(enabled(shown, c_dlg_logik_eingabe::IdcNegation));
    EXPECT_TRUE(shown.is_item_checked(c_dlg_logik_eingabe::IdcNegation));
    EXPECT_FALSE(enabled(shown, c_dlg_logik_eingabe::IdcUnassigned));
    // Entries carry their position as user data, so the check holds whatever row the entry stands
    // in.
    EXPECT_EQ(shown.list().currentItem()->data(Qt::UserRole).toInt(), 4);
    // Negation is a toggle that starts checked from the preset 1, so one click must bring back 0.
    // The position and and_or must come through OK unchanged.
    click(shown, c_dlg_logik_eingabe::IdcNegation);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  EXPECT_EQ(dialog.choice, 1);
  EXPECT_EQ(dialog.position, 4);
  EXPECT_EQ(dialog.and_or, -1);
  EXPECT_EQ(dialog.negation, 0);
}

TEST_F(LedLogicDialogs, InputSwitchedToUnassignedAndBackSelectsTheRememberedMessage) {
  c_dlg_logik_eingabe dialog;
  // From the second input on the link can be chosen: and_or 1 checks OR, and the click on AND
  // below must bring it to 0.
  dialog.connector = 2;
  dialog.choice = 1;
  dialog.position = 6;
  dialog.and_or = 1;
  during<c_dlg_logik_eingabe>(plugin_ids::dialog::LogicInputs, [&](c_dlg_logik_eingabe& shown) {
    EXPECT_TRUE(enabled(shown, c_dlg_logik_eingabe::IdcUnassigned));
    EXPECT_TRUE(shown.is_item_checked(c_dlg_logik_eingabe::IdcOr));
    const QString message = current_text(shown.list());
    click(shown, c_dlg_logik_eingabe::IdcUnassigned);
    // The emptied list no longer holds the choice, so the dialog itself must remember it. After
    // the click back to the message kind the same text is current again, and OK gives position 6.
    EXPECT_EQ(shown.list().count(), 0);
    click(shown, c_dlg_logik_eingabe::IdcMessage);
    EXPECT_EQ(current_text(shown.list()), message);
    click(shown, c_dlg_logik_eingabe::IdcAnd);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  EXPECT_EQ(dialog.position, 6);
  EXPECT_EQ(dialog.and_or, 0);
}

// ---- List rows ----

// text in a new first row of list, not selected: the pixel rows of ink the row shows, and
// those of the same text drawn with room all around.
std::pair<int, int> shown_and_whole_ink(QListWidget& list, const QString& text) {
  // The text goes in as row 0 so that scrolling to the top is sure to bring it into view, however
  // long the list is.
  list.insertItem(0, text);
  list.clearSelection();
  // NoUpdate changes the current item without selecting anything. A highlight or focus frame could
  // otherwise be counted as ink of the text.
  list.setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  list.scrollToTop();
  // The row's rectangle is in viewport coordinates, so it is taken after the scrolling.
  return zov::gui::testing::shown_and_whole_ink(list, list.visualItemRect(list.item(0)), text);
}

// The dots of Ö and Ü stay whole in every list box of these dialogs.
TEST_F(LedLogicDialogs, ListRowsShowTheMarksOfCapitalsWhole) {
  // Ü, Ö and Ä have their dots at the very top of the line, where a row that is too low cuts
  // first.
  const QString text = QStringLiteral("Überdruck Öltemp. Ä");
  auto check = [&](zov::gui::Dialog& shown, QListWidget& list) {
    SCOPED_TRACE(shown.windowTitle().toStdString());
    const auto [rows_shown, rows_whole] = shown_and_whole_ink(list, text);
    // If nothing were drawn, both counts would be 0 and the comparison below would pass.
    EXPECT_GT(rows_whole, 0);
    EXPECT_EQ(rows_shown, rows_whole);
    return zov::IdCancel;
  };
  c_dlg_logik_eingabe input;
  input.connector = 2;
  // Choice 1 makes the dialog fill its list, as do the presets of the dialogs below where they
  // need one; the check adds its own row on top.
  input.choice = 1;
  during<c_dlg_logik_eingabe>(plugin_ids::dialog::LogicInputs, [&](auto& shown) { return check(shown, shown.list()); });
  input.do_modal();
  c_dlg_led_alloc allocation;
  allocation.set_choice(1);
  during<c_dlg_led_alloc>(plugin_ids::dialog::LedAllocation, [&](auto& shown) { return check(shown, shown.list()); });
  allocation.do_modal();
  c_dlg_led_funktion acknowledgement;
  during<c_dlg_led_funktion>(plugin_ids::dialog::LedFunction, [&](auto& shown) { return check(shown, shown.list()); });
  acknowledgement.do_modal();
  c_dlg_logik_funktion_eingabe_edit2 function;
  function.function = 1;
  during<c_dlg_logik_funktion_eingabe_edit2>(plugin_ids::dialog::LogicFunctionEdit,
                                             [&](auto& shown) { return check(shown, shown.list()); });
  function.do_modal();
}

// ---- Logic function ----

class LogicFunctionDialog : public LedLogicDialogs {
protected:
  // Takes the common base, so the edit dialog and the display start from the same values. t1 and
  // t2 differ on purpose: a mix-up of the two fields shows up in the results.
  void preset(c_dlg_logik_funktion& dialog) {
    dialog.function = 5;
    dialog.t1 = 1.5;
    dialog.t2 = 2;
    dialog.t1_maximum = 60;
    dialog.t2_maximum = 60;
    dialog.mode = 2;
    dialog.input_position = 11; // "Sperre I>>"
  }
  static QLineEdit* edit(const zov::gui::Dialog& dialog, int id) { return dialog.item_as<QLineEdit>(id); }
};

TEST_F(LogicFunctionDialog, T1AtItsMaximumIsTakenAndAboveItRefused) {
  c_dlg_logik_funktion_eingabe_edit2 dialog;
  preset(dialog);
  dialog.mode_texts = {"Aus", "Anzug", "Abfall"};
  during<c_dlg_logik_funktion_eingabe_edit2>(plugin_ids::dialog::LogicFunctionEdit, [&](auto& shown) {
    EXPECT_EQ(shown.windowTitle(), "Logikfunktion  5");
    EXPECT_EQ(edit(shown, c_dlg_logik_funktion::IdcT1)->text(), "1.5");
    EXPECT_EQ(edit(shown, c_dlg_logik_funktion::IdcInputFunction)->text(), "Sperre I>>");
    // The smallest step above 60 that two decimals can write.
    edit(shown, c_dlg_logik_funktion::IdcT1)->setText("60.01"); // a hundredth above the maximum
    click(shown, zov::IdOk);
    EXPECT_TRUE(shown.isVisible());
    // dialog is the very object being shown, so this proves that a refused OK has not written the
    // typed time into it.
    EXPECT_EQ(dialog.t1, 1.5);
    edit(shown, c_dlg_logik_funktion::IdcT1)->setText("60");
    click(shown, zov::IdOk);
    return zov::IdCancel; // not reached
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  // Exactly one message: the OK with 60.01 gave it, and the OK with 60 gave none, as the maximum
  // itself belongs to the range.
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Bitte halten sie den Wertebereich ein!"});
  EXPECT_EQ(dialog.t1, 60);
  EXPECT_EQ(dialog.t2, 2);
  EXPECT_EQ(dialog.mode, 2);
  EXPECT_EQ(dialog.input_position, 11);
}

// Times typed by keys into t1 and t2, in German and English, in one burst and at a pace: taken
// as the keys before a slip give them (the slip, a third decimal and every key after it
// refused), never a number made of the keys after the slip; a time above the maximum (60) is
// refused on OK and the one before kept.
TEST_F(LogicFunctionDialog, TypedTimesAreTakenAsTheKeysGiveThemWithTheirSlipRefused) {
  using namespace zov::controls::testing;
  for (const number_language language : number_languages) {
    // Lives for the whole round of its language, so the dialogs below are built and typed into
    // under that number format.
    const number_locale locale(language);
    for (const typing way : typings) {
      for (const typed_number& c : typed_numbers) {
        for (const int field : {c_dlg_logik_funktion::IdcT1, c_dlg_logik_funktion::IdcT2}) {
          SCOPED_TRACE(testing::Message() << (language == number_language::german ? "German, " : "English, ")
                                          << (way == typing::burst ? "burst: " : "pace: ") << c.keys << " in "
                                          << field);
          const typed_outcome outcome = outcome_in(c, 2u); // the times' hundredths
          const double meant = outcome.meant;
          // Example: a meant time of 75 is out of range, so t1 comes back as its preset 1.5 with
          // one message and IdCancel; a meant 60 is in range and comes back as 60 with no message
          // and IdOk.
          const bool in_range = meant <= 60;
          // One fixture serves all the rounds, so messages from an earlier one would otherwise be
          // counted in this one.
          ui.clear();
          c_dlg_logik_funktion_eingabe_edit2 dialog;
          preset(dialog);
          during<c_dlg_logik_funktion_eingabe_edit2>(plugin_ids::dialog::LogicFunctionEdit, [&](auto& shown) {
            // The word template is needed because shown has a deduced type, and without it the <
            // would be read as a comparison.
            auto* time = shown.template item_as<CNumEdit>(field);
            EXPECT_EQ(type_over(*time, c.keys, way), refusals_of(c.keys, outcome.refused_from, outcome.key_alone, way));
            EXPECT_EQ(time->text().toStdString(), outcome.shown);
            // Return stands for OK here. A time in range ends the dialog at this point; a refused
            // one leaves it open for the script's IdCancel.
            EXPECT_TRUE(press_return_after_typing(*time));
            return zov::IdCancel; // ends a dialog that refused the time
          });
          EXPECT_EQ(dialog.do_modal(), in_range ? zov::IdOk : zov::IdCancel);
          const bool t1 = field == c_dlg_logik_funktion::IdcT1;
          // Read as: in range the typed time, else the preset of the field under test, 1.5 for t1
          // and 2 for t2.
          EXPECT_DOUBLE_EQ(t1 ? dialog.t1 : dialog.t2, in_range ? meant : t1 ? 1.5 : 2);
          // The other field must still hold its preset, so typing into one time does not reach the
          // other.
          EXPECT_EQ(t1 ? dialog.t2 : dialog.t1, t1 ? 2 : 1.5);
          EXPECT_EQ(ui.box_texts().size(), in_range ? 0u : 1u);
        }
      }
    }
  }
}

TEST_F(LogicFunctionDialog, UnassignedOutputDisablesTheListAndTheInputFunctionComesBack) {
  c_dlg_logik_funktion_eingabe_edit2 dialog;
  preset(dialog);
  during<c_dlg_logik_funktion_eingabe_edit2>(plugin_ids::dialog::LogicFunctionEdit, [&](auto& shown) {
    click(shown, c_dlg_logik_funktion_eingabe_edit2::IdcNone);
    EXPECT_FALSE(shown.list().isEnabled());
    // The field shows two blanks, not an empty text, while no output is assigned.
    EXPECT_EQ(edit(shown, c_dlg_logik_funktion::IdcInputFunction)->text(), "  ");
    click(shown, c_dlg_logik_funktion_eingabe_edit2::IdcDriven);
    EXPECT_TRUE(shown.list().isEnabled());
    // The dialog has kept position 11 while it showed nothing, so the name returns without a new
    // choice.
    EXPECT_EQ(edit(shown, c_dlg_logik_funktion::IdcInputFunction)->text(), "Sperre I>>");
    click(shown, c_dlg_logik_funktion_eingabe_edit2::IdcNone);
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  // -1 means no assigned output. The remembered 11 serves only for switching back and is not given
  // out.
  EXPECT_EQ(dialog.input_position, -1);
}

// Beside t1 and t2 the edit dialog names the range it takes, the display only the unit: it
// takes no time, and the relay's limits may be other than that range.
TEST_F(LogicFunctionDialog, EachDialogShowsBesideItsTimesWhatItsTemplateHas) {
  // The texts beside t1 and t2 of the dialog of type D, opened as its opener presets it.
  const auto units_of = [this]<typename D>(unsigned id) {
    std::pair<std::string, std::string> units;
    D dialog;
    preset(dialog);
    // D cannot be deduced from the id, so the calls below name it through operator() explicitly.
    during<D>(id, [&](auto& shown) {
      // The texts are copied out by reference while the dialog is open, and compared after it has
      // closed.
      units = {shown.item_text(c_dlg_logik_funktion::IdcT1Unit), shown.item_text(c_dlg_logik_funktion::IdcT2Unit)};
      return zov::IdCancel;
    });
    dialog.do_modal();
    return units;
  };
  EXPECT_EQ(units_of.template operator()<c_dlg_logik_funktion_eingabe_edit2>(plugin_ids::dialog::LogicFunctionEdit),
            std::pair(std::string("[0 -- 500] s"), std::string("[0 -- 500] s")));
  EXPECT_EQ(units_of.template operator()<c_dlg_logik_funktion_eingabe_view>(plugin_ids::dialog::LogicFunctionView),
            std::pair(std::string("s"), std::string("s")));
}

TEST_F(LogicFunctionDialog, TheDisplayStaysOpenAndGivesBackWhatItWasGiven) {
  c_dlg_logik_funktion_eingabe_view dialog;
  preset(dialog);
  dialog.t1 = 99; // beyond the range: shown, never checked
  dialog.mode_text = "Abfall";
  during<c_dlg_logik_funktion_eingabe_view>(plugin_ids::dialog::LogicFunctionView, [&](auto& shown) {
    EXPECT_TRUE(edit(shown, c_dlg_logik_funktion::IdcT1)->isReadOnly());
    EXPECT_EQ(edit(shown, c_dlg_logik_funktion_eingabe_view::IdcMode)->text(), "Abfall");
    EXPECT_EQ(edit(shown, c_dlg_logik_funktion::IdcInputFunction)->text(), "Sperre I>>");
    // Several ticks, because a watch that closes the dialog need not do so on the first one.
    for (int tick = 0; tick < 3; ++tick)
      watch_tick(shown); // no parameter mode: stays open
    EXPECT_TRUE(shown.isVisible());
    click(shown, zov::IdOk);
    return zov::IdCancel;
  });
  EXPECT_EQ(dialog.do_modal(), zov::IdOk);
  // The 99 comes back through OK although the preset maximum is 60, and no message appears: the
  // display neither checks nor changes what it was given.
  EXPECT_EQ(dialog.t1, 99);
  EXPECT_EQ(dialog.input_position, 11);
  EXPECT_TRUE(ui.box_texts().empty());
}

} // namespace
} // namespace plugin_test
