#pragma once
// The named wake-up events of clients and monitors. A client names an event; the frames
// stored for it signal the event, once for the frames the distributor stored in one pass, so
// the client knows to collect. Events are scoped by
// their owner (the caller that registered the record): a name chosen by one caller never
// reaches another caller's events, and names are only labels, never paths.

#include "dispatcher/core/text_bound.h"

#include <memory>
#include <string>
#include <string_view>

namespace dispatcher {

// A name is 1 to MaxTextLength bytes without control characters.
bool event_name_ok(std::string_view name);

class INamedEvent {
public:
  virtual ~INamedEvent() = default;
  /// Tells the owner once that a frame is waiting; called from any thread.
  virtual void signal() = 0;
};

class IEventFactory {
public:
  virtual ~IEventFactory() = default;
  /// Creates the owner's event of that name, or opens it when it exists; null when it cannot.
  virtual std::unique_ptr<INamedEvent> open(const std::string& owner, const std::string& name) = 0;
};

} // namespace dispatcher
