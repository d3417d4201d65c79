/*
 * Runs the hooks when the event dispatcher is about to block, and uses a zero timer to come back
 * for another round while a hook wants more.
 */
#include "platform/gui/idle_processor.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

namespace zov::gui {

IdleProcessor::IdleProcessor() {
  m_more.setSingleShot(true);
  m_more.setInterval(0);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleProcessor::about_to_block);
}

IdleProcessor::~IdleProcessor() = default;

int IdleProcessor::add_hook(Hook hook) {
  const int handle = m_next_handle++;
  m_hooks.emplace(handle, std::move(hook));
  return handle;
}

void IdleProcessor::remove_hook(int handle) { m_hooks.erase(handle); }

bool IdleProcessor::run_round() {
  if (m_running)
    return false;
  m_running = true;
  bool more = false;
  // Copied: a hook may add or remove hooks.
  const std::map<int, Hook> hooks = m_hooks;
  // A hook removed earlier in this round is skipped; one added during it waits for the next round.
  for (const auto& [handle, hook] : hooks)
    if (m_hooks.count(handle) && hook(m_idle_count))
      more = true;
  m_running = false;
  return more;
}

void IdleProcessor::about_to_block() {
  if (m_running || m_hooks.empty())
    return;
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return;
  if (run_round()) {
    ++m_idle_count;
    // The due timer keeps the loop from sleeping, so aboutToBlock comes again. A hook that answers
    // true twice, then false, sees counts 0, 1 and 2.
    m_more.start();
  } else {
    m_idle_count = 0;
  }
}

} // namespace zov::gui
