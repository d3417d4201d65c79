#pragma once
// c_doc_relais_rangierung: the document of the relay-routing windows, one window per output
// relay of the device (the plug-in's relay count, at most 30). The device module hands it the
// relay with each request for a window.

#include "plugin/views/c_routing_document.h"

#include <cstdint>

class c_doc_relais_rangierung final : public c_routing_document {
public:
  // The most relays the document keeps windows for.
  static constexpr int RelayRoom = 30;

  c_doc_relais_rangierung();

  /// The relay the device module named last (0xFFFF before any was named).
  uint16_t get_relay_number() const { return current_item() < 0 ? 0xFFFF : uint16_t(current_item()); }
};
