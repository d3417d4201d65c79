#include "common/controls/eight_bit_field.h"

#include "common/controls/field_refusal_tip.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>

namespace zov::controls {
namespace {

const char* const KeptProperty = "zov_kept_text";

// A UTF-16 unit has a Windows-1252 byte; each half of a surrogate pair has none.
bool fits_8bit(QChar unit) {
  return !unit.isSurrogate() && (unit == QLatin1Char('?') || zov::gui::to_cp1252(QString(unit)) != "?");
}

void state(QWidget& field, kept_text kept) { field.setProperty(KeptProperty, int(kept)); }

void tell_refused(QWidget& field, const QString& refused) {
  const std::string text = zov::fill_placeholders(zov::gui::text(RefusedTextId).toStdString(), {refused.toStdString()});
  show_refusal_tip(field, zov::gui::to_qstring(text));
}

QString without_unfit(const QString& text) {
  QString kept;
  for (const QChar unit : text)
    if (fits_8bit(unit))
      kept += unit;
  return kept;
}

// A line: an edit of the person's that brought in unfit characters is taken without them,
// the caret where it was in what remains.
void refuse_in_line(QLineEdit& field, const QString& edited) {
  const QString refused = unfit_for_8bit(edited);
  if (refused.isEmpty())
    return;
  const int caret = int(without_unfit(edited.left(field.cursorPosition())).size());
  field.setText(without_unfit(edited));
  field.setCursorPosition(caret);
  tell_refused(field, refused);
}

// A multi-line field: the unfit characters are taken out again in the edit step that brought
// them, so that one undo takes back the whole edit.
void refuse_in_text(QPlainTextEdit& field) {
  QTextDocument& document = *field.document();
  const QString text = document.toPlainText();
  const QString refused = unfit_for_8bit(text);
  if (refused.isEmpty())
    return;
  QTextCursor cursor(&document);
  cursor.joinPreviousEditBlock();
  for (int at = int(text.size()) - 1; at >= 0; --at) {
    if (fits_8bit(text[at]))
      continue;
    cursor.setPosition(at);
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  cursor.endEditBlock();
  tell_refused(field, refused);
}

} // namespace

QString unfit_for_8bit(const QString& text) {
  QString unfit;
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (fits_8bit(text[at]))
      continue;
    const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(at, length);
    if (!unfit.contains(character))
      unfit += character;
    at += length - 1;
  }
  return unfit;
}

void keep_8bit(QLineEdit& field) {
  state(field, kept_text::eight_bit);
  QObject::connect(&field, &QLineEdit::textEdited, &field, [&field](const QString& edited) { refuse_in_line(field, edited); });
}

void keep_8bit(QPlainTextEdit& field) {
  state(field, kept_text::eight_bit);
  QObject::connect(&field, &QPlainTextEdit::textChanged, &field, [&field] { refuse_in_text(field); });
}

void keep_as_typed(QWidget& field) { state(field, kept_text::as_typed); }

kept_text kept_text_of(const QWidget& field) {
  const QVariant kept = field.property(KeptProperty);
  return kept.isValid() ? kept_text(kept.toInt()) : kept_text::unstated;
}

} // namespace zov::controls
