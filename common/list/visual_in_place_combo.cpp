/*
 * Runs one edit of a list cell in a combo box laid over the list's viewport. The end keys and the
 * closing drop-down part only hand the focus back to the list. The loss of focus then reports the
 * outcome once and schedules the box's deletion.
 */
#include "common/list/visual_in_place_combo.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

bool is_end_key(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
}

} // namespace

TVisualInPlaceCombo::TVisualInPlaceCombo(QAbstractItemView* list, EndEdit end, const QStringList& choices,
                                         int selection)
    : QComboBox(list->viewport()), m_list(list), m_end(std::move(end)), m_choices(choices), m_selection(selection) {
  setFont(list->font());
  addItems(m_choices);
  setCurrentIndex(m_selection >= 0 && m_selection < m_choices.size() ? m_selection : -1);
}

// Enter and Escape belong to the box: no dialog may take them as its default or cancel key.
bool TVisualInPlaceCombo::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && is_end_key(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QComboBox::event(event);
}

void TVisualInPlaceCombo::keyPressEvent(QKeyEvent* event) {
  if (!is_end_key(event)) {
    QComboBox::keyPressEvent(event);
    return;
  }
  if (event->key() == Qt::Key_Escape)
    m_cancelled = true;
  event->accept();
  return_focus_to_list();
}

void TVisualInPlaceCombo::hidePopup() {
  QComboBox::hidePopup();
  return_focus_to_list();
}

void TVisualInPlaceCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Opening the drop-down part also takes the focus; ending the edit then would leave no time to
  // choose.
  if (event->reason() != Qt::PopupFocusReason)
    end_edit();
}

void TVisualInPlaceCombo::return_focus_to_list() {
  if (m_list)
    m_list->setFocus(Qt::OtherFocusReason);
}

void TVisualInPlaceCombo::end_edit() {
  if (m_ended)
    return;
  // Set before the callback, so that a further loss of focus cannot report twice.
  m_ended = true;
  const QString text = currentText();
  if (m_list && m_end)
    m_end(m_cancelled ? nullptr : &text);
  // The box is still inside its own event handler here, so it cannot be deleted at once.
  deleteLater();
}
