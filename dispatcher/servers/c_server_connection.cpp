#include "dispatcher/servers/c_server_connection.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace dispatcher::servers {
namespace {

thread_local const CServerConnection* t_receiverOf = nullptr;

} // namespace

std::string new_guid_text() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  uint64_t high = 0;
  uint64_t low = 0;
  {
    std::lock_guard guard(mutex);
    high = generator();
    low = generator();
  }
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}", unsigned(high >> 32), unsigned(high >> 16 & 0xFFFF),
                unsigned(high & 0xFFFF), unsigned(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

CServerConnection::CServerConnection(int32_t index, const ConnectionTraits& traits,
                                     const ConnectionEnvironment& environment)
    : CFrameQueueThread(index, traits, environment), m_eventName(new_guid_text()),
      m_event(environment.events.event(ServerEventOwner, m_eventName)) {
  environment.directory.ExpectSignals(GetProgID(), m_eventName);
}

CServerConnection::~CServerConnection() { Stop(); }

bool CServerConnection::Start() {
  if (m_loggedIn)
    return true;
  std::lock_guard guard(m_lock);
  if (m_loggedIn)
    return true;
  if ((on_worker_thread() && m_stopRequest) || m_stopping)
    return false;
  StartWorker();
  end_receive_thread(); // one that gave up
  m_abortWaits = false;
  m_run = true;
  m_receiverEnded = false;
  m_receiver = std::thread([this] { receive_entry(); });
  while (!m_loggedIn && !m_receiverEnded && !m_stopping)
    m_env.clock.Sleep(ThreadStartPoll);
  if (!m_stopping)
    m_env.clock.Sleep(StartSettle);
  return !m_receiverEnded;
}

void CServerConnection::Stop() {
  if (on_worker_thread() || t_receiverOf == this)
    return; // a thread never waits for itself
  FinishDeferredCalls(); // before the lock, which a deferred call may hold
  std::lock_guard guard(m_lock);
  end_receive_thread();
  StopWorker();
}

void CServerConnection::end_receive_thread() {
  if (!m_receiver.joinable())
    return;
  m_run = false;
  m_abortWaits = true;
  m_event->set();
  m_receiver.join();
}

void CServerConnection::receive_entry() {
  t_receiverOf = this;
  lower_thread_priority();
  // A receive thread that ends on a failure leaves the server without the dispatcher's login:
  // the server is lost until it is logged in at again.
  try {
    ReceiveLoop();
  } catch (const ServerException& failure) {
    lose_server();
    m_env.messages.PostServerException(failure);
  } catch (const ServerCallFailed& failure) {
    lose_server();
    m_env.messages.PostServerProblem(ServerProblem::ConnectionLost, GetProgID(), failure.what());
  } catch (const std::exception& failure) {
    lose_server();
    m_env.messages.PostServerProblem(ServerProblem::ReceiveEnded, GetProgID(), failure.what());
  } catch (...) {
    lose_server();
    m_env.messages.PostServerProblem(ServerProblem::ReceiveEnded, GetProgID(), {});
  }
  m_run = false;
  m_loggedIn = false;
  m_receiverEnded = true;
}

bool CServerConnection::Connect(CAutomationDriver& driver) {
  if (driver.holds())
    return true;
  if (!CheckRegistration())
    return false;
  return AttachRunningServer(driver) || StartServerAndAwait(driver, ConnectPolls, ConnectPoll, ConnectSettle);
}

SendOutcome CServerConnection::SendThroughSendDriver(const Frame& frame, int32_t dispid) {
  if (!m_sendDriver)
    m_sendDriver = std::make_unique<CAutomationDriver>();
  if (!Connect(*m_sendDriver)) {
    m_sendDriver.reset();
    return unreachable();
  }
  try {
    call_server(*m_sendDriver, dispid, {variant_argument(variant_from_frame(frame))});
  } catch (const ServerCallFailed&) {
    if (!server_runs()) {
      m_sendDriver.reset();
      return unreachable();
    }
    // A running server did not take it (it may still, as one that did not answer in time
    // does): the frame is dropped; the next one tries again.
  } catch (const ServerException&) {
    // The server raised: the frame is dropped.
  }
  return SendOutcome::done;
}

SendOutcome CServerConnection::unreachable() {
  if (m_stopRequest || waits_cut())
    return SendOutcome::kept;
  return lose_server() ? SendOutcome::kept : SendOutcome::done;
}

void CServerConnection::RunStandardReceiveLoop(const ServerLayout& layout) {
  CAutomationDriver receiver;
  if (!Connect(receiver))
    return;
  if (!log_in(receiver, layout))
    return;
  m_loggedIn = true;
  call_server(receiver, layout.SetEventName, {text_argument(m_eventName)});
  try {
    FetchFrames(receiver, layout);
  } catch (const ServerCallFailed& failure) {
    m_run = false;
    lose_server();
    m_env.messages.PostServerProblem(ServerProblem::ConnectionLost, GetProgID(), failure.what());
  }
  try {
    call_server(receiver, layout.RemClient);
  } catch (const ServerCallFailed&) {
    // The server is gone; there is nobody to log out from.
  }
  m_loggedIn = false;
}

// A server that cannot be reached for the login never came (it was started and did not
// announce itself, or went before the login): nothing was lost, and the loop ends without a
// message. A refused login is told.
bool CServerConnection::log_in(CAutomationDriver& receiver, const ServerLayout& layout) {
  try {
    if (call_server(receiver, layout.NewClient, {text_argument(m_env.clientName)}))
      return true;
  } catch (const ServerCallFailed&) {
    return false;
  }
  m_env.messages.PostServerProblem(ServerProblem::LoginRefused, GetProgID(), {});
  return false;
}

void CServerConnection::FetchFrames(CAutomationDriver& receiver, const ServerLayout& layout) {
  IncomingEntry entry;
  write_u32le(entry.data(), uint32_t(GetIndex()));
  while (m_run) {
    while (!m_event->wait_for(std::chrono::hours(1)))
      ;
    while (m_run) {
      ServerArguments arguments{long_argument(current_process_id()), variant_argument()};
      if (!receiver.invoke(layout.ReceiveFrame, arguments))
        break;
      if (arguments.size() < 2)
        continue;
      const AutomationVariant& answer = arguments[1].variant;
      if (answer.type != VtArray || answer.dimensions == 0 || answer.bytes.size() < FrameSize)
        continue; // not a frame, or too short to be one
      std::memcpy(entry.data() + 4, answer.bytes.data(), FrameSize);
      // Held here while the core's queue is full: the server keeps the rest meanwhile.
      m_env.sink.PutIncomingFrameWhenRoom(entry, m_run);
    }
  }
}

} // namespace dispatcher::servers
