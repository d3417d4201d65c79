/*
 * Turns connection failures into formatted texts and queues them for the application object's
 * thread. Formatting happens on the posting thread, while the display and the kept texts are
 * touched later, from the event loop, and so need no lock.
 */
#include "dispatcher/servers_bus/c_posted_user_messages.h"

#include "dispatcher/servers/server_text_ids.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <iostream>

namespace dispatcher::servers::bus {

CPostedUserMessages::CPostedUserMessages(TextFormat format)
    : m_format(std::move(format)), m_shown(std::make_shared<Shown>()) {}

void CPostedUserMessages::PostServerException(const ServerException& failure) {
  post(server_exception_text(failure, m_format(text::ServerUnknownError, {})));
}

void CPostedUserMessages::PostMissingClientName() { post(m_format(text::ServerMissingClientName, {})); }

void CPostedUserMessages::PostServerProblem(ServerProblem problem, const std::string& progId,
                                            const std::string& detail) {
  switch (problem) {
  case ServerProblem::LoginRefused: post(m_format(text::ServerLoginRefused, {progId})); return;
  case ServerProblem::ConnectionLost: post(m_format(text::ServerConnectionLost, {progId, detail})); return;
  case ServerProblem::ReceiveEnded:
    // An empty detail is replaced by the unknown-error text, so the message still names a cause.
    post(m_format(text::ServerReceiveEnded,
                  {progId, detail.empty() ? m_format(text::ServerUnknownError, {}) : detail}));
    return;
  }
}

void CPostedUserMessages::set_display(Display display) {
  m_shown->display = std::move(display);
  // The exchange empties the kept list before the first text is shown, so each kept text is handed
  // over once.
  for (const std::string& text : std::exchange(m_shown->kept, {}))
    m_shown->display(text);
}

void CPostedUserMessages::post(std::string text) {
  QCoreApplication* application = QCoreApplication::instance();
  // Without an application object there is no thread to post to, and the text is dropped.
  if (!application)
    return;
  // The queued call holds only a weak reference, so it does not prolong the state's life.
  std::weak_ptr<Shown> shown = m_shown;
  QMetaObject::invokeMethod(
      application,
      [shown, text = std::move(text)] {
        if (const auto alive = shown.lock())
          alive->show(text);
      },
      Qt::QueuedConnection);
}

void CPostedUserMessages::Shown::show(const std::string& text) {
  std::cerr << text << std::endl;
  if (display)
    display(text);
  else
    kept.push_back(text);
}

} // namespace dispatcher::servers::bus
