/*
 * Asks for the first password twice and stores its checksum together with the language. The
 * constructor builds controls without texts, and on_init_dialog picks the language row and fills
 * them in. Each edit then runs update_ok, which alone decides whether OK can be pressed, and on_ok
 * relies on that answer before it checks the characters and writes. Both ways out that are handled
 * here, OK and a close request from the window system, clear the two fields before the dialog
 * ends.
 */
#include "setup/ui/c_brenlow_dlg.h"

#include "common/password/c_secret_text.h"
#include "common/password/ui/secret_input.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/texts.h"
#include "setup/core/first_password.h"
#include "setup/ui/brenlow_texts.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* make_label() {
  auto* label = new QLabel;
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The window icon at each size Qt gives an X11 window for a scalable icon, drawn at build time:
// given the SVG itself, Qt would load its SVG library, the icon engine plug-in and the
// image-format plug-ins and draw every size while the window is made.
QIcon window_icon() {
  return zov::gui::built_in_raw_icon(QStringLiteral(":/brenlow_drawn/brenlow_icon_%1.argb"), {16, 32, 64, 128});
}

} // namespace

// Controls are registered under their ids so that on_init_dialog can set their texts by id. Until
// it runs, the language to store is that of the English row.
CBrenlowDlg::CBrenlowDlg(QWidget* parent)
    : Dialog(DialogId, parent), m_password(secret_input::make_edit()), m_repetition(secret_input::make_edit()),
      m_ok(new QPushButton), m_language(brenlow::stored_language(brenlow::language_row::english)) {
  // A caption without system menu and close box; a window of its own with a taskbar button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowIcon(window_icon());

  auto* group = new QGroupBox;
  auto* explanation = new QLabel;
  QLabel* password_label = make_label();
  QLabel* repetition_label = make_label();
  password_label->setBuddy(m_password);
  repetition_label->setBuddy(m_repetition);
  add_control(IdcGroup, group);
  add_control(IdcExplanation, explanation);
  add_control(IdcPasswordLabel, password_label);
  add_control(IdcPassword, m_password);
  add_control(IdcRepetitionLabel, repetition_label);
  add_control(IdcRepetition, m_repetition);
  add_control(zov::IdOk, m_ok);

  // Enter in a field presses nothing: no button is the default.
  m_ok->setAutoDefault(false);
  m_ok->setDefault(false);
  // Both fields start empty and textChanged comes only with a change, so the first state has to be
  // set by hand.
  m_ok->setEnabled(false);
  connect(m_ok, &QPushButton::clicked, this, [this] { on_ok(); });
  connect(m_password, &QLineEdit::textChanged, this, [this] { update_ok(); });
  connect(m_repetition, &QLineEdit::textChanged, this, [this] { update_ok(); });

  auto* fields = new QGridLayout;
  fields->addWidget(password_label, 0, 0);
  fields->addWidget(m_password, 0, 1);
  fields->addWidget(repetition_label, 1, 0);
  fields->addWidget(m_repetition, 1, 1);
  fields->setColumnStretch(1, 1);
  // Layouts installed on the group and the dialog make the widgets placed in them their children,
  // which are then deleted with them.
  auto* inside = new QVBoxLayout(group);
  inside->addWidget(explanation);
  inside->addSpacing(8);
  inside->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
}

// The row comes first, then the column, then the texts, since each lookup reads the column in use.
// With the system id "040c" the row is French: "ENG" is to be stored, the English column is used
// and the labels come from the ids at 2000.
void CBrenlowDlg::on_init_dialog() {
  m_row = brenlow::row_of_language_id(brenlow::system_language_id());
  m_language = brenlow::stored_language(m_row);
  brenlow_texts::use_column(brenlow_texts::column_of(m_row));
  setWindowTitle(zov::gui::text(brenlow_texts::id::Caption));
  for (const int control : {IdcGroup, IdcPasswordLabel, IdcRepetitionLabel, IdcExplanation})
    set_item_text(control, brenlow_texts::row_text(m_row, control));
  set_item_text(zov::IdOk, zov::load_string(brenlow_texts::id::Ok));
  m_password->setAccessibleName(QString::fromStdString(brenlow_texts::row_text(m_row, IdcPasswordLabel)));
  m_repetition->setAccessibleName(QString::fromStdString(brenlow_texts::row_text(m_row, IdcRepetitionLabel)));
  m_password->setFocus();
}

void CBrenlowDlg::showEvent(QShowEvent* event) {
  Dialog::showEvent(event);
  raise();
  activateWindow();
}

// Swallows Enter that a field has passed on, so the base class never gets to act on it; other keys
// keep their usual handling.
void CBrenlowDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    return;
  Dialog::keyPressEvent(event);
}

void CBrenlowDlg::closeEvent(QCloseEvent* event) {
  // Only a close request from the window system to a visible dialog is handled below; a close()
  // made by the program goes to the base class.
  if (!event->spontaneous() || !isVisible()) {
    Dialog::closeEvent(event);
    return;
  }
  // Keeps Qt from closing the window itself, so that end_dialog ends it with IdCancel as the
  // result.
  event->ignore();
  secret_input::clear(*m_password);
  secret_input::clear(*m_repetition);
  end_dialog(zov::IdCancel);
}

// Reads both fields afresh at each edit. A text too long for c_secret_text keeps OK disabled
// before the two are compared.
void CBrenlowDlg::update_ok() {
  c_secret_text password;
  c_secret_text repetition;
  secret_input::take(*m_password, password);
  secret_input::take(*m_repetition, repetition);
  m_ok->setEnabled(!password.too_long() && !repetition.too_long() &&
                   brenlow::ok_enabled(password.view(), repetition.view()));
}

void CBrenlowDlg::on_ok() {
  // The repetition is not compared again here: the button's state holds the result of the last
  // update_ok.
  if (!m_ok->isEnabled())
    return;
  // Comes before the fields are cleared, so after the message the user can correct what was typed.
  if (!password_fits_windows_1252()) {
    brenlow_texts::message(brenlow_texts::column_of(m_row), brenlow_texts::id::PasswordOutside1252);
    m_password->setFocus();
    return;
  }
  c_secret_text password;
  secret_input::take(*m_password, password);
  // From here the password is held only in the local copy, which is wiped as soon as it is stored
  // and before a message box can wait for the user.
  secret_input::clear(*m_password);
  secret_input::clear(*m_repetition);
  const brenlow::stored_first_password stored = brenlow::store_first_password(password.view(), m_language.c_str());
  password.clear();
  const brenlow_texts::column col = brenlow_texts::column_of(m_row);
  // The two writes are reported separately, so both messages can appear, one after the other; the
  // dialog ends in either case.
  if (!stored.password)
    brenlow_texts::message(col, brenlow_texts::id::PasswordFailed);
  if (!stored.language)
    brenlow_texts::message(col, brenlow_texts::id::LanguageFailed);
  end_dialog(zov::IdOk);
}

// Only the typed characters that Windows-1252 has can be stored: any other would become '?'
// and match every other such character. The UTF-8 copy is wiped.
bool CBrenlowDlg::password_fits_windows_1252() const {
  QByteArray utf8 = m_password->text().toUtf8();
  const bool fits = brenlow::fits_windows_1252(std::string_view(utf8.constData(), std::size_t(utf8.size())));
  // The check is finished by now, as its view points into these bytes. The array is not shared, so
  // data() gives the buffer itself and not a fresh copy.
  wipe_bytes(utf8.data(), std::size_t(utf8.size()));
  return fits;
}
