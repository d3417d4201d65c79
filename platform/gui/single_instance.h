#pragma once
// One running instance per user, program and scope: the first instance listens on a local
// socket named after the program, its scope and the user; a later start finds it there, asks
// it to come to the front and is told to end. A program's scope is where the person sees it
// (display_scope: the display and the login session), so a start hands over only to an
// instance on the same screen and otherwise runs; the dispatcher's is its session bus
// (session_bus_scope), where its clients find it. The socket lives in a folder only its user
// may enter (socket_folder), and a peer of another user is never trusted on either end, so
// another user can neither take a program's place nor be asked to come to the front.

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QSocketNotifier;

namespace zov::gui {

/// What a later start sends over the socket, read as its bytes come: only the one known request
/// counts, and no more than its length is ever read.
class ActivationRequest {
public:
  static constexpr std::string_view Message = "activate\n";

  /// How many bytes the next read may take.
  std::size_t room() const { return Message.size() - m_received.size(); }
  /// Takes the bytes of one read (none: the peer ended or the read failed); true when the
  /// reading is over: the peer ended, a line ended or the request's length was read.
  bool take(std::string_view bytes);
  /// Whether what was read is the request.
  bool asks_to_activate() const { return m_received == Message; }

private:
  std::string m_received;
};

class SingleInstanceGuard : public QObject {
  Q_OBJECT

public:
  /// program: the program's name ("Halvane"). The socket name is built from it and the user,
  /// the same in every run.
  explicit SingleInstanceGuard(std::string program);
  ~SingleInstanceGuard() override;

  /// Becomes the first instance and answers true; or, when another instance of the program
  /// runs, asks it to come to the front and answers false. A socket left behind by an
  /// instance that ended without cleaning up is replaced.
  bool acquire();
  bool is_first() const;

  /// Called in the first instance when a later start asks it to come to the front.
  void set_activation_handler(std::function<void()> handler) { m_on_activate = std::move(handler); }

  /// The socket name for program and the current user.
  static std::string socket_name(const std::string& program);

  /// The folder a first instance listens in: the user's runtime folder (XDG_RUNTIME_DIR) when
  /// it is the user's own and closed to others, else "zov-<uid>" in the temporary folder
  /// (TMPDIR, else /tmp), made for the user alone; so programs started with another TMPDIR and
  /// no runtime folder (tests, each in a folder of its own) never meet. Where another user holds
  /// that place, "sockets-<host>" in the user's cache folder (zov::cache_folder), which a later
  /// start asks as well, so that user can neither take the place nor switch the guard off by
  /// letting it go again. Empty when none of them is the user's own: the program then runs
  /// unguarded.
  static std::string socket_folder();

  /// The program name of an instance that is one per scope (empty: one per user).
  static std::string scoped_program(const std::string& program, const std::string& scope);

  /// Where the person sees this process's windows: the X display or the Wayland display (in
  /// its runtime folder) and the login session, as the environment names them; empty when
  /// none is named.
  static std::string display_scope();
  /// The session bus of this process (DBUS_SESSION_BUS_ADDRESS); empty without one.
  static std::string session_bus_scope();

  /// Asks the running instance of program in scope, if there is one, to come to the front;
  /// answers whether one took the request.
  static bool activate_running(const std::string& program, const std::string& scope);

private:
  static bool ask_to_activate(const std::string& name);
  void on_new_connection();

  std::string m_name;
  int m_fd = -1;      // the listening socket of the first instance
  std::string m_path; // and its path
  std::unique_ptr<QSocketNotifier> m_listener;
  std::function<void()> m_on_activate;
};

} // namespace zov::gui
