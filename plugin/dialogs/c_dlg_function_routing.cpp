/*
 * One dialog body serves two routing cases: the user picks "not assigned" or one function from a
 * list that tabs can reorder. run() stores the caller's preset, present() puts it into the
 * controls, and the controls' signals then keep m_choice and m_position current for the caller to
 * read after OK. An object is shown repeatedly, so texts, tabs and constraints are set up once and
 * m_initialised tells run() when to prepare a later showing itself. The two derived classes only
 * supply ids, texts and the function kind.
 */
#include "plugin/dialogs/c_dlg_function_routing.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/routing_dialog_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>


c_dlg_function_routing::c_dlg_function_routing(const routing_setup& setup, QWidget* parent)
    : c_dlg_sizing_base(setup.dialog_id, parent), m_setup(setup), m_list(new QListWidget), m_tabs(new QTabBar),
      m_group(new QGroupBox), m_not_assigned(new QRadioButton), m_function(new QRadioButton) {
  using namespace plugin_ids::text;
  add_control(setup.group_id, m_group);
  add_control(IdcNotAssigned, m_not_assigned);
  add_control(setup.function_radio_id, m_function);
  add_control(setup.list_id, m_list);
  // The sorting base works on this tab bar and on the list given to set_list_box; both must be
  // attached before insert_tabs and the fill calls.
  attach_tab_control(m_tabs);
  add_control(tab_control_id, m_tabs);
  set_list_box(m_list);
  m_list->setAccessibleName(zov::gui::text(FunctionList));
  m_tabs->setAccessibleName(zov::gui::text(OrderTabs));
  m_tabs->setExpanding(false);
  auto* radios = new QHBoxLayout(m_group);
  if (setup.with_pictures) {
    radios->addLayout(dialog_pictures::picture_beside(dialog_pictures::SignalNone, m_not_assigned));
    radios->addLayout(dialog_pictures::picture_beside(dialog_pictures::SignalIn, m_function));
  } else {
    radios->addWidget(m_not_assigned);
    radios->addWidget(m_function);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_group);
  layout->addWidget(m_tabs);
  layout->addWidget(m_list, 1);
  layout->addLayout(value_dialogs::ok_cancel_row(*this));

  // A button checked by click, key or an assistive tool's toggle.
  connect(m_not_assigned, &QRadioButton::toggled, this, [this](bool checked) {
    // Changing the choice toggles both buttons, one off and one on; acting only on the one
    // switched on fills the list once.
    if (checked)
      choose(NotAssigned);
  });
  connect(m_function, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked)
      choose(Function);
  });
  connect(m_list, &QListWidget::currentItemChanged, this, [this] { entry_chosen(); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { on_ok(); });
  // A tab chosen by click, key or an assistive tool's press.
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { order_clicked(tab); });
}

c_dlg_function_routing::~c_dlg_function_routing() = default;

// Any choice but Function gives kind 0, including the -1 a new object starts with.
int c_dlg_function_routing::list_kind() const { return m_choice == Function ? m_setup.function_kind : 0; }

void c_dlg_function_routing::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  const c_res_scope resources;
  using namespace plugin_ids::text;
  setWindowTitle(zov::gui::text(m_setup.caption));
  set_item_text(zov::IdCancel, zov::load_string(CloseButton));
  m_group->setTitle(zov::gui::text(PreselectionGroup));
  m_group->setAccessibleName(m_group->title());
  m_not_assigned->setText(zov::gui::text(NotAssignedChoice));
  m_function->setText(zov::gui::text(m_setup.function_radio_text));
  add_flex_constraint(m_setup.group_id, {flex_stretch, flex_fixed});
  add_flex_constraint(zov::IdOk, {flex_fixed, flex_follow});
  add_flex_constraint(zov::IdCancel, {flex_follow, flex_follow});
  add_flex_constraint(tab_control_id, {flex_stretch, flex_fixed});
  add_flex_constraint(m_setup.list_id, {flex_stretch, flex_stretch});
  keep_own_position();
  // QTabBar makes the first tab added its current one and signals it, so order_clicked may already
  // run here; present() fills the list afresh afterwards.
  insert_tabs();
  m_initialised = true;
  present();
}

// The dialog's own initialisation runs at its first showing; later showings restart the watch
// and present the new preset.
int c_dlg_function_routing::run(int choice, int position) {
  // The preset has to be stored before do_modal, because at the first showing on_init_dialog reads
  // it through present().
  m_choice = choice;
  m_position = position;
  if (m_initialised) {
    // The qualified call repeats only the base's part; calling this class's own version would
    // insert the tabs again.
    c_dlg_sizing_base::on_init_dialog();
    const c_res_scope resources;
    present();
  }
  return do_modal();
}

void c_dlg_function_routing::present() {
  {
    // Unblocked, setChecked would call choose(), which fills the list and selects by the name
    // remembered from the last showing.
    const QSignalBlocker preset_not_assigned(m_not_assigned);
    const QSignalBlocker preset_function(m_function);
    m_not_assigned->setChecked(m_choice == NotAssigned);
    m_function->setChecked(m_choice == Function);
  }
  // Each showing starts on the template's first control, the preselection's chosen button
  // (a member dialog would keep the focus where the last showing left it).
  (m_choice == Function ? m_function : m_not_assigned)->setFocus();
  // A name from the last showing must not outlive it: if it stayed, choose() would search for it
  // instead of using the preset position.
  m_remembered.clear();
  fill_function_list(list_kind());
  select_remembered(true);
}

void c_dlg_function_routing::choose(int choice) {
  const c_res_scope resources;
  // list_kind() depends on m_choice, so it is set before the list is filled.
  m_choice = choice;
  fill_function_list(list_kind());
  select_remembered(m_remembered.empty()); // nothing chosen yet: the preset position shows
}

void c_dlg_function_routing::order_clicked(int tab) {
  // When the signal arrives the tab is already current, so this call changes nothing and emits no
  // second signal.
  m_tabs->setCurrentIndex(tab);
  fill_list_box(list_kind(), get_order());
  // Another order moves the entries to other rows; the remembered name finds the chosen one again.
  select_remembered(false);
}

void c_dlg_function_routing::entry_chosen() {
  const QListWidgetItem* current = m_list->currentItem();
  if (!current)
    return;
  // The position comes from the entry's user data, not its row, so it holds in any order: an entry
  // in row 0 that carries 17 gives 17.
  m_position = current->data(Qt::UserRole).toInt();
  m_remembered = current->text().toStdString();
}

void c_dlg_function_routing::select_remembered(bool by_position) {
  const QString name = zov::gui::to_qstring(m_remembered);
  QListWidgetItem* entry = by_position ? function_list::entry_at_position_or_first(*m_list, m_position) : nullptr;
  // An empty prefix matches every text, hence the test for an empty name. The match is by
  // beginning and the first row wins, so "AB" would also accept "AB 2" if that comes first.
  for (int row = 0; !by_position && row < m_list->count() && !entry; ++row)
    if (!m_remembered.empty() && m_list->item(row)->text().startsWith(name))
      entry = m_list->item(row);
  // Without a match nothing is selected here and m_position keeps its value.
  if (!entry)
    return;
  // If this changes the current item, entry_chosen runs and remembers its name too.
  m_list->setCurrentItem(entry);
  m_list->scrollToItem(entry, QAbstractItemView::PositionAtTop);
  // Needed when the entry was already current, since Qt then sends no signal and entry_chosen
  // doesn't run.
  m_position = entry->data(Qt::UserRole).toInt();
}

void c_dlg_function_routing::on_ok() {
  // With neither button checked, as after a preset of -1 the user didn't touch, m_choice stays as
  // it is.
  m_choice = m_function->isChecked() ? Function : (m_not_assigned->isChecked() ? NotAssigned : m_choice);
  c_dlg_sizing_base::on_ok();
}

// ---- The two dialogs ----

c_dlg_dig_rangierung::c_dlg_dig_rangierung(QWidget* parent)
    : c_dlg_function_routing({plugin_ids::dialog::DigitalInputRouting, function_kind::input,
                              plugin_ids::text::InputRoutingCaption, IdcInputFunction,
                              plugin_ids::text::InputFunction, IdcList, IdcGroup, true},
                             parent) {}

// The setup is filled by position, and several neighbouring members are plain ints, so a reordered
// routing_setup would still compile with the ids swapped. The final false puts the buttons into
// the row without pictures.
c_dlg_relais_rangierung::c_dlg_relais_rangierung(QWidget* parent)
    : c_dlg_function_routing({plugin_ids::dialog::RelayRouting, function_kind::relay,
                              plugin_ids::text::RelayRouting, IdcOutput, plugin_ids::text::OutputChoice,
                              IdcList, IdcGroup, false},
                             parent) {}
