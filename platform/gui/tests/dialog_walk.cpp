#include "platform/gui/tests/dialog_walk.h"

#include "platform/core/ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace zov::gui::testing {

namespace {

// Closes a modal dialog that did not come through the modal runs, and names it.
class OutsideDialogs {
public:
  explicit OutsideDialogs(std::vector<OpenedDialog>& opened, const unsigned& command)
      : m_opened(opened), m_command(command) {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { close_outside(); });
    m_timer.start();
  }
  void answering(QDialog* dialog) { m_answering = dialog; }

private:
  void close_outside() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == m_answering)
      return;
    m_opened.push_back({m_command, 0, dialog->windowTitle().toStdString(), {}});
    dialog->reject();
  }

  std::vector<OpenedDialog>& m_opened;
  const unsigned& m_command;
  QPointer<QDialog> m_answering;
  QTimer m_timer;
};

bool takes_tab_focus(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) && widget.isEnabled() && widget.isVisible() && !widget.focusProxy();
}

std::string focus_name(const QWidget& widget) {
  return std::string(widget.metaObject()->className()) + " \"" + widget.accessibleName().toStdString() + "\"";
}

} // namespace

std::vector<OpenedDialog> open_every_dialog(CommandManager& manager, std::span<const unsigned> skipped,
                                            const DialogAnswer& answer, const std::function<void()>& settle) {
  std::vector<OpenedDialog> opened;
  unsigned command = 0;
  OutsideDialogs outside(opened, command);
  ModalScripts::answer_unscripted([&](QDialog& dialog) {
    const int id = ModalScripts::unscripted_runs().empty() ? 0 : ModalScripts::unscripted_runs().back();
    outside.answering(&dialog);
    opened.push_back({command, id, dialog.windowTitle().toStdString(), answer(dialog, id)});
    outside.answering(nullptr);
    return IdCancel;
  });
  manager.update_all();
  std::vector<unsigned> ids = manager.command_ids();
  std::ranges::sort(ids);
  for (unsigned id : ids) {
    const QAction* action = manager.action(id);
    if (std::ranges::find(skipped, id) != skipped.end() || !action || !shown_somewhere(*action))
      continue;
    manager.update_all();
    if (!manager.query(id).enabled())
      continue;
    command = id;
    manager.execute(id);
    process_pending();
    if (settle)
      settle();
  }
  ModalScripts::answer_unscripted({});
  return opened;
}

std::string unexpected_answers(const std::vector<OpenedDialog>& opened, std::span<const ExpectedAnswer> table,
                               std::vector<int>& seen) {
  std::string report;
  for (const OpenedDialog& dialog : opened) {
    if (dialog.dialog_id == 0 || dialog.dialog_id >= dialog_ids::MessageBox)
      continue;
    const std::string which = "\n  command " + std::to_string(dialog.command) + ", dialog " +
                              std::to_string(dialog.dialog_id) + " \"" + dialog.title + "\": " + dialog.answer;
    const auto found = std::ranges::find(table, dialog.dialog_id, &ExpectedAnswer::dialog_id);
    if (found == table.end())
      report += which + " (a dialog the table does not know)";
    else if (!dialog.answer.ends_with(found->answer))
      report += which + " (expected \"" + found->answer + "\")";
    seen.push_back(dialog.dialog_id);
  }
  return report;
}

QWidget* starting_focus(QDialog& dialog) {
  if (QWidget* focus = dialog.focusWidget())
    return focus;
  for (QWidget* widget = dialog.nextInFocusChain(); widget && widget != &dialog; widget = widget->nextInFocusChain())
    if (dialog.isAncestorOf(widget) && takes_tab_focus(*widget))
      return widget;
  return &dialog;
}

std::string press_return_at_once(QDialog& dialog) {
  QWidget* focus = starting_focus(dialog);
  const std::string where = focus_name(*focus) + ": ";
  QPointer<QDialog> alive(&dialog);
  QTest::keyClick(focus, Qt::Key_Return);
  if (!alive)
    return where + "closed";
  if (dialog.isVisible())
    return where + "open";
  const int result = dialog.result();
  return where + (result == IdOk ? "ok" : result == IdCancel ? "cancel" : "closed " + std::to_string(result));
}

} // namespace zov::gui::testing
