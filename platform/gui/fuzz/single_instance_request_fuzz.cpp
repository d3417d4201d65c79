// libFuzzer target: the fuzzer's bytes are what a peer sends to the first instance over its
// single-instance socket, read all at once (as much as the reader asks for) and byte by byte.
// Either way the reader reads no more than the request's length, and it activates exactly when
// the bytes begin with the request. A crash, a sanitizer report or a broken promise (trap) is a
// finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/gui/single_instance.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

using zov::fuzz::require;
using zov::gui::ActivationRequest;

namespace {

// Reads sent in pieces of at most piece bytes (never more than the reader has room for), then
// the peer's end; answers whether the reader asks to activate.
bool activates(std::string_view sent, std::size_t piece) {
  ActivationRequest request;
  std::size_t read = 0;
  bool over = false;
  while (!over) {
    require(request.room() > 0);
    const std::size_t count = std::min({piece, request.room(), sent.size() - read});
    over = request.take(sent.substr(read, count));
    read += count;
  }
  require(read <= ActivationRequest::Message.size());
  return request.asks_to_activate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view sent(reinterpret_cast<const char*>(data), size);
  const bool expected = sent.starts_with(ActivationRequest::Message);
  require(activates(sent, ActivationRequest::Message.size()) == expected);
  require(activates(sent, 1) == expected);
  return 0;
}
