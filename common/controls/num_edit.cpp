#include "common/controls/num_edit.h"

#include "platform/core/ui_port.h"
#include "platform/gui/field_tip.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/plain_numbers.h"
#include "platform/text/text_fill.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

#include <charconv>
#include <string>
#include <utility>

using zov::controls::NumCheck;
using zov::controls::Refusal;
using zov::gui::to_qstring;
using zov::gui::to_utf8;

namespace {

// A key that types into the field: a printable character or Backspace (not Enter, Escape
// or Tab, which belong to the dialog).
bool types_character(const QKeyEvent& event) {
  return event.key() == Qt::Key_Backspace || (!event.text().isEmpty() && event.text().at(0).isPrint());
}

// A key that puts a character into the text; Ctrl with a letter is a command (Ctrl+A).
bool inserts_character(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
    return false;
  return !event.text().isEmpty() && event.text().at(0).isPrint();
}

// A key pressed on the way to a character (Shift, AltGr, a dead accent), which corrects nothing.
bool leads_to_character(const QKeyEvent& event) {
  switch (event.key()) {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Meta:
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
  case Qt::Key_CapsLock:
  case Qt::Key_NumLock:
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
  case Qt::Key_Mode_switch:
  case Qt::Key_Multi_key:
  case 0:
  case Qt::Key_unknown:
    return true;
  default:
    return event.key() >= Qt::Key_Dead_Grave && event.key() <= Qt::Key_Dead_Longsolidusoverlay;
  }
}

bool is_return(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// A limit as the field would show it: the fewest decimals (six at most) that read back as it.
std::string limit_text(float limit) {
  std::string shown;
  for (int decimals = 0; decimals <= 6; ++decimals) {
    shown = zov::fixed(double(limit), decimals);
    double read = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), read);
    if (float(read) == limit)
      break;
  }
  return shown;
}

// At most this many refused characters are named in the tip (a paste may bring any number).
constexpr qsizetype NamedCharacters = 12;

QString table_text(unsigned id, std::initializer_list<std::string_view> values = {}) {
  return to_qstring(zov::fill_placeholders(to_utf8(zov::gui::text(id)), values));
}

} // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
  // Outside the field's own events it is the program that writes the text or selects.
  const auto written_by_program = [this] {
    if (m_handling == 0)
      end_refusal();
  };
  connect(this, &QLineEdit::textChanged, this, written_by_program);
  connect(this, &QLineEdit::selectionChanged, this, written_by_program);
}

CNumEdit::~CNumEdit() = default;

void CNumEdit::GetLimits(float& minimum, float& maximum) const {
  minimum = m_model.minimum();
  maximum = m_model.maximum();
}

int CNumEdit::report(NumCheck result) const {
  const std::string_view message = zov::controls::NumEditModel::message(result);
  if (m_model.show_errors() && !message.empty())
    zov::message_box(message, "", zov::mb::Ok | zov::mb::IconError);
  return int(result);
}

int CNumEdit::CheckText(const QString& text) { return report(m_model.check(to_utf8(text))); }

int CNumEdit::CheckWindowText() { return CheckText(text()); }

int CNumEdit::SetNumber(float value) {
  const std::optional<std::string> shown = m_model.text_of(value);
  if (!shown)
    return 0;
  end_refusal();
  setText(to_qstring(*shown));
  return 1;
}

float CNumEdit::GetNumber() {
  if (CheckWindowText() != int(NumCheck::Valid))
    return m_model.minimum();
  return m_model.number_of(to_utf8(text()));
}

std::optional<double> CNumEdit::TypedNumber() const {
  const std::string typed = zov::controls::NumEditModel::with_decimal_points(to_utf8(text().trimmed()));
  const NumCheck check = m_model.check(typed);
  double number = 0.0;
  if ((check != NumCheck::Valid && check != NumCheck::OutOfRange) || !zov::whole_double(typed, number))
    return std::nullopt;
  return number;
}

QString CNumEdit::MakeFormat(float value) { return to_qstring(m_model.make_format(value)); }

int CNumEdit::StepBy(int count) { return SetNumber(m_model.stepped(GetNumber(), count)); }

// Every edit by the user arrives in an event (key, input method, drop, mouse, context menu);
// it is judged once that event is handled, so the line edit has finished its own change.
bool CNumEdit::event(QEvent* event) {
  if (holds_back(*event)) {
    event->accept();
    QApplication::beep();
    return true;
  }
  if (corrects(*event))
    end_refusal();
  const QString before = text();
  const Caret caret_before = caret();
  const bool outer_edited = std::exchange(m_edited, false);
  const QString outer_key_text = std::exchange(
      m_key_text, event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event)->text() : QString());
  ++m_handling;
  const bool handled = QLineEdit::event(event);
  if (std::exchange(m_edited, outer_edited))
    settle_edit(before, caret_before);
  --m_handling;
  m_key_text = outer_key_text;
  return handled;
}

// Return and Enter while a slip stands: the dialog's default button would take the number
// before the slip, which the user did not mean either.
bool CNumEdit::holds_back(const QEvent& event) const {
  return m_refusing && event.type() == QEvent::KeyPress && is_return(static_cast<const QKeyEvent&>(event));
}

void CNumEdit::end_refusal() {
  m_refusing = false;
  take_away_tip();
}

// What ends the refusal of further edits: the user moves the caret, deletes, presses the mouse
// in the field or leaves it. A paste by its key is an edit like a typed character.
bool CNumEdit::corrects(const QEvent& event) {
  switch (event.type()) {
  case QEvent::KeyPress: {
    const auto& key = static_cast<const QKeyEvent&>(event);
    return !inserts_character(key) && !leads_to_character(key) && !key.matches(QKeySequence::Paste);
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::FocusOut:
    return true;
  default:
    return false;
  }
}

CNumEdit::Caret CNumEdit::caret() const {
  return Caret{cursorPosition(), selectionStart(), int(selectedText().size())};
}

void CNumEdit::put_caret(const Caret& caret) {
  if (caret.selection_start < 0 || caret.selection_length == 0) {
    setCursorPosition(caret.position);
    return;
  }
  // The caret stays at the end of the selection it stood at.
  if (caret.position == caret.selection_start)
    setSelection(caret.selection_start + caret.selection_length, -caret.selection_length);
  else
    setSelection(caret.selection_start, caret.selection_length);
}

void CNumEdit::settle_edit(const QString& before, const Caret& caret_before) {
  if (m_refusing) {
    refuse(before, caret_before);
    return;
  }
  const QString after = text();
  const zov::controls::NumEditModel::EditOutcome outcome = m_model.settle_edit(to_utf8(before), to_utf8(after));
  if (outcome.emptied) {
    take_back_whole(to_qstring(*outcome.restore));
    take_away_tip();
    return;
  }
  report(outcome.check);
  if (outcome.with_points) {
    const int caret = cursorPosition(); // a comma and a point are one character each
    setText(to_qstring(*outcome.with_points));
    setCursorPosition(caret);
  }
  if (outcome.restore)
    refuse_edit(to_qstring(*outcome.restore), after, caret_before);
  else
    take_away_tip();
}

// A doubled decimal sign costs its key alone; any other slip refuses what follows it too.
void CNumEdit::refuse_edit(const QString& before, const QString& after, const Caret& caret_before) {
  const Refusal why = m_model.refusal_of(to_utf8(before), to_utf8(after));
  show_tip(refusal_text(before, after, why));
  if (why != Refusal::DoubledDecimalSign) {
    refuse(before, caret_before);
    return;
  }
  setText(before);
  put_caret(caret_before);
  signal_refusal();
}

QString CNumEdit::refusal_text(const QString& before, const QString& after, Refusal why) const {
  QString refused = to_qstring(std::string(zov::controls::NumEditModel::inserted(to_utf8(before), to_utf8(after))));
  // The key as typed: a comma key puts the point into the text.
  if (!m_key_text.isEmpty() && refused == to_qstring(zov::controls::NumEditModel::with_decimal_points(to_utf8(m_key_text))))
    refused = m_key_text;
  if (refused.size() > NamedCharacters)
    refused = refused.left(NamedCharacters) + QChar(0x2026);
  QString shown = refused.isEmpty() ? table_text(refused_change_text)
                                    : table_text(refused_characters_text, {to_utf8(refused)});
  shown += QLatin1Char(' ') + reason_text(why);
  if (why != Refusal::DoubledDecimalSign)
    shown += QLatin1Char('\n') + table_text(correct_first_text);
  return shown;
}

QString CNumEdit::reason_text(Refusal why) const {
  switch (why) {
  case Refusal::DoubledDecimalSign: return table_text(doubled_decimal_sign_text);
  case Refusal::WholeNumbersOnly: return table_text(whole_numbers_only_text);
  case Refusal::TooManyDecimals:
    return table_text(most_decimals_text, {std::to_string(m_model.decimal_limit().value_or(0))});
  case Refusal::OutOfRange:
    return table_text(number_range_text, {limit_text(m_model.minimum()), limit_text(m_model.maximum())});
  case Refusal::NotANumber: break;
  }
  return table_text(m_model.decimal_limit() == 0u ? whole_numbers_only_text : a_number_only_text);
}

void CNumEdit::show_tip(const QString& shown) {
  if (!m_tip)
    m_tip = new FieldTip(*this);
  m_tip->show_text(shown);
}

void CNumEdit::take_away_tip() {
  if (m_tip)
    m_tip->take_away();
}

// The number an edit deleted whole comes back selected, so that the next key replaces it; no
// slip, so nothing is refused from here on.
void CNumEdit::take_back_whole(const QString& before) {
  setText(before);
  selectAll();
}

void CNumEdit::refuse(const QString& before, const Caret& caret_before) {
  setText(before);
  put_caret(caret_before);
  m_refusing = true;
  signal_refusal();
  m_dropping_repeats = true;
  drop_waiting_characters();
}

void CNumEdit::signal_refusal() {
  QApplication::beep();
  emit refused();
}

// Characters queued before this point arrive before the posted call that ends the dropping.
void CNumEdit::drop_waiting_characters() {
  if (std::exchange(m_dropping_waiting, true))
    return;
  QMetaObject::invokeMethod(this, [this] { m_dropping_waiting = false; }, Qt::QueuedConnection);
}

bool CNumEdit::drops(const QKeyEvent& event) const {
  if (!types_character(event))
    return false;
  return event.text() == QLatin1String(" ") || m_dropping_waiting || (event.isAutoRepeat() && m_dropping_repeats);
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
  if (drops(*event)) {
    event->accept();
    return;
  }
  if (!event->isAutoRepeat())
    m_dropping_repeats = false;
  if (m_refusing && inserts_character(*event)) {
    event->accept();
    signal_refusal();
    return;
  }
  if (!event->text().contains(QLatin1Char(','))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A comma key types the point, as one step the user can undo.
  QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                  event->nativeModifiers(), to_qstring(zov::controls::NumEditModel::with_decimal_points(to_utf8(event->text()))),
                  event->isAutoRepeat(), event->count());
  QLineEdit::keyPressEvent(&point);
  event->setAccepted(point.isAccepted());
}

void CNumEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  selectAll();
}

void CNumEdit::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat())
    m_dropping_repeats = false;
  QLineEdit::keyReleaseEvent(event);
}
