#include "common/password/ui/secret_input.h"

#include "common/controls/eight_bit_field.h"
#include "common/password/c_secret_text.h"

#include <QByteArray>
#include <QLineEdit>

namespace secret_input {

QLineEdit* make_edit() {
  auto* edit = new QLineEdit;
  edit->setEchoMode(QLineEdit::Password); // also turns off undo, copy and drag
  edit->setMaxLength(int(c_secret_text::Capacity));
  zov::controls::keep_8bit(*edit); // the checksum is taken over the password's Windows-1252 bytes
  return edit;
}

void take(const QLineEdit& edit, c_secret_text& secret) {
  QByteArray utf8 = edit.text().toUtf8();
  secret.assign_utf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
  wipe_bytes(utf8.data(), std::size_t(utf8.size()));
}

void clear(QLineEdit& edit) { edit.clear(); }

} // namespace secret_input
