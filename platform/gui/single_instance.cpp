#include "platform/gui/single_instance.h"

#include "platform/text/paths.h"

#include <QDir>
#include <QSocketNotifier>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace zov::gui {

// The socket is a plain local socket: the network library Qt's local sockets come with costs
// every start the time to load it and the libraries it needs.
namespace {
constexpr int ConnectTimeoutMs = 1000;
constexpr int Backlog = 8;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A short name for a scope, the same in every process and build (FNV-1a, 64 bits); empty for
// an empty scope.
std::string scope_name(const std::string& scope) {
  if (scope.empty())
    return {};
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : scope) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

std::string safe_name(const std::string& program) {
  std::string out;
  for (char c : program)
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  return out;
}

// A folder only this user may enter: its own, not a link, no rights for others (tightened when
// asked to).
bool is_private_folder(const std::string& path, bool tighten) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
    return false;
  if ((info.st_mode & 077) == 0)
    return true;
  return tighten && ::chmod(path.c_str(), 0700) == 0;
}

std::string host_name() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return safe_name(name);
}

// The folder of the sockets in the user's cache folder (a place no other user can take),
// made when asked to; empty when it is not the user's own and private.
std::string cached_socket_folder(bool make) {
  const std::string folder = zov::cache_folder() + "/sockets-" + host_name();
  std::error_code ignored; // a folder that cannot be made is not private below
  if (make)
    std::filesystem::create_directories(folder, ignored);
  return is_private_folder(folder, make) ? folder : std::string();
}

// The user's runtime folder when it is the user's own and closed to others.
std::string private_runtime_folder() {
  const std::string runtime = environment("XDG_RUNTIME_DIR");
  return !runtime.empty() && runtime.front() == '/' && is_private_folder(runtime, false) ? runtime : std::string();
}

// Where a running instance may listen: where this start would, and, without a runtime folder,
// the user's cache folder when it was made: an instance listened there while another user
// held the place in the temporary folder, and is still found there after that user let go.
std::vector<std::string> socket_folders() {
  std::vector<std::string> folders;
  if (std::string runtime = private_runtime_folder(); !runtime.empty()) {
    folders.push_back(std::move(runtime));
    return folders;
  }
  for (std::string folder : {SingleInstanceGuard::socket_folder(), cached_socket_folder(false)})
    if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  return folders;
}

// The socket's address in folder; none when the path is too long for a socket address or there
// is no folder for it.
std::optional<sockaddr_un> address_of(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (folder.empty() || path.size() >= sizeof address.sun_path)
    return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

int local_socket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// Only a peer of this user counts, on either end, wherever the socket lies.
bool peer_is_this_user(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

bool bind_and_listen(int fd, const sockaddr_un& address) {
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return false;
  ::chmod(address.sun_path, S_IRUSR | S_IWUSR); // the user's own instances only
  return ::listen(fd, Backlog) == 0;
}

} // namespace

bool ActivationRequest::take(std::string_view bytes) {
  if (bytes.empty())
    return true;
  m_received.append(bytes.substr(0, room()));
  return room() == 0 || m_received.back() == '\n';
}

SingleInstanceGuard::SingleInstanceGuard(std::string program) : m_name(socket_name(program)) {}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (!is_first())
    return;
  m_listener.reset();
  ::close(m_fd);
  ::unlink(m_path.c_str());
}

std::string SingleInstanceGuard::socket_name(const std::string& program) {
  return "zov-" + safe_name(program) + "-" + std::to_string(::getuid());
}

std::string SingleInstanceGuard::socket_folder() {
  if (std::string runtime = private_runtime_folder(); !runtime.empty())
    return runtime;
  const std::string own = QDir::tempPath().toStdString() + "/zov-" + std::to_string(::getuid());
  ::mkdir(own.c_str(), 0700);
  return is_private_folder(own, true) ? own : cached_socket_folder(true);
}

std::string SingleInstanceGuard::scoped_program(const std::string& program, const std::string& scope) {
  return scope.empty() ? program : program + "-" + scope;
}

bool SingleInstanceGuard::is_first() const { return m_fd >= 0; }

std::string SingleInstanceGuard::display_scope() {
  const std::string wayland = environment("WAYLAND_DISPLAY");
  const std::string x11 = environment("DISPLAY");
  const std::string session = environment("XDG_SESSION_ID");
  if (wayland.empty() && x11.empty() && session.empty())
    return {};
  // A Wayland display's name is a socket in the user's runtime folder: the folder is part of it.
  const std::string runtime = wayland.empty() ? std::string() : environment("XDG_RUNTIME_DIR");
  return scope_name("wayland=" + runtime + "/" + wayland + "\nx11=" + x11 + "\nsession=" + session);
}

std::string SingleInstanceGuard::session_bus_scope() { return scope_name(environment("DBUS_SESSION_BUS_ADDRESS")); }

bool SingleInstanceGuard::activate_running(const std::string& program, const std::string& scope) {
  return ask_to_activate(socket_name(scoped_program(program, scope)));
}

namespace {

// Whether an instance of this user listens at address; it is asked to come to the front.
bool ask_at(const sockaddr_un& address) {
  const int fd = local_socket();
  if (fd < 0)
    return false;
  const timeval limit{ConnectTimeoutMs / 1000, (ConnectTimeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && peer_is_this_user(fd);
  if (connected)
    (void)::send(fd, ActivationRequest::Message.data(), ActivationRequest::Message.size(), MSG_NOSIGNAL);
  ::close(fd);
  return connected;
}

} // namespace

bool SingleInstanceGuard::ask_to_activate(const std::string& name) {
  for (const std::string& folder : socket_folders())
    if (const auto address = address_of(folder, name); address && ask_at(*address))
      return true;
  return false;
}

bool SingleInstanceGuard::acquire() {
  if (is_first())
    return true;
  if (ask_to_activate(m_name))
    return false;
  const auto address = address_of(socket_folder(), m_name);
  const int fd = address ? local_socket() : -1;
  if (fd < 0)
    return true; // cannot guard; run rather than refuse to start
  if (!bind_and_listen(fd, *address)) {
    // Nobody of this user answered, so the socket file is a remnant of an instance that died
    // (or another user's, who cannot be trusted).
    ::unlink(address->sun_path);
    if (!bind_and_listen(fd, *address)) {
      ::close(fd);
      return true;
    }
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  m_fd = fd;
  m_path = address->sun_path;
  m_listener = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(m_listener.get(), &QSocketNotifier::activated, this, &SingleInstanceGuard::on_new_connection);
  return true;
}

void SingleInstanceGuard::on_new_connection() {
  while (true) {
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
      return;
    if (!peer_is_this_user(fd)) {
      ::close(fd);
      continue;
    }
    auto* reader = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    auto request = std::make_shared<ActivationRequest>();
    connect(reader, &QSocketNotifier::activated, this, [this, reader, fd, request] {
      // Only the one known request is acted on, and only once per connection.
      char buffer[ActivationRequest::Message.size()];
      const ssize_t got = ::recv(fd, buffer, request->room(), 0);
      if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
      if (!request->take(std::string_view(buffer, got > 0 ? std::size_t(got) : 0)))
        return; // wait for the rest of the line
      reader->setEnabled(false);
      reader->deleteLater();
      ::close(fd);
      if (request->asks_to_activate() && m_on_activate)
        m_on_activate();
    });
  }
}

} // namespace zov::gui
