/*
 * Turns the ways of ending the popup into messages to its owner. With a parent, accept, reject,
 * closing and losing activation while unpinned leave the window open and post a PopupNotifyEvent,
 * after which the owner may call Hide. Without a parent it ends like a plain QDialog.
 */
#include "devicelib/ui/c_modeless_popup_dlg.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

namespace devicelib {

CModelessPopupDlg::CModelessPopupDlg(const QString& pinned_icon, const QString& unpinned_icon, QWidget* owner)
    : QDialog(owner), m_pinned_icon(QStringLiteral(":/pentrix_kuv2/") + pinned_icon + QStringLiteral(".svg")),
      m_unpinned_icon(QStringLiteral(":/pentrix_kuv2/") + unpinned_icon + QStringLiteral(".svg")) {
  setModal(false);
  set_icons();
}

int CModelessPopupDlg::Show(int pinned) {
  // Each call sets the flag anew, so Show() without an argument unpins.
  m_pinned = pinned;
  set_icons();
  show();
  raise();
  return 1;
}

int CModelessPopupDlg::Hide() {
  if (isVisible()) {
    // Called while the window is still visible, and skipped when it is hidden already.
    on_window_destroy();
    hide();
  }
  return 1;
}

void CModelessPopupDlg::toggle_pinned() {
  m_pinned = m_pinned ? 0 : 1;
  set_icons();
}

void CModelessPopupDlg::set_icons() { setWindowIcon(m_pinned ? m_pinned_icon : m_unpinned_icon); }

void CModelessPopupDlg::notify_owner(int code) {
  // The callers check for a parent first. Qt owns the posted event and deletes it after delivery.
  QCoreApplication::postEvent(parentWidget(), new PopupNotifyEvent(code));
}

void CModelessPopupDlg::accept() {
  if (!parentWidget())
    return QDialog::accept();
  notify_owner(PopupNotifyEvent::ok);
}

void CModelessPopupDlg::reject() {
  if (!parentWidget())
    return QDialog::reject();
  notify_owner(PopupNotifyEvent::cancel);
}

void CModelessPopupDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the keypad carries KeypadModifier, which must not count as a modifier here.
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  auto* button = qobject_cast<QAbstractButton*>(focusWidget());
  if (button && button->isEnabled() && isAncestorOf(button))
    button->click();
  else
    accept();
}

void CModelessPopupDlg::closeEvent(QCloseEvent* event) {
  if (!parentWidget()) {
    on_window_destroy();
    return QDialog::closeEvent(event);
  }
  // An ignored close event keeps the window open.
  event->ignore();
  notify_owner(PopupNotifyEvent::cancel);
}

void CModelessPopupDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !m_pinned && parentWidget())
    notify_owner(PopupNotifyEvent::cancel);
}

} // namespace devicelib
