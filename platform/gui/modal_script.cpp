/*
 * Runs dialogs through one function that first looks for a scripted answer in state shared by the
 * whole process. Actions wait in one queue per dialog id, and each is used once. Without any
 * answer or refusal the dialog runs for the user.
 */
#include "platform/gui/modal_script.h"

#include "platform/core/ui_port.h"
#include "platform/gui/window_title.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <map>

namespace zov::gui {

namespace {

struct ScriptState {
  std::map<int, std::deque<ModalScripts::Action>> actions;
  bool refuse = false;
  std::vector<int> unscripted;
  ModalScripts::Action unscripted_answer;
};

ScriptState& scripts() {
  static ScriptState s;
  return s;
}

std::optional<ModalScripts::Action> take_action(int dialog_id) {
  auto it = scripts().actions.find(dialog_id);
  if (it == scripts().actions.end() || it->second.empty())
    return std::nullopt;
  ModalScripts::Action action = std::move(it->second.front());
  it->second.pop_front();
  return action;
}

} // namespace

void ModalScripts::expect(int dialog_id, Action action) { scripts().actions[dialog_id].push_back(std::move(action)); }

bool ModalScripts::pending(int dialog_id) {
  auto it = scripts().actions.find(dialog_id);
  return it != scripts().actions.end() && !it->second.empty();
}

void ModalScripts::reset() { scripts() = ScriptState(); }

void ModalScripts::refuse_unscripted(bool on) { scripts().refuse = on; }

const std::vector<int>& ModalScripts::unscripted_runs() { return scripts().unscripted; }

void ModalScripts::answer_unscripted(Action action) { scripts().unscripted_answer = std::move(action); }

int run_modal(QDialog& dialog, int dialog_id) {
  std::optional<ModalScripts::Action> action = take_action(dialog_id);
  // A queued action comes first, then the general answer, then refusal. The general answer is
  // copied, so it stays for later runs.
  if (!action && scripts().unscripted_answer) {
    scripts().unscripted.push_back(dialog_id);
    action = scripts().unscripted_answer;
  }
  if (!action && scripts().refuse) {
    scripts().unscripted.push_back(dialog_id);
    // A refused dialog is never shown.
    return IdCancel;
  }
  keep_title_whole(dialog);
  if (action) {
    QPointer<QDialog> guard(&dialog);
    // The zero timer fires once exec() has started its event loop. The action may close or destroy
    // the dialog itself, so done() is called only if it still exists and is visible.
    QTimer::singleShot(0, &dialog, [guard, act = std::move(*action)] {
      const int result = act(*guard);
      if (guard && guard->isVisible())
        guard->done(result);
    });
  }
  return dialog.exec();
}

} // namespace zov::gui
