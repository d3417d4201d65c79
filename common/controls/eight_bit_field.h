#pragma once
// The rule of every text field whose value is kept as 8-bit bytes (Windows-1252: device texts,
// drawings, the settings store, checksums of passwords): a character those bytes cannot hold
// ("Ω", "€" can, "→" cannot) is refused as it is typed, pasted or dropped, and the field names
// it in a tip at the field (field_refusal_tip.h); the rest of what came in stands. So the
// field never shows a character that its store would turn into "?".
//
// Each text field of the suite states where its value is kept: keep_8bit for the fields
// above, keep_as_typed for one whose text is never made 8-bit bytes (a file path, a sample
// text that is not kept). The text-field walk (tests/text_fields.h) fails on a field that
// states neither.
//
// The tip's text is string RefusedTextId of the using program's table, "%s" the characters.

class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace zov::controls {

inline constexpr unsigned RefusedTextId = 63442;

/// The characters of text without a Windows-1252 byte, each once, in their order.
QString unfit_for_8bit(const QString& text);

void keep_8bit(QLineEdit& field);
void keep_8bit(QPlainTextEdit& field);
void keep_as_typed(QWidget& field);

enum class kept_text { unstated, eight_bit, as_typed };

/// What field stated by the calls above.
kept_text kept_text_of(const QWidget& field);

} // namespace zov::controls
