#pragma once
// The records the core keeps: a client with its mappings, bound to one server connection,
// and a monitor watching two routing identifiers. Each has a frame ring and, once named, a
// wake-up event. Both belong to the caller that registered them (owner): only that caller
// finds them again.

#include "dispatcher/core/c_frame_ring.h"
#include "dispatcher/core/frame.h"
#include "dispatcher/core/named_event.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace dispatcher {

class IServerConnection;

struct CDispMapping {
  std::string destination;
  std::string commtype;
  int32_t txId = 0;
  int32_t rxId = 0;
};

// What clients and monitors share: identity, ring and event.
struct CDispRecord {
  CDispRecord(int32_t id, std::string name, std::string owner)
      : id(id), name(std::move(name)), owner(std::move(owner)) {}

  // Signals the event (once named) after frames were put into the ring.
  void wake() {
    if (event)
      event->signal();
  }

  int32_t id;
  std::string name;
  std::string owner;
  std::unique_ptr<INamedEvent> event;
  CFrameRing<FrameSize> ring;
};

struct CDispClient : CDispRecord {
  using CDispRecord::CDispRecord;

  // Withdraws the mappings from the current connection and declares them at the new one.
  void SetServer(IServerConnection* connection, int32_t index);

  std::mutex lock; // around mappings and connection
  std::list<CDispMapping> mappings;
  IServerConnection* connection = nullptr;
  int32_t server_index = 0;
};

struct CDispMonitor : CDispRecord {
  using CDispRecord::CDispRecord;

  bool watches(uint32_t routing) const { return active && (same_id(routing, id1) || same_id(routing, id2)); }

  bool active = false;
  int32_t id1 = 0;
  int32_t id2 = 0;
};

} // namespace dispatcher
