#include "platform/gui/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <cctype>

#include <unistd.h>

namespace zov::gui {

namespace {
constexpr char ActivateMessage[] = "activate\n";
constexpr int ConnectTimeoutMs = 1000;

std::string safe_name(const std::string& program) {
  std::string out;
  for (char c : program)
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  return out;
}
} // namespace

SingleInstanceGuard::SingleInstanceGuard(std::string program) : m_name(socket_name(program)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

std::string SingleInstanceGuard::socket_name(const std::string& program) {
  return "zov-" + safe_name(program) + "-" + std::to_string(::getuid());
}

bool SingleInstanceGuard::is_first() const { return m_server && m_server->isListening(); }

bool SingleInstanceGuard::activate_running(const std::string& program) { return ask_to_activate(socket_name(program)); }

bool SingleInstanceGuard::ask_to_activate(const std::string& name) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(name));
  if (!socket.waitForConnected(ConnectTimeoutMs))
    return false;
  socket.write(ActivateMessage);
  socket.waitForBytesWritten(ConnectTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstanceGuard::acquire() {
  if (is_first())
    return true;
  if (ask_to_activate(m_name))
    return false;
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  const QString name = QString::fromStdString(m_name);
  if (!server->listen(name)) {
    // Nobody answered, so the socket file is a remnant of an instance that died.
    QLocalServer::removeServer(name);
    if (!server->listen(name))
      return true; // cannot guard; run rather than refuse to start
  }
  connect(server.get(), &QLocalServer::newConnection, this, &SingleInstanceGuard::on_new_connection);
  m_server = std::move(server);
  return true;
}

void SingleInstanceGuard::on_new_connection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // Only the one known request is acted on, and only once per connection.
      if (!socket->canReadLine() && socket->bytesAvailable() < qint64(sizeof ActivateMessage))
        return; // wait for the rest of the line
      const QByteArray line = socket->readLine(sizeof ActivateMessage);
      if (line == ActivateMessage && m_on_activate)
        m_on_activate();
      socket->disconnectFromServer();
    });
  }
}

} // namespace zov::gui
