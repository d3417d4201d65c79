// The windows of the present measured values, the statistics and the service data, opened
// from their program-tree items on a simulated relay: how they fill, how a poll step shows
// one row, the display-mode switch that asks the relay nothing for what the items hold (by
// mouse and through the accessibility interface), a relay that falls silent and answers
// again, forms larger than the main window's workspace, and what they print.

#include "common/list/visual_list_ctrl.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/service_values_client.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/views/c_view_akt_mess.h"
#include "plugin/views/c_view_service.h"
#include "plugin/views/c_view_stat_mess.h"
#include "plugin/views/c_fitting_label.h"
#include "plugin/views/tests/view_test_support.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using ::testing::MatchesRegex;

// The two phases of a restart added up from the relay's own constants, so a test that advances the
// clock by this much in one step lands where the relay answers again, even if the constants
// change.
constexpr int64_t restart_ms = relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms;
// MatchesRegex compares the whole text: padding, an optional minus, digits, a point, exactly two
// digits, a space and the unit. The fall-back "   0.00 -?-" matches as well, so this pattern alone
// does not prove that a value was read; the tests also check the name or compare with Unreadable.
constexpr char TwoDecimals[] = " *-?[0-9]+\\.[0-9][0-9] .*"; // some values have no unit
// A space must follow the digits directly, so "12 h" matches while "12.50 A" fails at its point.
// The whole-number fall-back "      0 -?-" matches too.
constexpr char NoDecimals[] = " *-?[0-9]+ .*";
// What a row with two decimals shows when its value could not be read. The number is padded to
// seven characters, and the fall-back of a whole-number row, "      0 -?-", has the same width.
constexpr char Unreadable[] = "   0.00 -?-";

// The plug-in's windows on a simulated relay, lent through a client that counts the measured
// values asked for.
class MeasuredValueWindows : public ViewTest {
protected:
  // The statistics form or the measured-values form, opened from its tree item.
  c_view_mess_form* open_form(bool statistics) {
    // Both views come back as their common base, so one loop can run the same checks over either
    // form. The result can be null, and callers assert on it before use.
    if (statistics)
      return open<c_view_stat_mess>(plugin_ids::item::Statistics);
    return open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  }
  void SetUp() override {
    // Both pointers are set before the base class's SetUp runs, so the base set-up already meets
    // the counting client and this fixture's mutex. A test that needs another client replaces
    // host.client later, before it opens its view.
    host.client = &client; // in place of the scripted device of ViewTest
    host.mutex = &mutex;
    PluginWindowTestOn::SetUp();
  }

  // The relay restarts: silent, then busy, until restart_ms have passed.
  void restart_relay() { relay_client.request_restart(rpc_restart::device); }

  // A missing label becomes a readable text, so a comparison fails with a message instead of
  // dereferencing null.
  static std::string text(const QLabel* label) { return label ? label->text().toStdString() : "(no field)"; }
  static void click(c_form_view& view, int id) {
    // The button is found by its control id, as the view's own code knows it. A failed ASSERT
    // leaves only this helper: the failure is recorded, but the calling test goes on.
    auto* button = qobject_cast<QAbstractButton*>(zov::gui::find_control(&view, id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  // The value fields of the items 0 to count - 1 that the form shows, by item.
  static std::map<uint16_t, QLabel*> value_fields(const c_view_mess_form& view, uint16_t count) {
    // Items without a field are left out, so size() counts the rows the form shows and begin() is
    // the lowest item shown. The labels stay the view's property; the map must not outlive it.
    std::map<uint16_t, QLabel*> fields;
    for (uint16_t item = 0; item < count; ++item)
      if (QLabel* field = view.value_field(item))
        fields[item] = field;
    return fields;
  }
  // The rows of the list output dialog that the view's print shows.
  std::vector<std::vector<std::string>> printed(c_form_view& view) {
    std::vector<std::vector<std::string>> rows;
    // The script has to be registered before print() is called, since print() opens the dialog
    // that the script reads. It fills rows by reference, which holds because the dialog comes and
    // goes within this function.
    zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& d) {
      const TVisualListCtrl& list = static_cast<c_dlg_list_output&>(d).list();
      for (int row = 0; row < list.GetItemCount(); ++row) {
        std::vector<std::string> cells;
        // A separator yields an empty vector, which tells it apart from a row whose cells are
        // empty texts. The tests rely on this when they check rows[n].empty().
        if (!list.IsSeparator(row))
          for (int column = 0; column < list.GetColumnCount(); ++column)
            cells.push_back(list.GetItemText(row, column).toStdString());
        rows.push_back(cells);
      }
      // The dialog is left as if cancelled, so that only its list is read.
      return int(QDialog::Rejected);
    });
    view.print();
    return rows;
  }

  // The order of these members matters: each is built from those above it, the relay from the
  // clock and the folder, the clients from the relay. Destruction runs in reverse, so nothing
  // outlives what it refers to.
  zov::test::TempFolder folder;
  // Time stands at 1 June 2025, 9:00, until a test advances it. The service window's tests expect
  // exactly this as "01.06.2025" and " 9:00".
  relay_sim::manual_relay_clock clock{
      (relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day) + 9 * relay_sim::ms_per_hour};
  std::unique_ptr<relay_sim::relay_device> relay =
      std::make_unique<relay_sim::relay_device>(simulated_t_relay(), clock, folder.path());
  dt_rpc_kuv_relay relay_client{relay.get()};
  // Wraps relay_client and is the client the windows use by default. Calls made through the
  // service client below go past it and do not change measured_calls.
  counting_rpc_kuv client{relay_client};
  service_values_client service{relay_client}; // for the service window
};

// The present values.

TEST_F(MeasuredValueWindows, PresentValuesOpenWithEveryRowNamedAndValuedInItsFormat) {
  auto* view = open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame_of(*view)->windowTitle().toStdString(), "Messwerte");
  // Only items below item_count are looked up, and those without a row drop out, which leaves the
  // 40 items from 7 to 46.
  const auto fields = value_fields(*view, c_akt_mess_data::item_count);
  EXPECT_EQ(fields.size(), 40u); // items 7 to 46
  EXPECT_EQ(fields.begin()->first, 7);
  for (const auto& [item, field] : fields) {
    SCOPED_TRACE(item);
    // This check tells a read row from a failed one, because the fall-back value would match the
    // patterns below.
    EXPECT_NE(text(view->name_field(item)), "-?-");
    // Items 42 to 44 open as whole numbers. Item 44 changes to two decimals once it is polled,
    // which the poll test further down covers.
    const bool whole = item == 42 || item == 43 || item == 44;
    EXPECT_THAT(text(field), MatchesRegex(whole ? NoDecimals : TwoDecimals));
  }
  EXPECT_EQ(view->display_mode(), rpc_display_mode::absolute);
  EXPECT_EQ(host.progress.back(), 100);
}

// A name or value too long for its field is cut with "…", keeping its numbered words whole, and
// readable whole in its tool tip;
// one that fits has none. The harmonics' names do not fit their fields.
TEST_F(MeasuredValueWindows, ACutTextCarriesItsWholeTextAsItsToolTip) {
  auto* view = open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  ASSERT_NE(view, nullptr);
  // Counts the cut fields, so that the test cannot pass merely because every text happened to fit.
  int cut = 0;
  for (uint16_t item = 0; item < c_akt_mess_data::item_count; ++item)
    for (c_fitting_label* field : {view->name_field(item), view->value_field(item)}) {
      if (!field)
        continue;
      SCOPED_TRACE(field->whole_text().toStdString());
      // Whether the text fits is measured here from the font and the width inside the label's
      // margins, rather than taken from the label's own is_cut(), so the label's decision is
      // checked independently.
      if (field->fontMetrics().horizontalAdvance(field->whole_text()) <= field->contentsRect().width()) {
        EXPECT_EQ(field->text(), field->whole_text());
        EXPECT_TRUE(field->toolTip().isEmpty());
        continue;
      }
      ++cut;
      EXPECT_TRUE(field->text().contains(QChar(0x2026))) << field->text().toStdString();
      // A word is what stands between spaces, and one containing a digit must reappear as a
      // complete word. From "IL1 W2" followed by a longer word, both "IL1" and "W2" must survive;
      // "W…" in place of "W2" would fail.
      for (const QString& word : field->whole_text().split(' '))
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
          EXPECT_TRUE(field->text().split(' ').contains(word)) << "the numbered word stays: " << field->text().toStdString();
      EXPECT_EQ(field->toolTip(), field->whole_text());
      // The whole text must reach assistive technology as well, which cannot be relied on to show
      // a tool tip.
      EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description), field->whole_text());
    }
  const c_fitting_label* harmonic = view->name_field(21);
  ASSERT_NE(harmonic, nullptr);
  EXPECT_TRUE(harmonic->whole_text().startsWith("Oberschwing")) << harmonic->whole_text().toStdString();
  EXPECT_GT(cut, 0) << "the harmonics' names are longer than their fields";
}

// Rows of one kind, the harmonics above all, read apart on screen (the numbers in a name, its
// phase, winding or order, stay whole however it is shortened), and every field is named
// with its whole text, in either language.
TEST_F(MeasuredValueWindows, EveryNameFieldReadsApartFromItsNeighboursAndIsNamedWhole) {
  for (const bool statistics : {false, true}) {
    SCOPED_TRACE(statistics ? "statistics" : "measured values");
    c_view_mess_form* view = open_form(statistics);
    ASSERT_NE(view, nullptr);
    const uint16_t count = statistics ? c_stat_mess_data::item_count : c_akt_mess_data::item_count;
    // Maps each text on screen to the whole name behind it, anew for each form, since the same
    // name may well appear on both.
    std::map<QString, QString> shown_to_whole;
    int harmonics = 0;
    for (uint16_t item = 0; item < count; ++item) {
      for (c_fitting_label* field : {view->name_field(item), view->value_field(item)}) {
        if (!field)
          continue;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), field->whole_text());
      }
      c_fitting_label* name = view->name_field(item);
      if (!name || name->whole_text().trimmed().isEmpty())
        continue;
      harmonics += name->whole_text().startsWith("Oberschwing") ? 1 : 0;
      for (const QString& word : name->whole_text().split(' '))
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
          EXPECT_TRUE(name->text().split(' ').contains(word))
              << "\"" << name->text().toStdString() << "\" keeps what tells it apart: " << word.toStdString();
      // emplace keeps an existing entry and returns it, so known is the first name that was shown
      // this way. Two fields may look alike only if their whole names are equal; two different
      // names shortened to the same text fail.
      const auto [known, added] = shown_to_whole.emplace(name->text(), name->whole_text());
      EXPECT_TRUE(added || known->second == name->whole_text())
          << "\"" << name->text().toStdString() << "\" shows both " << known->second.toStdString() << " and "
          << name->whole_text().toStdString();
    }
    // Only the measured-values form is held to nine harmonics. The count also shows that the loop
    // really met the names that are hardest to tell apart.
    if (!statistics)
      EXPECT_EQ(harmonics, 9);
  }
}

// With a wider font than the form was laid out for (another display's fonts), the statistics'
// names no longer fit, and each keeps the numbers that tell it from its neighbours ("IL1 W2 …",
// where a cut in the middle showed "IL1 W…ittel").
TEST_F(MeasuredValueWindows, NamesCutForWantOfRoomKeepTheirNumbers) {
  auto* view = open<c_view_stat_mess>(plugin_ids::item::Statistics);
  ASSERT_NE(view, nullptr);
  // Before its first tick the form shows only "---" placeholders, which would leave nothing worth
  // cutting.
  ASSERT_TRUE(tick(*view)); // the names are read
  QFont wider = view->font();
  // Ten percent more is enough to push names over their field width while the fields themselves
  // are meant for the smaller font.
  wider.setPointSizeF(wider.pointSizeF() * 1.1);
  view->setFont(wider);
  // The font change has to reach the labels and be worked off before their shortened texts are
  // read.
  zov::gui::testing::process_pending();
  int cut = 0;
  for (uint16_t item = 0; item < c_stat_mess_data::item_count; ++item) {
    c_fitting_label* name = view->name_field(item);
    if (!name || !name->is_cut())
      continue;
    ++cut;
    for (const QString& word : name->whole_text().split(' '))
      if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        EXPECT_TRUE(name->text().split(' ').contains(word))
            << "\"" << name->text().toStdString() << "\" for \"" << name->whole_text().toStdString() << "\"";
  }
  // Without this lower limit the loop would pass on a form where no name was cut and nothing had
  // been compared.
  EXPECT_GT(cut, 5) << "the wider font cuts the names";
}

// Every field of both forms stands inside its group, below the group's title and clear of
// its frame.
TEST_F(MeasuredValueWindows, EveryFieldStandsClearOfItsGroupsTitleAndFrame) {
  for (const bool statistics : {false, true}) {
    SCOPED_TRACE(statistics ? "statistics" : "measured values");
    c_view_mess_form* view = open_form(statistics);
    ASSERT_NE(view, nullptr);
    const QList<QGroupBox*> boxes = view->findChildren<QGroupBox*>();
    for (c_fitting_label* field : view->findChildren<c_fitting_label*>()) {
      const QRect rect = field->geometry();
      // Field and box rectangles can be compared directly only while both are children of the same
      // widget. The centre decides, not the whole rectangle, so a field that juts over its frame
      // is still assigned to its box and fails below instead of being skipped. The height
      // condition leaves out a box as tall as the whole view.
      const auto box = std::find_if(boxes.begin(), boxes.end(), [&](QGroupBox* b) {
        return b->geometry().contains(rect.center()) && b->geometry().height() < view->height();
      });
      // Fields outside any box, or in one without a title, have no title to keep clear of.
      if (box == boxes.end() || (*box)->title().isEmpty())
        continue;
      // QGroupBox fills such an option only in a protected method, so the test sets by hand what
      // the style needs to place title and frame: text, line width, alignment and the parts that
      // are drawn.
      QStyleOptionGroupBox option;
      option.initFrom(*box);
      option.text = (*box)->title();
      option.lineWidth = 1;
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      option.textAlignment = (*box)->alignment();
      const QRect label =
          (*box)->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, *box);
      const QRect frame =
          (*box)->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, *box);
      // The style answers in the box's own coordinates, so the field is shifted by the box's
      // position: a field at x 110 in a box at x 100 stands at 10.
      const QRect in_box = rect.translated(-(*box)->pos());
      SCOPED_TRACE((*box)->title().toStdString() + ": " + field->whole_text().toStdString());
      // QRect's bottom() and right() name the last pixel inside, so a title from 0 with height 15
      // ends at 14 and a field may start at 15. The strict comparisons thus rule out even one
      // shared pixel.
      EXPECT_GT(in_box.top(), label.bottom()) << "below the title";
      EXPECT_GT(in_box.left(), frame.left()) << "right of the frame's left line";
      EXPECT_LT(in_box.right(), frame.right()) << "left of the frame's right line";
      EXPECT_LT(in_box.bottom(), frame.bottom()) << "above the frame's bottom line";
    }
  }
}

TEST_F(MeasuredValueWindows, EachPollStepShowsTheOneRowItReadAndTheTapChangerKeepsItsFormat) {
  auto* view = open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  ASSERT_NE(view, nullptr);
  const auto fields = value_fields(*view, c_akt_mess_data::item_count);
  // A text no reading can produce, so any row written by a poll step stands out, even if its value
  // did not change.
  for (const auto& [item, field] : fields)
    field->setText(QStringLiteral("marker"));
  // Each step reads one item, beginning with item 0. The steps without a row must still leave
  // every field alone.
  for (int step = 0; step < 7; ++step) // items 0 to 6 have no row
    device_module()->poll_next();
  for (const auto& [item, field] : fields)
    EXPECT_EQ(text(field), "marker") << item;

  device_module()->poll_next(); // item 7
  // Compares two truth values for each row: the marker must be gone from item 7 and still be there
  // in all others.
  for (const auto& [item, field] : fields)
    EXPECT_EQ(text(field) == "marker", item != 7) << item;
  // Polls on until item 44 or item 46 has been written, or until the slot no longer holds a
  // document.
  while (device_module()->document_in(plugin_ids::slot::MeasuredValues) &&
         text(fields.at(44)) == "marker" && text(fields.at(46)) == "marker")
    device_module()->poll_next();
  EXPECT_THAT(text(fields.at(44)), MatchesRegex(TwoDecimals)); // the tap changer's own update
  // These rows were passed on the way to item 44 and must not have taken over its two decimals.
  for (uint16_t whole : {42, 43})
    EXPECT_THAT(text(fields.at(whole)), MatchesRegex(NoDecimals)) << whole;
}

TEST_F(MeasuredValueWindows, SwitchingTheDisplayModeBackAsksTheRelayNothing) {
  auto* view = open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  ASSERT_NE(view, nullptr);
  // The first change to relative values is made before the count is taken, as only modes that were
  // already shown are expected to come from what the items hold.
  click(*view, c_view_mess_form::RelativeRadio);
  EXPECT_EQ(view->display_mode(), rpc_display_mode::relative);
  // Takes the last character, the percent sign of a relative value. The text must not be empty,
  // since substr throws for a start beyond the end.
  EXPECT_EQ(text(view->value_field(8)).substr(text(view->value_field(8)).size() - 1), "%");

  const int asked = client.measured_calls;
  const std::string relative_value = text(view->value_field(8));
  click(*view, c_view_mess_form::AbsoluteRadio);
  EXPECT_EQ(view->display_mode(), rpc_display_mode::absolute);
  // The value must really change with the mode; otherwise an unchanged call count would prove
  // nothing.
  EXPECT_NE(text(view->value_field(8)), relative_value);
  click(*view, c_view_mess_form::RelativeRadio);
  EXPECT_EQ(text(view->value_field(8)), relative_value);
  EXPECT_EQ(client.measured_calls, asked);
}

TEST_F(MeasuredValueWindows, TheAccessibleToggleOfTheModeButtonsShowsTheValuesAsAClickDoes) {
  auto* view = open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  ASSERT_NE(view, nullptr);
  const std::string absolute = text(view->value_field(8));
  // The form opens with absolute values, so relative comes first: each toggle then meets a button
  // that is not yet checked and causes a real change.
  for (const int id : {c_view_mess_form::RelativeRadio, c_view_mess_form::AbsoluteRadio}) {
    SCOPED_TRACE(id);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(zov::gui::find_control(view, id));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    // The action must be offered by name first, because doAction reports nothing when it does not
    // know the action it is given.
    ASSERT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    const bool relative = id == c_view_mess_form::RelativeRadio;
    EXPECT_EQ(view->display_mode(), relative ? rpc_display_mode::relative : rpc_display_mode::absolute);
    const std::string shown = text(view->value_field(8));
    // Both sides are truth values: the text ends in "%" exactly when the relative mode is on.
    EXPECT_EQ(shown.substr(shown.size() - 1) == "%", relative) << shown;
    EXPECT_EQ(shown == absolute, !relative) << shown;
  }
}

// At the main window's first size, each form's window lies within the workspace, and every
// field and button of the form can be scrolled into sight; so too when the windows are tiled.
TEST_F(MeasuredValueWindows, FormsLargerThanTheWorkspaceScrollEveryControlIntoSight) {
  // The size is set and the pending events are worked off before the forms open, so that they are
  // placed in the workspace as it will be seen.
  main_frame->resize(1024, 720);
  main_frame->show();
  zov::gui::testing::process_pending();
  QMdiArea* area = main_frame->mdi_area();
  auto* present = open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  auto* statistics = open<c_view_stat_mess>(plugin_ids::item::Statistics);
  ASSERT_NE(present, nullptr);
  ASSERT_NE(statistics, nullptr);
  // Every field and button; a group box wider than its window shows in parts.
  auto all_reachable = [area](c_view_mess_form& view) {
    SCOPED_TRACE(view.metaObject()->className());
    const QRect room = area->viewport()->rect();
    // Sub-windows are children of the area's viewport, so frame geometry and room share the same
    // coordinates.
    EXPECT_TRUE(room.contains(frame_of(view)->geometry())) << frame_of(view)->geometry().bottom() << " > "
                                                           << room.bottom();
    auto* scroll = view.findChild<QScrollArea*>();
    const QList<QWidget*> controls = view.findChildren<QWidget*>();
    // Guards against a search that finds next to nothing, with which the loop below would pass
    // unnoticed. As in click(), a failure here leaves only the lambda.
    ASSERT_GT(controls.size(), 40);
    for (QWidget* control : controls) {
      // The strip of the mode not shown (online or offline) is no control to reach.
      if (zov::gui::control_id(control) == 0 || qobject_cast<QGroupBox*>(control) || control->isHidden())
        continue;
      // The form scrolls; the strip along the window's top edge stays above it.
      const bool on_the_form = scroll && scroll->isAncestorOf(control);
      // Each control is scrolled to anew, with no extra margin, so the position left by the
      // previous control or the previous round does not matter.
      if (on_the_form)
        scroll->ensureWidgetVisible(control, 0, 0);
      // A control on the form must lie within the scroll area's viewport; one on the strip cannot
      // scroll and has the whole view as its limit.
      QWidget* port = on_the_form ? scroll->viewport() : static_cast<QWidget*>(&view);
      // Both rectangles are mapped to the workspace's viewport, where they can be compared with
      // each other and with room. A control must pass both, as a window could show it and still
      // reach beyond the workspace.
      const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
      const QRect sight(port->mapTo(area->viewport(), QPoint(0, 0)), port->size());
      EXPECT_TRUE(sight.contains(shown) && room.contains(shown)) << zov::gui::control_id(control);
    }
  };
  all_reachable(*present);
  all_reachable(*statistics);
  // Tiling gives the windows new sizes, so every control is sought again under the changed
  // conditions.
  area->tileSubWindows();
  zov::gui::testing::process_pending();
  all_reachable(*present);
  all_reachable(*statistics);
}

TEST_F(MeasuredValueWindows, ARowOfASilentRelayShowsItsFallBackAndRecoversAtItsNextPoll) {
  auto* view = open<c_view_akt_mess>(plugin_ids::item::MeasuredValues);
  ASSERT_NE(view, nullptr);
  // Kept from before the restart, to show later that the same name returns and not just some text
  // other than the fall-back.
  const std::string name = text(view->name_field(7));
  restart_relay();
  // Steps 0 to 7 are eight polls, and the eighth is the one that reads item 7.
  for (int step = 0; step <= 7; ++step)
    device_module()->poll_next();
  EXPECT_EQ(text(view->value_field(7)), Unreadable);
  EXPECT_EQ(text(view->name_field(7)), "-?-");

  clock.advance(restart_ms);
  // Polling stands behind item 7 now, so it takes a full round of item_count steps before that row
  // is read again.
  for (int step = 0; step < c_akt_mess_data::item_count; ++step)
    device_module()->poll_next();
  EXPECT_EQ(text(view->name_field(7)), name);
  EXPECT_THAT(text(view->value_field(7)), MatchesRegex(TwoDecimals));
  // Needed beside the pattern above, which the fall-back text would satisfy.
  EXPECT_NE(text(view->value_field(7)), Unreadable);
}

// The statistics.

TEST_F(MeasuredValueWindows, StatisticsFillHalfASecondAfterOpeningAndOnlyThen) {
  auto* view = open<c_view_stat_mess>(plugin_ids::item::Statistics);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame_of(*view)->windowTitle().toStdString(), "Statistik");
  EXPECT_EQ(view->timers().period(view->timer_id()), 500u);
  EXPECT_EQ(text(view->value_field(0)), "---");
  // Opening the form must not ask for a single value; the reading waits for the timer.
  EXPECT_EQ(client.measured_calls, 0);

  // The first tick reads and stops the timer, so the second finds none to fire.
  ASSERT_TRUE(tick(*view));
  EXPECT_FALSE(tick(*view)); // once
  const auto fields = value_fields(*view, c_stat_mess_data::item_count);
  EXPECT_EQ(fields.size(), 55u);
  for (const auto& [item, field] : fields) {
    SCOPED_TRACE(item);
    EXPECT_NE(text(view->name_field(item)), "-?-");
    EXPECT_THAT(text(field), MatchesRegex(item >= 50 && item <= 53 ? NoDecimals : TwoDecimals));
  }
  for (uint16_t hidden : {12, 19, 40, 42, 47, 48, 49})
    EXPECT_EQ(view->value_field(hidden), nullptr) << hidden;
}

// Each value the statistics window shows of the simulated relay is a quantity of the group
// box it stands in: its name names that quantity and its unit is the quantity's.
TEST_F(MeasuredValueWindows, EveryStatisticsGroupShowsValuesOfItsTitle) {
  struct group_rule {
    std::vector<QString> name_starts;
    std::vector<QString> unit_ends;
  };
  // The key is a box title exactly as shown. A row passes if its name begins with one of the first
  // texts and its value ends with one of the second, so "Hotspot" with a value in " ° C" fits
  // "Temperatur".
  const std::map<QString, group_rule> rules = {
      {"Messwerte Strom:", {{"IL"}, {" A"}}},
      {"Erdstrom", {{"IE"}, {" A"}}},
      {"Frequenz", {{"f "}, {" Hz"}}},
      {"Spannung", {{"UL"}, {" kV"}}},
      {"Temperatur", {{"Temp", "Hotspot"}, {QString::fromUtf8(" ° C")}}}, // the device's degree symbol
      {"Messwerte Diff", {{"Id", "Is"}, {" A", " %"}}},
      {QString::fromUtf8("Übererregung"), {{"U/f"}, {" %"}}},
  };
  auto* view = open<c_view_stat_mess>(plugin_ids::item::Statistics);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));
  const QList<QGroupBox*> boxes = view->findChildren<QGroupBox*>();
  std::map<QString, int> shown_per_group;
  for (const auto& [item, field] : value_fields(*view, c_stat_mess_data::item_count)) {
    const QRect field_rect = field->geometry();
    // Here the box must contain the whole field, and a field in no box is an error rather than
    // skipped.
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [&](QGroupBox* b) { return b->geometry().contains(field_rect); });
    ASSERT_NE(box, boxes.end()) << "item " << item << " stands in no group";
    const QString title = (*box)->title();
    SCOPED_TRACE(title.toStdString() + ", item " + std::to_string(item));
    ASSERT_TRUE(rules.contains(title));
    const group_rule& rule = rules.at(title);
    const QString name = view->name_field(item)->whole_text();
    const QString value = static_cast<c_fitting_label*>(field)->whole_text();
    EXPECT_TRUE(std::any_of(rule.name_starts.begin(), rule.name_starts.end(),
                            [&](const QString& start) { return name.startsWith(start); }))
        << name.toStdString();
    EXPECT_TRUE(std::any_of(rule.unit_ends.begin(), rule.unit_ends.end(),
                            [&](const QString& end) { return value.endsWith(end); }))
        << value.toStdString();
    // A zero would still carry the right unit, so "0.00 A" must be ruled out separately. Trimming
    // removes the padding first; a small value such as "0.05 A" passes.
    EXPECT_FALSE(value.trimmed().startsWith("0.00") || value.trimmed().startsWith("0 ")) << value.toStdString();
    ++shown_per_group[title];
  }
  // Titles outside the rules have already failed above, so equal sizes mean that each of the seven
  // groups showed at least one value.
  EXPECT_EQ(shown_per_group.size(), rules.size()) << "every group shows values";
}

TEST_F(MeasuredValueWindows, StatisticsSwitchBackWithoutAskingTheRelay) {
  auto* view = open<c_view_stat_mess>(plugin_ids::item::Statistics);
  ASSERT_NE(view, nullptr);
  tick(*view);
  const std::string absolute = text(view->value_field(0));
  click(*view, c_view_mess_form::RelativeRadio);
  // By now both modes have been shown once; the two switches that follow must leave this count as
  // it is.
  const int asked = client.measured_calls;
  click(*view, c_view_mess_form::AbsoluteRadio);
  EXPECT_EQ(text(view->value_field(0)), absolute);
  click(*view, c_view_mess_form::RelativeRadio);
  EXPECT_EQ(client.measured_calls, asked);
}

TEST_F(MeasuredValueWindows, StatisticsOfASilentRelayShowTheFallBackAndReadingAgainRecovers) {
  auto* view = open<c_view_stat_mess>(plugin_ids::item::Statistics);
  ASSERT_NE(view, nullptr);
  // The relay goes silent before the first tick, so the form's first reading already fails.
  restart_relay();
  tick(*view);
  for (const auto& [item, field] : value_fields(*view, c_stat_mess_data::item_count)) {
    EXPECT_EQ(text(view->name_field(item)), "-?-") << item;
    EXPECT_EQ(text(field), item >= 50 && item <= 53 ? "      0 -?-" : Unreadable) << item;
  }

  clock.advance(restart_ms);
  // Old progress is dropped, so the 100 checked at the end can only come from the second reading.
  host.progress.clear();
  // The timer has already fired its one time, so the button is what starts another reading.
  click(*view, c_view_stat_mess::ReadAgainButton);
  EXPECT_NE(text(view->name_field(0)), "-?-");
  EXPECT_THAT(text(view->value_field(0)), MatchesRegex(TwoDecimals));
  EXPECT_EQ(host.progress.back(), 100);
}

TEST_F(MeasuredValueWindows, StatisticsNeverShownPrintTheirCaptionsAndPlaceholders) {
  auto* view = open<c_view_stat_mess>(plugin_ids::item::Statistics);
  ASSERT_NE(view, nullptr);
  const auto rows = printed(*view);
  // Seven captions, 55 value rows and seven separators make 69. The first group takes rows 0 to
  // 13: its caption, twelve values and a separator. Row 67 is the last value and row 68 the last
  // separator.
  ASSERT_EQ(rows.size(), 69u); // seven groups: caption, 55 rows in all, separator
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Messwerte Strom:", ""}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"---", "---"}));
  EXPECT_TRUE(rows[13].empty());
  EXPECT_EQ(rows[14][0], "Erdstrom");
  EXPECT_EQ(rows[67], (std::vector<std::string>{"---", "---"}));
  // Printing must take what the form shows and not start a reading of its own.
  EXPECT_EQ(client.measured_calls, 0);
}

// The service data.

TEST_F(MeasuredValueWindows, TheServiceWindowFillsAtItsFirstTickAndShowsTheClockEveryFiveSeconds) {
  // Replaced before the view is opened, so that its readings go to the service client with its
  // fixed values.
  host.client = &service;
  auto* view = open<c_view_service>(plugin_ids::item::ServiceData);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->timers().period(c_view_service::ReadTimer), 500u);
  EXPECT_EQ(view->text_of(c_view_service::SoftwareTypeField).toStdString(), "---");
  EXPECT_EQ(view->text_of(c_view_service::ClockBox).toStdString(), "Datum/Uhrzeit im KUV");

  ASSERT_TRUE(tick(*view));
  // Unlike the statistics' timer, this one goes on after the first tick, only more slowly, to keep
  // the clock current.
  EXPECT_EQ(view->timers().period(c_view_service::ReadTimer), 5000u);
  EXPECT_EQ(view->text_of(c_view_service::MainVersionField).toStdString(), "V03.00.02/0000");
  EXPECT_EQ(view->text_of(c_view_service::DateField).toStdString(), "01.06.2025");
  EXPECT_EQ(view->text_of(c_view_service::TimeField).toStdString(), " 9:00");
  const TVisualListCtrl& list = view->list();
  // Eleven values and six separators, at the rows named below.
  ASSERT_EQ(list.GetItemCount(), 17);
  for (int row = 0; row < 17; ++row) {
    SCOPED_TRACE(row);
    const bool separator = row == 1 || row == 4 || row == 7 || row == 9 || row == 11 || row == 13;
    EXPECT_EQ(list.IsSeparator(row) != 0, separator);
    if (!separator) {
      EXPECT_EQ(list.GetItemText(row, 1).toStdString(), "12 h"); // 12.9 cut towards zero
    }
  }

  // 65 seconds take the clock from 9:00:00 to 9:01:05, shown as " 9:01".
  clock.advance(5000 + 60 * 1000);
  tick(*view);
  EXPECT_EQ(view->text_of(c_view_service::TimeField).toStdString(), " 9:01");
  // A later tick must not append the list's rows a second time.
  EXPECT_EQ(view->list().GetItemCount(), 17);
}

// The simulated relay's own service data: eleven named whole numbers; the last row names the
// protection set the relay runs with.
TEST_F(MeasuredValueWindows, TheServiceWindowShowsTheRelaysElevenServiceNumbers) {
  // Set 3 is chosen before the window opens, so the last row has a known number to be compared
  // with.
  ASSERT_TRUE(relay->switch_active_set(3, relay_sim::relay_device::session_user));
  auto* view = open<c_view_service>(plugin_ids::item::ServiceData);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tick(*view));
  const TVisualListCtrl& list = view->list();
  ASSERT_EQ(list.GetItemCount(), 17);
  std::vector<std::string> names;
  for (int row = 0; row < 17; ++row) {
    if (list.IsSeparator(row))
      continue;
    SCOPED_TRACE(row);
    names.push_back(list.GetItemText(row, 0).toStdString());
    EXPECT_NE(names.back(), "-?-");
    // A whole number above zero with an optional unit: "3" and "12 h" match, "0 h" and "12.9 h" do
    // not. The fall-back texts, which begin with spaces, fail as well.
    EXPECT_THAT(list.GetItemText(row, 1).toStdString(), MatchesRegex("[1-9][0-9]*( .*)?"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Betriebsstunden", "LS-Schaltspiele", "Summe I^2", "Wirkenergie",
                                             "Scheinenergie", "AWE-Zyklen", "Ereignisse", "Fehlerschriebe",
                                             "Hilfsspannung", "Innentemperatur", "Aktiver Parametersatz"}));
  EXPECT_EQ(list.GetItemText(16, 1).trimmed().toStdString(), "3") << "a count has no unit";
}

TEST_F(MeasuredValueWindows, TheServiceWindowOfASilentRelayShowsAnUnreadableClockUntilItAnswers) {
  host.client = &service;
  auto* view = open<c_view_service>(plugin_ids::item::ServiceData);
  ASSERT_NE(view, nullptr);
  restart_relay();
  tick(*view);
  EXPECT_EQ(view->text_of(c_view_service::DateField).toStdString(), "-?-");
  EXPECT_EQ(view->text_of(c_view_service::MainVersionField).toStdString(), "---");
  EXPECT_EQ(view->list().GetItemCount(), 0);
  // The period changes even though the reading failed, so the next attempt follows after five
  // seconds.
  EXPECT_EQ(view->timers().period(c_view_service::ReadTimer), 5000u);

  clock.advance(restart_ms);
  // An ordinary tick is enough to recover: versions and list, missed the first time, are read now
  // along with the clock.
  tick(*view);
  EXPECT_EQ(view->text_of(c_view_service::MainVersionField).toStdString(), "V03.00.02/0000");
  EXPECT_EQ(view->list().GetItemCount(), 17);
  EXPECT_NE(view->text_of(c_view_service::DateField).toStdString(), "-?-");
}

TEST_F(MeasuredValueWindows, TheServiceWindowPrintsClockVersionsAndListButNotTheSoftwareType) {
  host.client = &service;
  auto* view = open<c_view_service>(plugin_ids::item::ServiceData);
  ASSERT_NE(view, nullptr);
  tick(*view);
  const auto rows = printed(*view);
  // Nine rows precede the list: caption, date, time and separator for the clock in rows 0 to 3,
  // then the version group with its separator in rows 4 to 8. Row n of the list is therefore
  // printed as row 9 + n, which makes row 10 the list's first separator.
  ASSERT_EQ(rows.size(), 9u + 17u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Datum/Uhrzeit im KUV", ""}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"Datum", "01.06.2025"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"Uhrzeit", " 9:00"}));
  EXPECT_TRUE(rows[3].empty());
  EXPECT_EQ(rows[4][0], "Softwareversionsnummer");
  EXPECT_EQ(rows[6], (std::vector<std::string>{"MAIN", "V03.00.02/0000"}));
  EXPECT_EQ(rows[7], (std::vector<std::string>{"DSP", "V03.00.02/0000"}));
  EXPECT_TRUE(rows[8].empty());
  EXPECT_EQ(rows[9], (std::vector<std::string>{"Service 52", "12 h"}));
  EXPECT_TRUE(rows[10].empty());
  // Every cell is searched for the text as a part, so it would be found within a longer cell too.
  for (const auto& row : rows)
    for (const std::string& cell : row)
      EXPECT_EQ(cell.find("SW-TYPE"), std::string::npos);
}

} // namespace
} // namespace plugin_test
