#pragma once
// CModelessPopupDlg: the modeless dialog base of the library's popups. It shows a pinned or an
// unpinned icon, and with an owner it only tells the owner what the user did (OK, Cancel,
// closing, losing the focus while unpinned) by posting PopupNotifyEvent: closing the dialog
// is the owner's decision. Its buttons are plain buttons (not auto-default): Return presses the
// one that has the focus and is the window's OK anywhere else.

#include <QDialog>
#include <QEvent>
#include <QIcon>

namespace devicelib {

// What the popup posts to its owner: 1 for OK, 2 for Cancel.
class PopupNotifyEvent : public QEvent {
public:
  static constexpr QEvent::Type type = static_cast<QEvent::Type>(QEvent::User + 10);
  static constexpr int ok = 1;
  static constexpr int cancel = 2;
  explicit PopupNotifyEvent(int code) : QEvent(type), m_code(code) {}
  int code() const { return m_code; }

private:
  int m_code;
};

class CModelessPopupDlg : public QDialog {
  Q_OBJECT

public:
  // The icons are artwork names under the library's artwork.
  CModelessPopupDlg(const QString& pinned_icon, const QString& unpinned_icon, QWidget* owner);

  // Shows the window; pinned is kept as the pinned flag.
  int Show(int pinned = 0);
  // Hides the window (the object stays).
  int Hide();
  bool pinned() const { return m_pinned != 0; }
  // Toggles the pinned flag (the system menu's click on the icon).
  void toggle_pinned();

  void accept() override;
  void reject() override;

protected:
  // Return presses the button that has the focus; anywhere else it is the window's OK, which
  // with an owner only tells the owner. The popup's buttons are plain buttons, none a default
  // one that Return would press from elsewhere (a derived window makes its buttons so).
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The window is about to go away (hidden or closed): the place to store what it keeps.
  virtual void on_window_destroy() {}

private:
  void set_icons();
  void notify_owner(int code);

  QIcon m_pinned_icon;
  QIcon m_unpinned_icon;
  int m_pinned = 0;
};

} // namespace devicelib
