/*
 * Two dialogs set up LEDs: one assigns a slot an input function, a message or nothing, the other
 * picks an acknowledgement. In the first, m_choice decides which function list is filled and
 * m_position follows the selected entry. A name is remembered separately for inputs and messages,
 * so switching the kind or the sort order leads back to the earlier pick. Both leave their result
 * in members (m_choice and m_position, or m_value) and write no routing themselves.
 */
#include "plugin/dialogs/c_dlg_led.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/led_routing.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/routing_dialog_parts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

using routing_dialog::add_radio;
using routing_dialog::ok_close_row;


} // namespace

// ---- The allocation of a slot ----

c_dlg_led_alloc::c_dlg_led_alloc(QWidget* parent)
    : c_dlg_sizing_base(plugin_ids::dialog::LedAllocation, parent), m_choices(new QButtonGroup(this)),
      m_group(new QGroupBox), m_tabs(new QTabBar), m_list(new QListWidget) {
  add_control(IdcGroup, m_group);
  add_control(IdcList, m_list);
  attach_tab_control(m_tabs);
  set_list_box(m_list);
  auto* radios = new QVBoxLayout(m_group);
  // Each button's id in the group is its led_routing value, so checkedId() can be stored in
  // m_choice and m_choice can look up its button.
  radios->addLayout(dialog_pictures::picture_beside(
      dialog_pictures::SignalNone,
      add_radio(*this, *m_choices, IdcUnused, led_routing::unused, plugin_ids::text::NotAssignedChoice)));
  radios->addLayout(dialog_pictures::picture_beside(
      dialog_pictures::SignalIn,
      add_radio(*this, *m_choices, IdcInput, led_routing::input, plugin_ids::text::InputFunction)));
  radios->addLayout(dialog_pictures::picture_beside(
      dialog_pictures::SignalOut,
      add_radio(*this, *m_choices, IdcMessage, led_routing::message, plugin_ids::text::Message)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_group);
  layout->addWidget(m_tabs);
  layout->addWidget(m_list, 1);
  layout->addLayout(ok_close_row(*this));

  // A button checked by click, key or an assistive tool's toggle.
  connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // The group reports the button switched off as well as the one switched on; only the latter
    // carries the new choice.
    if (checked)
      choice_changed();
  });
  connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* entry) { entry_chosen(entry); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* entry) {
    // Stored here explicitly, because currentItemChanged isn't sent for an entry that was already
    // current.
    entry_chosen(entry);
    on_ok();
  });
  // A tab chosen by click, key or an assistive tool's press.
  connect(m_tabs, &QTabBar::currentChanged, this, [this] { order_changed(); });
}

void c_dlg_led_alloc::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  setWindowTitle(zov::gui::text(plugin_ids::text::LedFunctionCaption));
  m_group->setTitle(zov::gui::text(plugin_ids::text::PreselectionGroup));
  m_group->setAccessibleName(m_group->title());
  m_list->setAccessibleName(zov::gui::text(plugin_ids::text::LedSelection));
  add_flex_constraint(IdcGroup, {flex_stretch, flex_fixed});
  add_flex_constraint(zov::IdOk, {flex_fixed, flex_follow});
  add_flex_constraint(zov::IdCancel, {flex_follow, flex_follow});
  add_flex_constraint(IdcList, {flex_stretch, flex_stretch});
  add_flex_constraint(tab_control_id, {flex_stretch, flex_fixed});
  keep_own_position();

  // A preset without a button of that id gives null, and then no button is checked or focused.
  if (QAbstractButton* button = m_choices->button(m_choice)) {
    // The group is blocked, not the button, because idToggled comes from the group; otherwise
    // choice_changed would run before the tabs and the list are ready.
    const QSignalBlocker preset(m_choices);
    button->setChecked(true);
    button->setFocus(); // the template's first control: the preselection's chosen button
  }
  // Holds to the end of the method, so filling and selecting can't call entry_chosen and overwrite
  // the caller's preset m_position.
  const QSignalBlocker quiet(m_list);
  insert_tabs();
  fill_function_list(m_choice);
  // If no entry has the preset position the first one is shown, and m_position is corrected to it
  // so that OK returns what is visible. An empty list leaves the preset as it is.
  QListWidgetItem* entry = function_list::entry_at_position_or_first(*m_list, m_position);
  if (entry)
    m_position = function_list::position_of(entry);
  // Names from before this initialisation are dropped; only the preset kind starts with one, the
  // other falls back to its first entry when chosen.
  m_input_name.clear();
  m_message_name.clear();
  if (entry && (m_choice == led_routing::input || m_choice == led_routing::message))
    remembered_name() = entry->text();
  function_list::show_selected(*m_list, entry);
}

// Gives a reference so that callers can read the name or assign to it. For a kind without a name
// it gives a scratch string, cleared at each call: a name assigned while the slot is unused is
// gone at the next read.
QString& c_dlg_led_alloc::remembered_name() {
  switch (m_choice) {
  case led_routing::input:
    return m_input_name;
  case led_routing::message:
    return m_message_name;
  default:
    m_no_name.clear();
    return m_no_name;
  }
}

// The remembered entry of the kind, or the first; what is selected is what OK gives.
void c_dlg_led_alloc::show_remembered() {
  // Keeps entry_chosen out: when the remembered name isn't in the list and the first entry is
  // shown instead, m_position follows that entry but the name survives for a later search.
  const QSignalBlocker quiet(m_list);
  QListWidgetItem* entry = function_list::show_named_or_first(*m_list, remembered_name());
  if (entry)
    m_position = function_list::position_of(entry);
}

void c_dlg_led_alloc::choice_changed() {
  // Set first, since both the list to fill and the name to look up depend on m_choice.
  m_choice = m_choices->checkedId();
  {
    // While the list is rebuilt, a passing current entry would otherwise be stored as the
    // remembered name of the new kind.
    const QSignalBlocker quiet(m_list);
    fill_function_list(m_choice);
  }
  show_remembered();
}

void c_dlg_led_alloc::entry_chosen(QListWidgetItem* entry) {
  // The list has no current entry after it is emptied; the last position and name are kept then.
  if (!entry)
    return;
  m_position = function_list::position_of(entry);
  remembered_name() = entry->text();
}

void c_dlg_led_alloc::order_changed() {
  {
    const QSignalBlocker quiet(m_list);
    // Same kind, new order: m_choice stays, and show_remembered finds the entry by name in its new
    // row.
    fill_list_box(m_choice, get_order());
  }
  show_remembered();
}

void c_dlg_led_alloc::on_ok() {
  m_choice = m_choices->checkedId();
  c_dlg_sizing_base::on_ok();
}

// ---- The acknowledgement of an LED ----

c_dlg_led_funktion::c_dlg_led_funktion(QWidget* parent)
    : c_dlg_sizing_base(plugin_ids::dialog::LedFunction, parent), m_all_leds(new QLabel), m_group(new QGroupBox),
      m_list(new QListWidget) {
  add_control(IdcAllLeds, m_all_leds);
  m_all_leds->setWordWrap(true);
  add_control(IdcGroup, m_group);
  add_control(IdcList, m_list);
  (new QVBoxLayout(m_group))->addWidget(m_list);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_all_leds);
  layout->addWidget(m_group, 1);
  layout->addLayout(ok_close_row(*this));
  // The double-clicked entry is current by then, so on_ok can read its row.
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { on_ok(); });
}

void c_dlg_led_funktion::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  setWindowTitle(zov::gui::text(plugin_ids::text::AllLeds) + QStringLiteral("   ") + zov::gui::text(plugin_ids::text::Quit));
  m_all_leds->setText(zov::gui::text(plugin_ids::text::AcknowledgementOfAllLeds));
  m_all_leds->setAccessibleName(m_all_leds->text());
  m_group->setTitle(zov::gui::text(plugin_ids::text::LedSelection));
  m_group->setAccessibleName(m_group->title());
  // Reuses the window title as the list's spoken name, so the title must be set before.
  m_list->setAccessibleName(windowTitle());
  add_flex_constraint(zov::IdOk, {flex_fixed, flex_follow});
  add_flex_constraint(zov::IdCancel, {flex_follow, flex_follow});
  add_flex_constraint(IdcList, {flex_stretch, flex_stretch});
  add_flex_constraint(IdcGroup, {flex_stretch, flex_stretch});
  add_flex_constraint(IdcAllLeds, {flex_stretch, flex_fixed});
  keep_own_position();
  // Appended in value order, so that an entry's row is its raw value.
  for (const std::string& text : led_routing::acknowledgement_texts())
    m_list->addItem(zov::gui::to_qstring(text));
  // A value outside the rows selects nothing: with three texts, 0 to 2 are shown and 3 is not.
  if (m_value >= 0 && m_value < m_list->count())
    function_list::show_selected(*m_list, m_list->item(m_value));
}

void c_dlg_led_funktion::on_ok() {
  // currentRow() is -1 without a current entry; m_value then keeps the value it had at opening.
  if (m_list->currentRow() >= 0)
    m_value = m_list->currentRow();
  c_dlg_sizing_base::on_ok();
}
