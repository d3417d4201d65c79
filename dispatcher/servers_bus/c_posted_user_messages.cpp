#include "dispatcher/servers_bus/c_posted_user_messages.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <iostream>

namespace dispatcher::servers::bus {

void CPostedUserMessages::PostServerException(const ServerException& failure) {
  post(server_exception_text(failure, m_unknownError));
}

void CPostedUserMessages::PostMissingClientName() { post(m_missingClientName); }

void CPostedUserMessages::post(std::string text) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application)
    return;
  QMetaObject::invokeMethod(application, [text = std::move(text)] { std::cerr << text << std::endl; },
                            Qt::QueuedConnection);
}

} // namespace dispatcher::servers::bus
