/*
 * Builds the modal password and settings dialogs of the write lock and turns the way they end into
 * answers for loading and saving. Each constructor lays out its controls with the shared helpers,
 * on_init_dialog sets the caption and any starting values, and done handles what was entered
 * before the base class ends the dialog. Typed passwords leave their fields through typed_bytes as
 * plain strings, which are wiped here or handed to the caller. The options dialog opens the
 * password change on the same store and then rereads the stored password, so both must share one
 * store.
 */
#include "editor/file_dialogs/write_lock_dialogs.h"

#include "common/controls/c_property_tree_ctrl.h"
#include "common/controls/eight_bit_field.h"
#include "common/password/c_secret_text.h"
#include "common/password/ui/secret_input.h"
#include "editor/file_dialogs/file_dialog_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/texts.h"
#include "platform/gui/window_title.h"
#include "platform/text/cp1252.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pentrix {

namespace {

namespace control = file_dialogs::control;
namespace text = file_dialogs::text;

constexpr std::uint32_t comment_colour = 0xFF0000; // blue, as 0x00BBGGRR
constexpr int label_column = 90;

QPushButton* add_button(zov::gui::Dialog& dialog, int id, unsigned text_id) {
  auto* button = new QPushButton(zov::gui::text(text_id));
  dialog.add_control(id, button);
  return button;
}

// OK (the default button) and Cancel at the right, after any extra buttons.
QHBoxLayout* button_row(zov::gui::Dialog& dialog, std::initializer_list<QPushButton*> extra = {}) {
  auto* ok = add_button(dialog, zov::IdOk, text::ok);
  auto* cancel = add_button(dialog, zov::IdCancel, text::cancel);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &zov::gui::Dialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &zov::gui::Dialog::reject);
  auto* row = new QHBoxLayout;
  // The stretch takes all spare width, which pushes the buttons to the right edge.
  row->addStretch();
  row->addWidget(ok);
  // Extra buttons stand between OK and Cancel: the unlock dialog shows OK, open read-only, Cancel.
  for (QPushButton* button : extra)
    row->addWidget(button);
  row->addWidget(cancel);
  return row;
}

QLabel* add_static(zov::gui::Dialog& dialog, int id, unsigned text_id) {
  auto* label = new QLabel(zov::gui::text(text_id));
  // Wrapping lets a long translated text grow downwards instead of forcing the dialog wider.
  label->setWordWrap(true);
  dialog.add_control(id, label);
  return label;
}

// A password field with its label; assistive tools read the label as the field's name.
QLineEdit* password_row(zov::gui::Dialog& dialog, QFormLayout& form, int id, unsigned label_id) {
  QLineEdit* edit = secret_input::make_edit();
  dialog.add_control(id, edit);
  auto* label = new QLabel(zov::gui::text(label_id));
  // With a buddy set, the label's mnemonic key moves the focus to the field.
  label->setBuddy(edit);
  // The ampersand only marks the mnemonic letter; left in, it would become part of the spoken
  // name.
  edit->setAccessibleName(label->text().remove('&'));
  form.addRow(label, edit);
  return edit;
}

// Returns the typed text as a plain copy that outlives the local secret. Clearing the field does
// not reach this copy, so whoever receives it has to wipe it.
std::string typed_bytes(const QLineEdit& edit) {
  c_secret_text secret;
  secret_input::take(edit, secret);
  return std::string(secret.view());
}

// Empties a copy of a password before it goes.
void wipe(std::string& text) {
  // The bytes are overwritten while size() still counts them; after clear() the length would be
  // zero and nothing would be overwritten.
  wipe_bytes(text.data(), text.size());
  text.clear();
}

} // namespace

// The picture stands at the left, the prompt and the password field beside it, the note and the
// buttons below. The check value is only kept here; on_ok compares the typed password with it.
c_dlg_unlock_password::c_dlg_unlock_password(std::uint32_t check_value, QWidget* parent)
    : Dialog(file_dialogs::dialog::unlock, parent), m_check_value(check_value) {
  auto* layout = new QVBoxLayout(this);
  auto* prompt_row = new QHBoxLayout;
  auto* picture = new QLabel;
  picture->setPixmap(zov::draw_svg(QString::fromLatin1(file_dialogs::lock_picture), {48, 48}));
  picture->setAccessibleName(zov::gui::text(text::lock_picture));
  add_control(control::lock_picture, picture);
  prompt_row->addWidget(picture, 0, Qt::AlignTop);
  auto* prompt = new QVBoxLayout;
  prompt->addWidget(add_static(*this, control::prompt_text, text::unlock_prompt));
  auto* form = new QFormLayout;
  m_password = password_row(*this, *form, control::unlock_password, text::password);
  prompt->addLayout(form);
  // The stretch factor gives added width to the text column, while the picture keeps its own size.
  prompt_row->addLayout(prompt, 1);
  layout->addLayout(prompt_row);
  layout->addWidget(add_static(*this, control::lock_note, text::lock_note));
  QPushButton* read_only = add_button(*this, control::read_only, text::open_read_only);
  // Ends the dialog directly with the button's id, so on_ok does not run and no password is
  // needed. DialogUnlockPrompt::ask recognises the id.
  connect(read_only, &QPushButton::clicked, this, [this] { end_dialog(control::read_only); });
  layout->addLayout(button_row(*this, {read_only}));
}

// Covers a dialog destroyed without passing through done. The field still exists here, since Qt
// deletes child widgets later, in the base class destructor.
c_dlg_unlock_password::~c_dlg_unlock_password() { secret_input::clear(*m_password); }

void c_dlg_unlock_password::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::unlock_caption));
  zov::gui::keep_title_whole(*this);
}

void c_dlg_unlock_password::on_ok() {
  std::string typed = typed_bytes(*m_password);
  const bool right = accept_unlock_password(typed, m_check_value);
  // The verdict is already held in a bool, so the typed copy can go before either branch runs.
  wipe(typed);
  if (right) {
    end_dialog(zov::IdOk);
  } else {
    // After a wrong password the dialog stays open with an empty, focused field, ready for another
    // try.
    secret_input::clear(*m_password);
    m_password->setFocus();
  }
}

// Runs before the base class ends the dialog, so the password does not stay in the field after OK,
// read-only or Cancel.
void c_dlg_unlock_password::done(int result) {
  secret_input::clear(*m_password);
  Dialog::done(result);
}

// Runs a fresh dialog for each question, so nothing typed for one drawing shows up for the next.
// Any result other than OK or the read-only id counts as cancelled, so an unexpected ending cannot
// unlock a drawing.
WriteLockPrompt::Answer DialogUnlockPrompt::ask(std::uint32_t check_value) {
  c_dlg_unlock_password dialog(check_value, m_parent);
  switch (dialog.do_modal()) {
  case zov::IdOk: return unlocked;
  case control::read_only: return read_only;
  default: return cancelled;
  }
}

c_dlg_password_input::c_dlg_password_input(QWidget* parent) : Dialog(file_dialogs::dialog::password_input, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(add_static(*this, control::prompt_text, text::input_prompt));
  auto* form = new QFormLayout;
  m_password = password_row(*this, *form, control::password_input, text::password);
  layout->addLayout(form);
  layout->addWidget(add_static(*this, control::lock_note, text::lock_note));
  layout->addLayout(button_row(*this));
}

// Also wipes a password that was accepted with OK but never collected through take_password.
c_dlg_password_input::~c_dlg_password_input() {
  secret_input::clear(*m_password);
  wipe(m_taken);
}

void c_dlg_password_input::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::input_caption));
  zov::gui::keep_title_whole(*this);
}

// The text has to be read before the field is cleared. It is kept only for OK; after any other
// result m_taken stays empty.
void c_dlg_password_input::done(int result) {
  if (result == zov::IdOk)
    m_taken = typed_bytes(*m_password);
  secret_input::clear(*m_password);
  Dialog::done(result);
}

// The exchange leaves the member empty, so a second call returns an empty string. The caller then
// holds the password and is responsible for wiping it.
std::string c_dlg_password_input::take_password() { return std::exchange(m_taken, std::string()); }

// No value means the dialog was not confirmed. OK on an empty field returns an empty string
// instead, so callers must test the optional itself and not just the text.
std::optional<std::string> DialogPasswordEntry::ask() {
  c_dlg_password_input dialog(m_parent);
  if (dialog.do_modal() != zov::IdOk)
    return std::nullopt;
  return dialog.take_password();
}

// Keeps a reference to the store, which must therefore outlive the dialog.
c_dlg_change_password::c_dlg_change_password(WriteLockStore& store, QWidget* parent)
    : Dialog(file_dialogs::dialog::change_password, parent), m_store(store) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_current = password_row(*this, *form, control::current_password, text::current_password);
  m_new = password_row(*this, *form, control::new_password, text::new_password);
  m_confirmation = password_row(*this, *form, control::confirmation, text::confirmation);
  layout->addLayout(form);
  layout->addLayout(button_row(*this));
}

c_dlg_change_password::~c_dlg_change_password() {
  for (QLineEdit* edit : {m_current, m_new, m_confirmation})
    secret_input::clear(*edit);
}

void c_dlg_change_password::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::change_caption));
  zov::gui::keep_title_whole(*this);
}

// Hands all three texts to change_write_lock_password, which decides whether the change is
// allowed, and wipes the copies whatever the result. Both changed and not_stored end the dialog;
// other results leave it open.
void c_dlg_change_password::on_ok() {
  std::string current = typed_bytes(*m_current), fresh = typed_bytes(*m_new), confirmation = typed_bytes(*m_confirmation);
  const PasswordChange result = change_write_lock_password(m_store, current, fresh, confirmation);
  for (std::string* typed : {&current, &fresh, &confirmation})
    wipe(*typed);
  if (result == PasswordChange::changed || result == PasswordChange::not_stored)
    end_dialog(zov::IdOk);
}

// Clears all three fields on OK and on Cancel alike, before the base class ends the dialog.
void c_dlg_change_password::done(int result) {
  for (QLineEdit* edit : {m_current, m_new, m_confirmation})
    secret_input::clear(*edit);
  Dialog::done(result);
}

c_dlg_write_lock_options::c_dlg_write_lock_options(WriteLockStore& store, QWidget* parent)
    : Dialog(file_dialogs::dialog::options, parent), m_store(store), m_stored_password(new QLineEdit),
      m_creator(new QLineEdit) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Captures form by reference, so each call adds its row to whichever form the variable points to
  // at that moment.
  auto labelled = [&](int id, QWidget* field, unsigned label_id) {
    add_control(id, field);
    auto* label = new QLabel(zov::gui::text(label_id));
    label->setBuddy(field);
    field->setAccessibleName(label->text().remove('&'));
    form->addRow(label, field);
  };
  // The field only displays what the store reports; the password is changed through the button
  // below it.
  m_stored_password->setReadOnly(true);
  zov::controls::keep_8bit(*m_creator);
  labelled(control::stored_password, m_stored_password, text::stored_password);
  QPushButton* change = add_button(*this, control::change_password, text::change_password);
  connect(change, &QPushButton::clicked, this, &c_dlg_write_lock_options::change_password);
  form->addRow(nullptr, change);
  auto* auto_save = new QCheckBox(zov::gui::text(text::auto_save));
  add_control(control::auto_save, auto_save);
  form->addRow(nullptr, auto_save);
  layout->addLayout(form);
  layout->addWidget(add_static(*this, control::lock_note, text::lock_note));

  auto* version = new QFormLayout;
  // Redirects the labelled helper: the creator row now goes into the second form, below the note.
  form = version;
  labelled(control::creator, m_creator, text::creator);
  auto* version_dialog = new QCheckBox(zov::gui::text(text::version_dialog));
  add_control(control::version_dialog, version_dialog);
  version->addRow(nullptr, version_dialog);
  layout->addLayout(version);

  // The tree stands 15 pixels in from the dialog's sides, below the settings above it.
  auto* tree_row = new QHBoxLayout;
  // Only the difference to the layout's own margin is added: with a margin of 9 pixels the row
  // adds 6, which makes 15.
  tree_row->setContentsMargins(15 - layout->contentsMargins().left(), 0, 15 - layout->contentsMargins().right(), 0);
  layout->addLayout(tree_row, 1);
  layout->addLayout(button_row(*this));
  // Made after the settings and the buttons: the focus starts on the first setting, where
  // Enter presses OK, and the tree comes last by Tab.
  m_tree = new zov::controls::CPropertyTreeCtrl(this);
  m_tree->setMinimumSize(360, 190);
  tree_row->addWidget(m_tree);
}

c_dlg_write_lock_options::~c_dlg_write_lock_options() = default;

// The date and time of now, to see (they are not stored), and the comment a save writes when
// the version information dialog does not open, in blue.
void c_dlg_write_lock_options::fill_tree(const std::string& comments) {
  // Starts from an empty tree, and the item pointers are set again below. Until this has run they
  // are null, which done uses to tell whether the dialog was ever filled.
  m_tree->DeleteAllItems();
  m_tree->Create(m_tree->geometry(), proptree::tree_style::grey_gutter | proptree::tree_style::grey_categories,
                 control::tree);
  m_tree->set_accessible_name(zov::gui::text(text::additional_comment));
  // Notifications arrive at on_tree_notify, which answers 0 and does nothing else.
  m_tree->SetNotify(true, this);
  m_tree->SetColumn(label_column);
  proptree::CPropertyTreeItem* when = m_tree->insert<proptree::CPropertyTreeItem>();
  when->SetLabelText(zov::load_string(text::date_and_time));
  // The clock is read once for both items, so the date and the time cannot fall on different sides
  // of midnight.
  const QDateTime now = QDateTime::currentDateTime();
  m_date = m_tree->insert<proptree::CPropertyTreeDateItem>(when);
  m_date->SetLabelText(zov::load_string(text::date));
  m_date->CreateDateItem("d.MM.yyyy");
  m_tree->set_date_time(*m_date, now);
  m_time = m_tree->insert<proptree::CPropertyTreeDateItem>(when);
  m_time->SetLabelText(zov::load_string(text::time));
  m_time->CreateDateItem("hh:mm");
  m_tree->set_date_time(*m_time, now);

  proptree::CPropertyTreeItem* remark = m_tree->insert<proptree::CPropertyTreeItem>();
  remark->SetLabelText(zov::load_string(text::additional_comment));
  m_comment = m_tree->insert<proptree::CPropertyTreeEditItem>(remark);
  m_comment->SetLabelText(zov::load_string(text::comment));
  m_comment->CreateEditItem(proptree::edit_flag::multi_line,
                            proptree::edit_style::want_return | proptree::edit_style::auto_vscroll);
  // The store keeps the comment as the 8-bit (Windows-1252) text a save writes into the drawing.
  m_comment->SetText(comments.empty() ? zov::load_string(text::comments_placeholder) : zov::cp1252_to_utf8(comments));
  m_comment->SetTextColor(comment_colour);
  m_tree->ExpandAllItems();
}

// The default comment left as it is stays no comment: it shows in the language in use next
// time, and a save writes no placeholder into the drawing.
std::string c_dlg_write_lock_options::entered_comment() const {
  // The comparison uses the placeholder in the current language. Someone who types exactly that
  // text therefore also stores no comment.
  const std::string& text = m_comment->GetText();
  return text == zov::load_string(text::comments_placeholder) ? std::string() : text;
}

// Reads the settings once and spreads them over the check boxes, the creator field and the tree.
// These are the same values that done collects again, so a new setting needs a line in both.
void c_dlg_write_lock_options::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::options_caption));
  zov::gui::keep_title_whole(*this);
  const SaveSettings settings = read_save_settings();
  check_item(control::auto_save, settings.auto_save);
  m_creator->setText(zov::gui::from_cp1252(settings.user_name));
  check_item(control::version_dialog, settings.version_dialog);
  fill_tree(settings.comments);
  show_stored_password();
}

// Called when the dialog opens and after each password change, so the field follows the store.
void c_dlg_write_lock_options::show_stored_password() {
  m_stored_password->setText(QString::fromStdString(stored_password_display(m_store)));
}

// The result of the dialog is not needed: after a cancelled change, rereading the store simply
// shows the same text again.
void c_dlg_write_lock_options::change_password() {
  c_dlg_change_password dialog(m_store, this);
  dialog.do_modal();
  show_stored_password();
}

// Stores the settings for every result, Cancel included. A dialog that was never filled is left
// out, because its untouched controls would overwrite the saved settings with blanks. The values
// are passed by position: auto save, user name, version dialog, comment.
void c_dlg_write_lock_options::done(int result) {
  if (!m_comment) // never shown
    return Dialog::done(result);
  // The store keeps them as the 8-bit (Windows-1252) texts a save writes into the drawing.
  store_save_settings({is_item_checked(control::auto_save), zov::gui::to_cp1252(m_creator->text()),
                       is_item_checked(control::version_dialog), zov::utf8_to_cp1252(entered_comment())});
  Dialog::done(result);
}

} // namespace pentrix
