#pragma once
// What the core requires of a back-end server connection, and how it gets its ten
// connections. The connections proper (worker and receive threads, the servers behind them)
// implement IServerConnection; tests use fakes. A connection hands every frame it receives
// to the IncomingSink it was made with, from any thread.

#include "dispatcher/core/frame.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace dispatcher {

inline constexpr int32_t ConnectionCount = 10;

class IncomingSink {
public:
  virtual ~IncomingSink() = default;
  /// Queues a received entry (server index, frame); never blocks on the core's lock. False
  /// when the queue is full and the entry was dropped (receivers need not care).
  virtual bool PutIncomingFrame(const IncomingEntry& entry) = 0;
  /// As PutIncomingFrame, but while the queue is full it waits for room as long as
  /// keep_waiting holds: a frame taken from a server is never dropped because the
  /// distribution is behind. False when it gave up (the receiver is being stopped).
  virtual bool PutIncomingFrameWhenRoom(const IncomingEntry& entry, const std::atomic<bool>& keep_waiting) {
    return keep_waiting && PutIncomingFrame(entry);
  }
};

class IServerConnection {
public:
  virtual ~IServerConnection() = default;
  /// The server index 0..9, fixed at creation.
  virtual int32_t GetIndex() const = 0;
  /// Resolves the server's registration; called once after all ten are made.
  virtual bool CheckRegistration() = 0;
  /// Ends the connection's threads; queued frames stay.
  virtual void Stop() = 0;
  /// A client bound here declared the pair; the texts are handed on unread.
  virtual void AddMapping(const std::string& destination, const std::string& commtype, int32_t txId, int32_t rxId) = 0;
  virtual void RemoveMapping(int32_t txId, int32_t rxId) = 0;
  /// Queues a frame for the server; false when it cannot be queued (full, not started).
  virtual bool PutFrame(const Frame& frame) = 0;
};

class IConnectionFactory {
public:
  virtual ~IConnectionFactory() = default;
  /// The connection of server index 0..9; null when it cannot be made.
  virtual std::unique_ptr<IServerConnection> make(int32_t index, IncomingSink& sink) = 0;
};

// A connection that is never started: it ignores mappings and refuses every frame. The core's
// tests use it where no server matters.
class CIdleConnection : public IServerConnection {
public:
  explicit CIdleConnection(int32_t index) : m_index(index) {}
  int32_t GetIndex() const override { return m_index; }
  bool CheckRegistration() override { return m_index == 0; }
  void Stop() override {}
  void AddMapping(const std::string&, const std::string&, int32_t, int32_t) override {}
  void RemoveMapping(int32_t, int32_t) override {}
  bool PutFrame(const Frame&) override { return false; }

private:
  int32_t m_index;
};

class CIdleConnectionFactory final : public IConnectionFactory {
public:
  std::unique_ptr<IServerConnection> make(int32_t index, IncomingSink&) override {
    return std::make_unique<CIdleConnection>(index);
  }
};

} // namespace dispatcher
