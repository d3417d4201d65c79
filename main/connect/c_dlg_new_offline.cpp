/*
 * Lets the user pick a device type and a generation, and turns the controls into the codes that
 * connecting needs. Checking a radio button, by hand or from on_init_dialog(), emits toggled,
 * which runs take_type() and refills the version list. The type index is shared by TypeTexts,
 * TypeCodes and IdcTypes, so their order must agree. served() looks for the files on disk and
 * steers both preselection functions.
 */
#include "main/connect/c_dlg_new_offline.h"

#include "main/connect/offline_library_table.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/resource_scope_port.h"
#include "platform/loader/module_files.h"
#include "platform/loader/module_path.h"
#include "platform/gui/texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* TypeTexts[] = {"F3", "F5", "L", "T"};
// Model codes by type index; index 3 gives code 6. The preference stores the index, not the code.
constexpr int TypeCodes[] = {2, 3, 4, 6};
constexpr int TypeT = 3;
constexpr const char* Generations[] = {"02.08.xx", "02.09.xx", "03.00.xx"};

// The generations a type offers: model T has only the 3.00 one.
int generation_count(int type_index) { return type_index == TypeT ? 1 : int(std::size(Generations)); }

// The stored choice is outside input: anything but 0..3 counts as F5.
int read_type_index() {
  int stored = prefs::offline_datei_typ_auswahl_default;
  c_prefs(prefs::offline_datei_typ_auswahl).read_value(stored);
  // The result indexes TypeCodes and m_types, so a value outside the range would read past them.
  return stored >= 0 && stored < int(std::size(TypeCodes)) ? stored : prefs::offline_datei_typ_auswahl_default;
}

} // namespace

c_dlg_new_offline::c_dlg_new_offline(QWidget* parent, std::string program_folder)
    : Dialog(DialogId, parent), m_type_index(read_type_index()), m_versions(new QListWidget),
      m_program_folder(program_folder.empty() ? zov::program_folder() : std::move(program_folder)) {
  auto* type_group = new QGroupBox;
  add_control(IdcTypeGroup, type_group);
  auto* type_layout = new QVBoxLayout(type_group);
  for (std::size_t i = 0; i < m_types.size(); ++i) {
    m_types[i] = new QRadioButton(QString::fromLatin1(TypeTexts[i]));
    add_control(IdcTypes[i], m_types[i]);
    type_layout->addWidget(m_types[i]);
    // The choice follows the button's state, whatever checked it (mouse, keys, assistive tools).
    connect(m_types[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      // Changing the type also toggles the old button, to unchecked; ignoring that runs
      // take_type() once per change.
      if (checked)
        take_type(int(i));
    });
  }

  auto* version_group = new QGroupBox;
  add_control(IdcVersionGroup, version_group);
  add_control(IdcVersions, m_versions);
  (new QVBoxLayout(version_group))->addWidget(m_versions);

  auto* groups = new QHBoxLayout;
  groups->addWidget(type_group);
  groups->addWidget(version_group);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(dialog_buttons::make(*this));
}

// Only a choice of the user is remembered: the dialog's own preselection is not.
c_dlg_new_offline::~c_dlg_new_offline() {
  if (m_type_chosen)
    c_prefs(prefs::offline_datei_typ_auswahl).write_value(m_type_index);
}

void c_dlg_new_offline::on_init_dialog() {
  setWindowTitle(zov::gui::text(Caption));
  set_item_text(IdcTypeGroup, zov::load_string(TypeGroup));
  set_item_text(IdcVersionGroup, zov::load_string(VersionGroup));
  // setChecked() emits toggled before it returns, so the flag covers just this one call of
  // take_type(). Without it, merely opening the dialog would count as a user's choice and could
  // overwrite the remembered type.
  m_preselecting = true;
  m_types[std::size_t(preselected_type())]->setChecked(true); // fills the version list
  m_preselecting = false;
}

// The connection needs both: the offline library of the pair and the model's plug-in.
bool c_dlg_new_offline::served(int type_index, int row) const {
  // Rows count from 0 and data versions from 1: type index 3, row 0 asks for model 6, version 1,
  // which is T's 3.00 library.
  const char* library = offline_library_table::library_name(TypeCodes[type_index], row + 1);
  const char* plugin = offline_library_table::plugin_name(TypeCodes[type_index]);
  return library && plugin && zov::find_module_file(m_program_folder, library).has_value() &&
         zov::find_module_file(m_program_folder, plugin).has_value();
}

int c_dlg_new_offline::preselected_row(int type_index) const {
  const int newest = generation_count(type_index) - 1;
  if (served(type_index, newest))
    return newest;
  // Goes from the oldest generation up: F5 with only rows 0 and 1 installed opens on row 0. For T
  // newest is 0, so the loop does not run.
  for (int row = 0; row < newest; ++row)
    if (served(type_index, row))
      return row;
  return newest;
}

int c_dlg_new_offline::preselected_type() const {
  // preselected_row() also returns a row when none is served, so its result has to be tested
  // again.
  if (served(m_type_index, preselected_row(m_type_index)))
    return m_type_index;
  for (int type = 0; type < int(std::size(TypeCodes)); ++type)
    if (served(type, preselected_row(type)))
      return type;
  return m_type_index;
}

void c_dlg_new_offline::take_type(int index) {
  m_type_index = index;
  // Once true it stays true.
  m_type_chosen = m_type_chosen || !m_preselecting;
  fill_versions();
}

// Model T has only the 3.00 generation.
void c_dlg_new_offline::fill_versions() {
  m_versions->clear();
  if (m_type_index == TypeT)
    m_versions->addItem(QString::fromLatin1(Generations[2]));
  else
    for (const char* generation : Generations)
      m_versions->addItem(QString::fromLatin1(generation));
  m_versions->setCurrentRow(preselected_row(m_type_index));
}

// The dialog data come from the controls as they stand.
void c_dlg_new_offline::on_ok() {
  const auto checked = std::find_if(m_types.begin(), m_types.end(), [](QRadioButton* b) { return b->isChecked(); });
  // With no current row currentRow() is -1, which gives data version 0, a version no library has.
  m_data_version = m_versions->currentRow() + 1;
  m_device_type = checked == m_types.end() ? 0 : TypeCodes[checked - m_types.begin()];
  // Accepting the preselection with OK counts as choosing it, so the destructor stores it.
  m_type_chosen = true;
  end_dialog(zov::IdOk);
}
