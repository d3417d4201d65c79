#pragma once
// The ten server connections, one per server index, and the factory the core makes them
// with.
//
//   index  class                      ProgID                                 layout  mappings
//   0      CNoServerConnection        -                                      -       none
//   1      CCanServerConnection       "ZOV_CanServer.Application"            1       counted
//   2      CSocketServerConnection    "ZOV_SocketServer.Application"         2       counted
//   3      CSerialServerConnection    "ZOV_SerialServer.Application"         2       counted
//   4      CModemServerConnection     "ZOV_ModemServer.Application"          2       counted
//   5      CSerialKuvConnection       "ZOV_Serial_KUV.Application"           2       counted
//   6      CTrelmSerialConnection     "ZOV_Trelm_Serial.Application"         3       counted
//   7      CLoopBackConnection        "ZOV_LoopBack.Application"             3       none
//   8      CSerialBaseConnection      "ZOV_SerialBaseServer.Application"     3       none
//   9      CSerialToTcpIpConnection   "ZOV_SerialToTcpIpServer.Application"  2       counted
//
// A counted connection keeps one entry per (txId, rxId) with a count; the server hears of
// every AddMapping and of the RemoveMapping that takes an entry out, and the connection
// stops when its last entry goes. The list changes at once; the server calls wait for a
// server being started on the starter thread (with the worker started at once, so frames
// are taken as after a start). The no-server and loopback connections never start, so
// their PutFrame refuses every frame. The serial base server is in-process: every driver
// makes an object of its own.

#include "dispatcher/servers/c_server_connection.h"

#include <list>
#include <memory>
#include <vector>

namespace dispatcher::servers {

struct CServerMapping {
  std::string commtype;
  std::string destination;
  int32_t txId = 0;
  int32_t rxId = 0;
  int32_t count = 1;
};

class CCountedServerConnection : public CServerConnection {
public:
  CCountedServerConnection(int32_t index, const ConnectionTraits& traits, const ConnectionEnvironment& environment);

  void AddMapping(const std::string& destination, const std::string& commtype, int32_t txId, int32_t rxId) override;
  void RemoveMapping(int32_t txId, int32_t rxId) override;
  std::vector<CServerMapping> mappings();

protected:
  void SendFrame(const Frame& frame) override;
  void ReceiveLoop() override { RunStandardReceiveLoop(*m_traits.layout); }

private:
  std::list<CServerMapping>::iterator find(int32_t txId, int32_t rxId);
  // Whether a mapping operation's server calls go to the starter thread: while calls wait
  // there (their order is kept), or when the server would have to be started.
  bool must_defer(const std::unique_lock<std::mutex>& held);
  void add_on_server(const std::string& destination, const std::string& commtype, int32_t txId, int32_t rxId);
  void remove_on_server(int32_t txId, int32_t rxId);
  bool tell_server_removed(int32_t txId, int32_t rxId);

  std::list<CServerMapping> m_mappings; // under m_deferMutex
  CAutomationDriver m_mainDriver; // main thread only
};

class CNoServerConnection final : public CFrameQueueThread {
public:
  explicit CNoServerConnection(const ConnectionEnvironment& environment);
  bool CheckRegistration() override { return true; }
  ServerListRow ListRow() override { return {m_traits.textId, 0}; }
  void Stop() override {}
  void AddMapping(const std::string&, const std::string&, int32_t, int32_t) override {}
  void RemoveMapping(int32_t, int32_t) override {}

protected:
  void SendFrame(const Frame&) override {}
};

inline constexpr int LoopbackConnectPolls = 100;
inline constexpr std::chrono::milliseconds LoopbackConnectPoll{200};

class CLoopBackConnection final : public CFrameQueueThread {
public:
  explicit CLoopBackConnection(const ConnectionEnvironment& environment);
  ~CLoopBackConnection() override { Stop(); }
  // Nothing runs but the starter of a server being started: its calls end.
  void Stop() override { FinishDeferredCalls(); }
  void AddMapping(const std::string& destination, const std::string& commtype, int32_t txId, int32_t rxId) override;
  void RemoveMapping(int32_t, int32_t) override {}

protected:
  void SendFrame(const Frame&) override {}

private:
  // Attaches the running server anew at every call, or starts one when the driver holds none.
  bool ConnectLoopback();
  void add_on_server(const std::string& destination, const std::string& commtype, int32_t txId, int32_t rxId);

  CAutomationDriver m_mainDriver;
};

class CSerialBaseConnection final : public CServerConnection {
public:
  explicit CSerialBaseConnection(const ConnectionEnvironment& environment);
  ~CSerialBaseConnection() override;

  void AddMapping(const std::string& destination, const std::string& commtype, int32_t txId, int32_t rxId) override;
  void RemoveMapping(int32_t txId, int32_t rxId) override;

protected:
  // In process: every driver gets a new server object, no table, no wait.
  bool Connect(CAutomationDriver& driver) override;
  void SendFrame(const Frame& frame) override;
  void ReceiveLoop() override;

private:
  CAutomationDriver m_mainDriver;
};

// The traits of the connection of a server index 0..9.
const ConnectionTraits& connection_traits(int32_t index);

template <int32_t Index>
class CCountedConnectionAt final : public CCountedServerConnection {
public:
  explicit CCountedConnectionAt(const ConnectionEnvironment& environment)
      : CCountedServerConnection(Index, connection_traits(Index), environment) {}
  // The threads end before any part of the object goes (they call its virtual operations).
  ~CCountedConnectionAt() override { Stop(); }
};

using CCanServerConnection = CCountedConnectionAt<1>;
using CSocketServerConnection = CCountedConnectionAt<2>;
using CSerialServerConnection = CCountedConnectionAt<3>;
using CModemServerConnection = CCountedConnectionAt<4>;
using CSerialKuvConnection = CCountedConnectionAt<5>;
using CTrelmSerialConnection = CCountedConnectionAt<6>;
using CSerialToTcpIpConnection = CCountedConnectionAt<9>;

// Makes the connection of each index with the given services.
class CServerConnectionFactory final : public IConnectionFactory {
public:
  CServerConnectionFactory(IServerDirectory& directory, IStallClock& clock, IUserMessages& messages,
                           CLocalEvents& events, std::string clientName)
      : m_directory(directory), m_clock(clock), m_messages(messages), m_events(events),
        m_clientName(std::move(clientName)) {}

  std::unique_ptr<IServerConnection> make(int32_t index, IncomingSink& sink) override;

private:
  IServerDirectory& m_directory;
  IStallClock& m_clock;
  IUserMessages& m_messages;
  CLocalEvents& m_events;
  std::string m_clientName;
};

} // namespace dispatcher::servers
