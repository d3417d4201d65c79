#pragma once
// A dialog addressed by its template number, with controls by id: the stand-in for the
// system's dialog class. Subclasses build their controls in the constructor (giving each its
// id with add_control) and fill them in on_init_dialog. Results are DialogResult values.

#include "platform/core/ui_port.h"

#include <QDialog>

#include <string>
#include <string_view>

namespace zov::gui {

class Dialog : public QDialog {
  Q_OBJECT

public:
  explicit Dialog(int dialog_id, QWidget* parent = nullptr);

  int dialog_id() const { return m_dialog_id; }

  /// Runs the dialog modally (scriptable, see ModalScripts); answers the result of end_dialog.
  int do_modal();
  /// Shows the dialog without a modal loop; destroy_window hides it again.
  void show_modeless();
  void destroy_window();
  /// Ends a modal run with result (IdOk, IdCancel ...).
  void end_dialog(int result);

  /// Gives control the id (and makes it a child of this dialog when it has no parent).
  QWidget* add_control(int id, QWidget* control);
  /// The control with id, or null.
  QWidget* item(int id) const;
  template <class T>
  T* item_as(int id) const {
    return qobject_cast<T*>(item(id));
  }

  /// Text of a label, edit field, button, group box or combo box, as UTF-8.
  void set_item_text(int id, std::string_view text);
  std::string item_text(int id) const;
  void enable_item(int id, bool enabled);
  void check_item(int id, bool checked);
  bool is_item_checked(int id) const;

  /// Enter and the OK button call on_ok; Escape, Cancel and the close button on_cancel.
  void accept() override { on_ok(); }
  void reject() override { on_cancel(); }

protected:
  /// Enter that no control took presses the OK button (nothing while it is disabled), or calls
  /// on_ok when the dialog shows none; Escape calls on_cancel. Qt's own choice of a default
  /// button plays no part, so Enter never presses Cancel or another button by chance.
  void keyPressEvent(QKeyEvent* event) override;
  /// Called once before the dialog is first shown.
  virtual void on_init_dialog() {}
  /// The OK button or Enter: ends with IdOk by default.
  virtual void on_ok() { end_dialog(IdOk); }
  /// The Cancel button, Escape or the close button: ends with IdCancel by default.
  virtual void on_cancel() { end_dialog(IdCancel); }

private:
  void init_once();

  int m_dialog_id;
  bool m_initialised = false;
};

} // namespace zov::gui
