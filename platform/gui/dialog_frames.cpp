#include "platform/gui/dialog_frames.h"

#include "platform/core/ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_ui_port.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QWindow>

namespace zov::gui {

namespace {

// Keeps a dialog at the size it showed with, grown where its content needs more room later.
// An event filter of the dialog itself: it sees a layout request after the layout has taken it.
class FixedSize final : public QObject {
public:
  explicit FixedSize(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) { dialog.installEventFilter(this); }

  void fix() {
    QSize size = m_dialog.size();
    if (const QLayout* layout = m_dialog.layout())
      size = size.expandedTo(layout->totalMinimumSize());
    if (m_dialog.minimumSize() != size || m_dialog.maximumSize() != size)
      m_dialog.setFixedSize(size);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest)
      fix();
    return false;
  }

private:
  QDialog& m_dialog;
};

FixedSize* fixed_size_of(const QDialog& dialog) {
  for (QObject* child : dialog.children())
    if (auto* fixed = dynamic_cast<FixedSize*>(child))
      return fixed;
  return nullptr;
}

void keep_size_fixed(QDialog& dialog) {
  FixedSize* fixed = fixed_size_of(dialog);
  if (!fixed)
    fixed = new FixedSize(dialog);
  fixed->fix();
}

// Whether window owns candidate, directly or through the owners of its owners.
bool owned_by(const QWindow& candidate, const QWindow& window) {
  for (const QWindow* owner = candidate.transientParent(); owner; owner = owner->transientParent())
    if (owner == &window)
      return true;
  return false;
}

// The window a parentless modal dialog blocks: it goes with the dialog when the dialog is
// minimised and comes back with it. A dialog shown again under the box it owns (restored
// after a minimise took it along) is never made that box's own: a circle of owners hangs Qt's
// search for the windows a modal one blocks.
void own_by_blocked_window(QDialog& dialog) {
  QWindow* window = dialog.windowHandle();
  if (!dialog.isModal() || dialog.parentWidget() || !window || window->transientParent())
    return;
  QWidget* owner = dialog_parent();
  QWindow* owner_window = owner && owner != &dialog && owner->isVisible() ? owner->windowHandle() : nullptr;
  if (owner_window && !owned_by(*owner_window, *window))
    window->setTransientParent(owner_window);
}

// The OK button of a dialog that has greyed its Cancel and offers OK alone; else null.
QAbstractButton* ok_offered_alone(const QDialog& dialog) {
  auto* cancel = qobject_cast<QAbstractButton*>(find_control(&dialog, IdCancel));
  auto* ok = qobject_cast<QAbstractButton*>(find_control(&dialog, IdOk));
  const bool alone = cancel && !cancel->isEnabled() && ok && ok->isEnabled() && ok->isVisibleTo(&dialog);
  return alone ? ok : nullptr;
}

// The window manager's close box (a spontaneous close) of such a dialog presses its OK; the
// dialog then stays open only when OK keeps it so.
bool close_box_pressed_ok(QDialog& dialog, QEvent& close) {
  QAbstractButton* ok = close.spontaneous() && dialog.isVisible() ? ok_offered_alone(dialog) : nullptr;
  if (!ok)
    return false;
  close.ignore();
  ok->click();
  return true;
}

class DialogFrames final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Close) || !receiver->isWidgetType())
      return false;
    auto* dialog = qobject_cast<QDialog*>(receiver);
    if (!dialog || !dialog->isWindow())
      return false;
    if (type == QEvent::Close)
      return close_box_pressed_ok(*dialog, *event);
    if (!resizable_by_design(*dialog))
      keep_size_fixed(*dialog);
    own_by_blocked_window(*dialog);
    return false;
  }
};

} // namespace

bool resizable_by_design(const QDialog& dialog) {
  return dialog.isSizeGripEnabled() || dialog.inherits("QPrintPreviewDialog");
}

void resize_dialog(QDialog& dialog, QSize size) {
  if (fixed_size_of(dialog))
    dialog.setFixedSize(size);
  else
    dialog.resize(size);
}

void install_dialog_frames(QObject& application) { application.installEventFilter(new DialogFrames(&application)); }

} // namespace zov::gui
