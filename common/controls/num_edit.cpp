#include "common/controls/num_edit.h"

#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/text/plain_numbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

#include <utility>

using zov::controls::NumCheck;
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

} // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
  // Outside the field's own events it is the program that writes the text or selects.
  const auto written_by_program = [this] {
    if (m_handling == 0)
      m_refusing = false;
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
  m_refusing = false;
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
  if (corrects(*event))
    m_refusing = false;
  const QString before = text();
  const Caret caret_before = caret();
  const bool outer_edited = std::exchange(m_edited, false);
  ++m_handling;
  const bool handled = QLineEdit::event(event);
  if (std::exchange(m_edited, outer_edited))
    settle_edit(before, caret_before);
  --m_handling;
  return handled;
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
  const zov::controls::NumEditModel::EditOutcome outcome = m_model.settle_edit(to_utf8(before), to_utf8(text()));
  if (outcome.emptied) {
    take_back_whole(to_qstring(*outcome.restore));
    return;
  }
  report(outcome.check);
  if (outcome.with_points) {
    const int caret = cursorPosition(); // a comma and a point are one character each
    setText(to_qstring(*outcome.with_points));
    setCursorPosition(caret);
  }
  if (outcome.restore)
    refuse(to_qstring(*outcome.restore), caret_before);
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
