/*
 * Runs the dialogs of the logic functions as a round trip through their members: the caller
 * presets them, on_init_dialog puts them into the controls, and on_ok takes the controls' values
 * back before the base closes the dialog. The chosen list entry is the exception: it is tracked
 * while the user selects, as a position for the caller and as a text for finding it again when the
 * list is refilled in another order. Filling and presetting run with signals blocked, so that the
 * handlers react to the user and do not overwrite the presets.
 */
#include "plugin/dialogs/c_dlg_logik.h"

#include "common/controls/num_edit.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/routing_dialog_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <tuple>

namespace {

using routing_dialog::add_radio;
using routing_dialog::ok_close_row;

// Ours, in the block 58820..58839.

constexpr const char* no_function = "  ";

// Checks a button of group as the dialog's preset, which is no choice of the user's.
void check(QButtonGroup& group, int id) {
  // Blocking the group keeps its idToggled from the dialogs' handlers, so whatever a handler would
  // do has to be done by the caller. An id the group lacks, such as -1 for an input without a
  // link, leaves the buttons as they are.
  const QSignalBlocker preset(group);
  if (QAbstractButton* button = group.button(id))
    button->setChecked(true);
}

// Twelve significant digits hide the rounding noise of a double: 0.30000000000000004 becomes
// "0.3", and 500.0 becomes "500".
QString time_text(double value) { return QString::number(value, 'g', 12); }

} // namespace

// ---- On or off ----

c_dlg_logik_onoff::c_dlg_logik_onoff(QWidget* parent)
    : Dialog(plugin_ids::dialog::LogicOnOff, parent), m_choices(new QButtonGroup(this)) {
  auto* group = new QGroupBox(zov::gui::text(plugin_ids::text::FunctionColumn));
  add_control(IdcGroup, group);
  group->setAccessibleName(group->title());
  auto* radios = new QVBoxLayout(group);
  // The group ids 0 and 1 are the values of m_choice, so checkedId can be taken back without a
  // conversion.
  radios->addWidget(add_radio(*this, *m_choices, IdcInactive, 0, plugin_ids::text::Inactive));
  radios->addWidget(add_radio(*this, *m_choices, IdcActive, 1, plugin_ids::text::Active));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(ok_close_row(*this));
}

void c_dlg_logik_onoff::on_init_dialog() {
  setWindowTitle(zov::gui::text(plugin_ids::text::Logic));
  check(*m_choices, m_choice);
  if (m_editable)
    return;
  // The read-only dialog greys the button that does not apply, so the current state stays
  // readable: with m_choice 1 "inactive" is disabled, with 0 "active".
  enable_item(m_choice == 1 ? IdcInactive : IdcActive, false);
  enable_item(zov::IdOk, false);
}

void c_dlg_logik_onoff::on_ok() {
  if (!m_editable)
    return; // only "Schließen" ends the read-only dialog
  m_choice = m_choices->checkedId();
  Dialog::on_ok();
}

// ---- One input ----

c_dlg_logik_eingabe::c_dlg_logik_eingabe(QWidget* parent)
    : c_dlg_sizing_base(plugin_ids::dialog::LogicInputs, parent), m_choices(new QButtonGroup(this)),
      m_links(new QButtonGroup(this)), m_negation(new QCheckBox(zov::gui::text(plugin_ids::text::LinkNegated))), m_tabs(new QTabBar),
      m_list(new QListWidget) {
  auto* preset = new QGroupBox(zov::gui::text(plugin_ids::text::PreselectionGroup));
  add_control(IdcPresetGroup, preset);
  auto* preset_rows = new QVBoxLayout(preset);
  preset_rows->addLayout(dialog_pictures::picture_beside(
      dialog_pictures::SignalNone, add_radio(*this, *m_choices, IdcUnassigned, 0, plugin_ids::text::NotAssignedChoice)));
  preset_rows->addLayout(dialog_pictures::picture_beside(
      dialog_pictures::SignalIn, add_radio(*this, *m_choices, IdcMessage, 1, plugin_ids::text::Message)));
  auto* link = new QGroupBox;
  add_control(IdcLinkGroup, link);
  link->setAccessibleName(zov::gui::text(plugin_ids::text::LinkColumn));
  auto* link_row = new QHBoxLayout(link);
  add_control(IdcNegation, m_negation);
  // AND and OR exclude each other through m_links, whose ids are the values of and_or. The
  // negation is a check box outside that group and combines with either.
  link_row->addLayout(dialog_pictures::picture_beside(*this, IdcAndPicture, dialog_pictures::AndGate,
                                                      add_radio(*this, *m_links, IdcAnd, 0, plugin_ids::text::LinkAnd)));
  link_row->addLayout(dialog_pictures::picture_beside(*this, IdcOrPicture, dialog_pictures::OrGate,
                                                      add_radio(*this, *m_links, IdcOr, 1, plugin_ids::text::LinkOr)));
  link_row->addLayout(
      dialog_pictures::picture_beside(*this, IdcInverterPicture, dialog_pictures::InverterGate, m_negation));
  add_control(IdcList, m_list);
  attach_tab_control(m_tabs);
  set_list_box(m_list);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(preset);
  layout->addWidget(m_tabs);
  layout->addWidget(m_list, 1);
  layout->addWidget(link);
  layout->addLayout(ok_close_row(*this));

  // A button checked by click, key or an assistive tool's toggle.
  connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // Switching buttons toggles two of them, the old one off and the new one on; reacting to the
    // checked one refills the list once.
    if (checked)
      choice_changed();
  });
  connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* entry) {
    // There is no current entry while the list is empty; position and m_name then keep the last
    // choice.
    if (entry) {
      position = function_list::position_of(entry);
      m_name = entry->text();
    }
  });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { on_ok(); });
  // A tab chosen by click, key or an assistive tool's press.
  connect(m_tabs, &QTabBar::currentChanged, this, [this] { refill(true); });
}

// Choice 1 lists the relay functions; any other choice, also the -1 of an unset one, asks for kind
// 0.
int c_dlg_logik_eingabe::list_kind() const { return choice == 1 ? function_kind::relay : 0; }

void c_dlg_logik_eingabe::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  setWindowTitle(zov::gui::text(plugin_ids::text::LogicInputs));
  m_list->setAccessibleName(zov::gui::text(plugin_ids::text::Message));
  // The list is the one control that stretches in both directions; the link group and the buttons
  // below it follow in the second.
  add_flex_constraint(IdcPresetGroup, {flex_stretch, flex_fixed});
  add_flex_constraint(zov::IdOk, {flex_fixed, flex_follow});
  add_flex_constraint(zov::IdCancel, {flex_follow, flex_follow});
  add_flex_constraint(IdcList, {flex_stretch, flex_stretch});
  add_flex_constraint(IdcLinkGroup, {flex_stretch, flex_follow});
  add_flex_constraint(tab_control_id, {flex_stretch, flex_fixed});
  keep_own_position();

  // Input 1 has nothing before it to be joined to, so both links are disabled, and on_ok gives -1
  // for it whatever the buttons say.
  enable_item(IdcAnd, connector != -1);
  enable_item(IdcOr, connector != -1);
  enable_item(IdcUnassigned, !next_assigned);
  check(*m_choices, choice);
  check(*m_links, and_or);
  m_negation->setChecked(negation == 1);

  // Unblocked, the filling could make some entry current and the handler would replace the preset
  // position before it is looked up.
  const QSignalBlocker quiet(m_list);
  insert_tabs();
  fill_function_list(list_kind());
  // A position not found in the list falls back to the first entry, and position moves with it, so
  // OK without a click gives the entry shown. With an empty list position stays as preset and
  // m_name becomes empty. Both are set by hand because the list's signals are still blocked.
  QListWidgetItem* entry = function_list::entry_at_position_or_first(*m_list, position);
  if (entry)
    position = function_list::position_of(entry);
  m_name = entry ? entry->text() : QString();
  function_list::show_selected(*m_list, entry);
}

// Fills the list again and selects the remembered entry. order_only rearranges the names already
// loaded, for a change of tab; otherwise the names of the current kind are loaded, for a change of
// choice.
void c_dlg_logik_eingabe::refill(bool order_only) {
  {
    const QSignalBlocker quiet(m_list);
    if (order_only)
      fill_list_box(list_kind(), get_order());
    else
      fill_function_list(list_kind());
  }
  const QSignalBlocker quiet(m_list);
  // The same entry has another row in the other order, so it is found by its text. As the signals
  // are blocked, position and m_name survive a switch to "nicht belegt", and switching back shows
  // the same message again.
  function_list::show_selected(*m_list, m_name.isEmpty() ? nullptr : function_list::entry_named(*m_list, m_name));
}

void c_dlg_logik_eingabe::choice_changed() {
  choice = m_choices->checkedId();
  refill(false);
  // A message chosen for the first time: the entry shown is the one OK gives.
  if (choice == 1 && !m_list->currentItem() && m_list->count() > 0) {
    // The signals are live again here, so selecting the entry also sets position and m_name
    // through the list's handler.
    function_list::show_selected(*m_list, m_list->item(0));
  }
}

// The position needs no reading here, since the list's handler keeps it current. It is not reset
// for choice 0, so it means something only together with choice 1.
void c_dlg_logik_eingabe::on_ok() {
  choice = m_choices->checkedId();
  and_or = connector == -1 ? -1 : m_links->checkedId();
  negation = m_negation->isChecked() ? 1 : 0;
  c_dlg_sizing_base::on_ok();
}

// ---- A function ----

c_dlg_logik_funktion::c_dlg_logik_funktion(int dialog_id, QWidget* parent)
    : c_dlg_sizing_base(dialog_id, parent), m_time_group(new QGroupBox), m_t1(new CNumEdit), m_t2(new CNumEdit),
      m_input_function(new QLineEdit) {
  // Creates the controls both function dialogs share and leaves placing them to the derived
  // constructors. The list and tabs stay null unless the derived class makes them.
  add_control(IdcTimeGroup, m_time_group);
  add_control(IdcT1, m_t1);
  add_control(IdcT2, m_t2);
  add_control(IdcInputFunction, m_input_function);
  m_input_function->setReadOnly(true);
  m_t1->setAccessibleName(zov::gui::text(plugin_ids::text::TimeT1));
  m_t2->setAccessibleName(zov::gui::text(plugin_ids::text::TimeT2));
  m_input_function->setAccessibleName(zov::gui::text(plugin_ids::text::InputFunction));
}

// Has to run first in the derived on_init_dialog: it fills the list they select in and loads the
// names show_input_function looks up.
void c_dlg_logik_funktion::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  setWindowTitle(zov::gui::to_qstring(
      zov::fill_placeholders(zov::load_string(plugin_ids::text::LogicHeading), {std::to_string(function)})));
  m_time_group->setTitle(zov::gui::text(plugin_ids::text::TimeStage));
  m_time_group->setAccessibleName(m_time_group->title());
  add_flex_constraint(IdcTimeGroup, {flex_stretch, flex_fixed});
  add_flex_constraint(zov::IdOk, {flex_fixed, flex_follow});
  add_flex_constraint(zov::IdCancel, {flex_follow, flex_follow});
  add_flex_constraint(IdcInputFunction, {flex_stretch, flex_fixed});
  m_t1->SetDecimalLimit(t1_decimals);
  m_t2->SetDecimalLimit(t2_decimals);
  m_t1->setText(time_text(t1));
  m_t2->setText(time_text(t2));
  // QSignalBlocker accepts the null list of the view dialog. The block ends with this method, so a
  // derived class that selects an entry afterwards needs its own.
  const QSignalBlocker quiet(m_list);
  insert_tabs();
  fill_function_list(function_kind::input); // loads the names also without a list
}

void c_dlg_logik_funktion::show_input_function() {
  QString text = no_function;
  // A negative position shows the blank text. Otherwise the edit dialog shows the selected entry's
  // text, while the view dialog, having no list, looks the name up by its position.
  if (input_position >= 0)
    text = m_list ? m_name
                  : plugin_texts::shown_device_text(
                        c_function_names::get_function_name(function_kind::input, input_position));
  m_input_function->setText(text);
}

void c_dlg_logik_funktion::entry_chosen(QListWidgetItem* entry) {
  // A list losing its current entry must not lose the driven function.
  if (!entry)
    return;
  input_position = function_list::position_of(entry);
  m_name = entry->text();
  show_input_function();
}

// Reads one time field and reports whether it can be taken. Both limits belong to the range: with
// 0 to 500, 500 passes and 500.01 brings up the message. value is written on success alone.
bool c_dlg_logik_funktion::take_time(const CNumEdit& edit, double minimum, double maximum, double& value) {
  const std::optional<double> read = edit.TypedNumber();
  if (!read) {
    zov::message_box(zov::load_string(plugin_ids::text::NotANumber));
    return false;
  }
  if (*read < minimum || *read > maximum) {
    zov::message_box(zov::load_string(plugin_ids::text::KeepWithinRange));
    return false;
  }
  value = *read;
  return true;
}

void c_dlg_logik_funktion::on_ok() {
  double new_t1 = 0, new_t2 = 0;
  // Both times are checked before either is stored: with t1 at 10 and t2 at 600 (maximum 500), t1
  // keeps its old value too. A bad t1 ends the check, so the user gets one message at a time.
  if (!take_time(*m_t1, t1_minimum, t1_maximum, new_t1) || !take_time(*m_t2, t2_minimum, t2_maximum, new_t2))
    return;
  t1 = new_t1;
  t2 = new_t2;
  c_dlg_sizing_base::on_ok();
}

namespace {

// The time stage's rows: label, edit, unit (unit_text: the edit dialog's names the range it
// takes, the display's the unit alone); the mode row first when given.
void lay_out_time_stage(QGroupBox& group, QWidget* mode, QLineEdit* t1, QLineEdit* t2, unsigned unit_text,
                        zov::gui::Dialog& dialog) {
  auto* grid = new QGridLayout(&group);
  int row = 0;
  if (mode) {
    grid->addWidget(new QLabel(zov::gui::text(plugin_ids::text::Mode)), row, 0);
    // The mode field spans the edit and unit columns. It takes row 0 and moves the times to rows 1
    // and 2; without it they start at row 0.
    grid->addWidget(mode, row++, 1, 1, 2);
  }
  for (auto [edit, label, unit] : {std::tuple{t1, plugin_ids::text::TimeT1, c_dlg_logik_funktion::IdcT1Unit},
                                   std::tuple{t2, plugin_ids::text::TimeT2, c_dlg_logik_funktion::IdcT2Unit}}) {
    grid->addWidget(new QLabel(zov::gui::text(label)), row, 0);
    grid->addWidget(edit, row, 1);
    // The unit label gets a control id of its own. The row advances here, after the last of the
    // three cells.
    grid->addWidget(dialog.add_control(unit, new QLabel(zov::gui::text(unit_text))), row++, 2);
  }
}

} // namespace

c_dlg_logik_funktion_eingabe_edit2::c_dlg_logik_funktion_eingabe_edit2(QWidget* parent)
    : c_dlg_logik_funktion(plugin_ids::dialog::LogicFunctionEdit, parent), m_mode(new QComboBox),
      m_output(new QButtonGroup(this)) {
  // Set before the list is filled: a non-null m_list also tells show_input_function to use the
  // selected entry's text.
  m_list = new QListWidget;
  m_tabs = new QTabBar;
  add_control(IdcList, m_list);
  add_control(IdcMode, m_mode);
  attach_tab_control(m_tabs);
  set_list_box(m_list);
  m_mode->setAccessibleName(zov::gui::text(plugin_ids::text::Mode));
  m_list->setAccessibleName(zov::gui::text(plugin_ids::text::InputFunction));
  lay_out_time_stage(*m_time_group, m_mode, m_t1, m_t2, plugin_ids::text::TimeStageRange, *this);

  auto* output = new QGroupBox(zov::gui::text(plugin_ids::text::LogicOutputColumn));
  add_control(IdcOutputGroup, output);
  output->setAccessibleName(output->title());
  auto* output_rows = new QVBoxLayout(output);
  // Here 0 means a driven function and 1 means none, the reverse of the input dialog, where 0 is
  // the unassigned choice.
  output_rows->addWidget(add_radio(*this, *m_output, IdcDriven, 0, plugin_ids::text::InputFunction));
  output_rows->addWidget(add_radio(*this, *m_output, IdcNone, 1, plugin_ids::text::NotAssignedChoice));
  output_rows->addWidget(m_tabs);
  output_rows->addWidget(m_list, 1);
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(new QLabel(zov::gui::text(plugin_ids::text::InputColumn)));
  name_row->addWidget(m_input_function, 1);
  output_rows->addLayout(name_row);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_time_group);
  layout->addWidget(output, 1);
  layout->addLayout(ok_close_row(*this));

  connect(m_output, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked)
      output_changed(id);
  });
  connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* entry) { entry_chosen(entry); });
  // A double click takes the entry but, unlike in the input dialog, does not press OK, as the
  // times may still need editing.
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* entry) { entry_chosen(entry); });
  connect(m_tabs, &QTabBar::currentChanged, this, [this] {
    // Reordering must not change the choice, so the handler stays quiet and the entry is found
    // again by m_name.
    const QSignalBlocker quiet(m_list);
    fill_list_box(function_kind::input, get_order());
    function_list::show_selected(*m_list, function_list::entry_named(*m_list, m_name));
  });
}

void c_dlg_logik_funktion_eingabe_edit2::on_init_dialog() {
  c_dlg_logik_funktion::on_init_dialog();
  add_flex_constraint(IdcList, {flex_stretch, flex_stretch});
  add_flex_constraint(IdcOutputGroup, {flex_stretch, flex_stretch});
  add_flex_constraint(tab_control_id, {flex_stretch, flex_fixed});
  keep_own_position();
  for (const std::string& text : mode_texts)
    m_mode->addItem(zov::gui::to_qstring(text));
  // The combo box index is the mode's value, so mode_texts has to be complete and in mode order,
  // and the items have to be in before the index is set.
  m_mode->setCurrentIndex(mode);

  m_saved_position = input_position;
  const QSignalBlocker quiet(m_list);
  // Without a driven function the first entry is selected all the same, in the disabled list, so
  // that output_changed has an entry to take when the user switches to a driven one. The name
  // field still shows blank, because it goes by input_position.
  QListWidgetItem* entry =
      input_position < 0 ? m_list->item(0) : function_list::entry_at_position(*m_list, input_position);
  m_name = entry ? entry->text() : QString();
  function_list::show_selected(*m_list, entry);
  check(*m_output, input_position < 0 ? 1 : 0);
  // Done by hand, since check keeps output_changed from running.
  m_list->setEnabled(input_position >= 0);
  show_input_function();
}

// Switches between a driven function and none without losing the selection. From position 5,
// "none" stores 5 and sets -1; switching back restores 5. If the dialog opened with -1, nothing is
// stored, and the list's current entry gives the position; with an empty list it stays -1.
void c_dlg_logik_funktion_eingabe_edit2::output_changed(int output) {
  if (output == 1) {
    if (input_position >= 0)
      m_saved_position = input_position;
    input_position = -1;
  } else {
    input_position = m_saved_position;
    if (input_position < 0 && m_list->currentItem())
      input_position = function_list::position_of(m_list->currentItem());
  }
  m_list->setEnabled(output == 0);
  show_input_function();
}

void c_dlg_logik_funktion_eingabe_edit2::on_ok() {
  // The times are checked in the base call, which decides whether the dialog closes.
  mode = m_mode->currentIndex();
  c_dlg_logik_funktion::on_ok();
}

// Built without list and tabs, so the driven function's name comes from the name table. The fields
// are read-only rather than disabled, which leaves their texts selectable for copying.
c_dlg_logik_funktion_eingabe_view::c_dlg_logik_funktion_eingabe_view(QWidget* parent)
    : c_dlg_logik_funktion(plugin_ids::dialog::LogicFunctionView, parent), m_mode(new QLineEdit) {
  add_control(IdcMode, m_mode);
  m_mode->setReadOnly(true);
  m_t1->setReadOnly(true);
  m_t2->setReadOnly(true);
  m_mode->setAccessibleName(zov::gui::text(plugin_ids::text::Mode));
  lay_out_time_stage(*m_time_group, m_mode, m_t1, m_t2, plugin_ids::text::Seconds, *this);
  auto* output = new QGroupBox(zov::gui::text(plugin_ids::text::LogicOutputColumn));
  add_control(IdcOutputGroup, output);
  output->setAccessibleName(output->title());
  auto* name_row = new QHBoxLayout(output);
  name_row->addWidget(new QLabel(zov::gui::text(plugin_ids::text::InputColumn)));
  name_row->addWidget(m_input_function, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_time_group);
  layout->addWidget(output, 1);
  layout->addLayout(ok_close_row(*this));
}

void c_dlg_logik_funktion_eingabe_view::on_init_dialog() {
  c_dlg_logik_funktion::on_init_dialog();
  add_flex_constraint(IdcOutputGroup, {flex_stretch, flex_stretch});
  add_flex_constraint(IdcMode, {flex_stretch, flex_fixed});
  keep_own_position();
  set_keep_open(true);
  m_mode->setText(zov::gui::to_qstring(mode_text));
  // Has to follow the base call above, which loads the names.
  show_input_function();
}

// Nothing can be changed, so nothing is taken.
void c_dlg_logik_funktion_eingabe_view::on_ok() { c_dlg_sizing_base::on_ok(); }
