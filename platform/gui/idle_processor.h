#pragma once
// Idle processing: hooks run when the event loop has handled what arrived and is about to
// wait. A hook answers true when it wants another idle round; rounds then follow at once
// with a growing idle count until every hook answers false, and the loop waits for the next
// event (so nothing spins while no hook asks for work). The count starts at 0 after each wait.
// No hook runs while a modal dialog or a popup menu is open, nor inside another hook.

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>

namespace zov::gui {

class IdleProcessor : public QObject {
  Q_OBJECT

public:
  using Hook = std::function<bool(int idle_count)>;

  IdleProcessor();
  ~IdleProcessor() override;

  /// Adds hook; answers a handle for remove_hook. Hooks run in the order they were added.
  int add_hook(Hook hook);
  void remove_hook(int handle);

  /// One idle round now (what the event loop does before it waits); answers whether a hook
  /// wants more.
  bool run_round();

private:
  void about_to_block();

  std::map<int, Hook> m_hooks;
  int m_next_handle = 1;
  int m_idle_count = 0;
  bool m_running = false;
  QTimer m_more; // wakes the loop for the next round while hooks want more
};

} // namespace zov::gui
