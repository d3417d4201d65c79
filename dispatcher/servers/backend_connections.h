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
// stops when its last entry goes. The list changes at once and frames are taken while it
// holds entries; the server calls run in order on the starter thread (the worker sends a
// frame only after the calls queued before it). A lost server is started again (through the
// bus's activation) at the next AddMapping: the starter logs in at it and tells it every
// entry of the list (each as often as it was counted), then the worker sends what it kept;
// a RemoveMapping meanwhile only changes the list. The no-server and loopback connections
// never start, so their PutFrame refuses every frame. The serial base server is in-process:
// every driver makes an object of its own, and its calls run on the caller's thread.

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
  SendOutcome SendFrame(const Frame& frame) override;
  void ReceiveLoop() override { RunStandardReceiveLoop(*m_traits.layout); }
  // While the list holds entries and a worker runs or a queued call will start one.
  bool accepts_frames() const override { return m_hasMappings && (has_worker() || m_workerDue) && !m_serverLost; }
  bool lose_server() override;

private:
  std::list<CServerMapping>::iterator find(int32_t txId, int32_t rxId);
  // Each list change has a number; a change the list of a restart already held (its number
  // not above the restart's) is not told to the server again (held: m_deferMutex).
  bool told_by_restart(uint64_t change);
  void add_on_server(uint64_t change, const std::string& destination, const std::string& commtype, int32_t txId,
                     int32_t rxId);
  void remove_on_server(uint64_t change, int32_t txId, int32_t rxId);
  bool tell_server_removed(int32_t txId, int32_t rxId);
  // Starts the lost server again, logs in and tells it the whole list.
  void restart_server();

  // Under m_deferMutex: the list, the number of its last change, the last change a restart
  // told the server, and whether a restart waits on the starter.
  std::list<CServerMapping> m_mappings;
  uint64_t m_lastChange = 0;
  uint64_t m_restartedAt = 0;
  bool m_restartQueued = false;
  std::atomic<bool> m_hasMappings{false};
  // Set by AddMapping, cleared once its queued call ran (and started the worker).
  std::atomic<bool> m_workerDue{false};
  CAutomationDriver m_mainDriver; // the starter thread's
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
  SendOutcome SendFrame(const Frame&) override { return SendOutcome::done; }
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
  SendOutcome SendFrame(const Frame&) override { return SendOutcome::done; }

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
  SendOutcome SendFrame(const Frame& frame) override;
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
