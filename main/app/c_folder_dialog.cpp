/*
 * Lets the user pick a folder in a tree or by typing its path, and keeps the choice in the
 * registry as the data folder. The tree's current item is the one source of the selection: a typed
 * path only moves the tree, whose currentChanged signal then runs show_selection to update
 * m_selection and the label. choose_data_folder runs the whole sequence and must set the start
 * folder before do_modal, because on_init_dialog reads it.
 */
#include "main/app/c_folder_dialog.h"

#include "common/controls/c_dir_tree.h"
#include "common/controls/eight_bit_field.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "main/app/halvane_ids.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "platform/text/paths.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

constexpr QSize TreeMinimumSize{320, 320};

// Writes only when the key could be opened or created; otherwise the stored folder stays as it
// was.
void store_data_folder(const std::string& folder) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
    registry.Write(prefs::predefined_dir, folder.c_str());
  registry.Close();
}

} // namespace

c_folder_dialog::c_folder_dialog(QWidget* parent)
    : Dialog(DialogId, parent), m_tree(new c_dir_tree), m_typed(new QLineEdit), m_shown_selection(new QLabel) {
  zov::controls::keep_as_typed(*m_typed); // a path of the file system
  m_tree->set_file_filter(c_dir_tree::FileFilter::FoldersOnly);
  m_tree->setMinimumSize(TreeMinimumSize);
  add_control(IdcTree, m_tree);
  add_control(IdcTypedPath, m_typed);
  add_control(IdcSelection, m_shown_selection);
  m_shown_selection->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_shown_selection->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* select_typed = dialog_buttons::button(SelectTypedText);
  auto* choose = dialog_buttons::button(ChooseText);
  auto* close = dialog_buttons::button(halvane::ids::Close);
  add_control(IdcSelectTyped, select_typed);
  add_control(IdcChoose, choose);
  add_control(zov::IdCancel, close);
  connect(select_typed, &QPushButton::clicked, this, &c_folder_dialog::select_typed_path);
  // OK is accepted with nothing selected too; choose_data_folder sorts out the empty selection.
  connect(choose, &QPushButton::clicked, this, [this] { end_dialog(zov::IdOk); });
  connect(close, &QPushButton::clicked, this, &c_folder_dialog::reject);
  // The connection belongs to the present selection model. A Qt item view gets a new one from
  // setModel, so giving the tree another model later would require connecting again.
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &c_folder_dialog::show_selection);

  auto* prompt = new QLabel(zov::gui::text(TypePrompt));
  prompt->setBuddy(m_typed);
  auto* side = new QVBoxLayout;
  side->addWidget(choose);
  side->addWidget(close);
  side->addStretch();
  side->addWidget(prompt);
  side->addWidget(m_typed);
  side->addWidget(select_typed, 0, Qt::AlignLeft);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(m_tree, 1);
  top->addLayout(side);
  auto* selection_label = new QLabel(zov::gui::text(SelectionLabel));
  selection_label->setBuddy(m_shown_selection);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(selection_label);
  layout->addWidget(m_shown_selection);
}

void c_folder_dialog::on_init_dialog() {
  setWindowTitle(zov::gui::text(Caption));
  m_tree->setAccessibleName(zov::gui::text(TreeName));
  m_typed->setAccessibleName(zov::gui::text(TypePrompt));
  m_tree->set_root_captions(zov::gui::text(FileSystemCaption), zov::gui::text(HomeCaption));
  // Without a start folder the dialog begins at the working directory of the process.
  const std::string start = m_start_folder.empty() ? QDir::currentPath().toStdString() : m_start_folder;
  // A start folder that is not there selects nothing. The path field takes the focus, so that
  // the tree does not make its first folder current as it would on getting the focus.
  if (!m_tree->select_path(QString::fromStdString(start)))
    m_typed->setFocus();
}

void c_folder_dialog::select_typed_path() {
  // When the path is not found, the dialog stays open and the typed text is kept for correction.
  if (!m_tree->select_path(m_typed->text()))
    zov::message_box(zov::load_string(halvane::ids::FolderMissing), zov::load_string(halvane::ids::FolderChoiceCaption),
                     zov::mb::Ok | zov::mb::IconInformation);
}

void c_folder_dialog::show_selection() {
  // The signal's arguments are not needed: the selection model already holds the new index when it
  // sends currentChanged.
  QString path = m_tree->get_path(m_tree->currentIndex());
  // "/data/" becomes "/data", but "/" alone is kept, since cutting it would leave an empty path,
  // which counts as no selection.
  if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  m_selection = path.toStdString();
  m_shown_selection->setText(path);
}

// Only the way in is converted; the selection is written back as the tree gave it, less a trailing
// slash.
std::string c_folder_dialog::start_folder_for(const std::string& stored) { return zov::native_path(stored); }

void c_folder_dialog::choose_data_folder(QWidget* parent) {
  std::string stored;
  // If the stored folder cannot be read, no dialog appears.
  if (!c_prefs().read_predefined_dir(stored))
    return;
  c_folder_dialog dialog(parent);
  dialog.set_start_folder(start_folder_for(stored));
  // The selection can be empty after OK, for instance when the start folder was not found and
  // nothing was picked; the stored folder then remains.
  if (dialog.do_modal() == zov::IdOk && !dialog.selection().empty())
    store_data_folder(dialog.selection());
}
