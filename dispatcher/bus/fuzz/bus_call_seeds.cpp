// Writes seeds of the bus call fuzz target: a client that registers, maps, names its event,
// sends a frame and receives it, then leaves; a monitor's round; the frame refused for its
// type. Usage: dispatcher_bus_call_fuzz_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>

namespace {

// The encoding the fuzz target reads: a method's place in the table, the argument count,
// then each argument as its kind and its bytes.
struct Calls {
  std::string bytes;
  Calls& method(uint8_t place, uint8_t count) { return put(place).put(count); }
  Calls& number(int32_t n) {
    put(0);
    for (int i = 0; i < 4; ++i)
      put(uint8_t(uint32_t(n) >> (8 * i)));
    return *this;
  }
  Calls& text(const std::string& t) {
    put(2).put(uint8_t(t.size()));
    bytes += t;
    return *this;
  }
  Calls& frame(uint16_t type, uint32_t dimensions, uint16_t length) {
    put(4).put(uint8_t(type)).put(uint8_t(type >> 8));
    for (int i = 0; i < 4; ++i)
      put(uint8_t(dimensions >> (8 * i)));
    put(uint8_t(length)).put(uint8_t(length >> 8));
    for (uint16_t i = 0; i < length; ++i)
      put(uint8_t(i == 0 ? 0x11 : i * 7));
    return *this;
  }
  Calls& put(uint8_t byte) {
    bytes += char(byte);
    return *this;
  }
};

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    Calls client;
    client.method(0, 2).number(1).text("Halvane");
    client.method(2, 5).number(1).number(0x611).number(0x612).text("KUV").text("CAN");
    client.method(4, 2).number(1).text("wake");
    client.method(5, 2).number(1).frame(0x2000, 1, 1032);
    client.method(6, 1).number(1);
    client.method(1, 1).number(1);
    Calls monitor;
    monitor.method(7, 2).number(3).text("watch").method(9, 3).number(3).number(0).number(1);
    monitor.method(11, 2).number(3).text("seen").method(12, 1).number(3).method(10, 1).number(3).method(8, 1).number(3);
    Calls refused;
    refused.method(0, 2).number(2).text("x").method(5, 2).number(2).frame(0x2011, 1, 1032);
    refused.method(5, 2).number(2).frame(0x2000, 2, 1031).method(13, 1).number(0);
    return zov::fuzz::write_file(folder + "client", client.bytes) &&
           zov::fuzz::write_file(folder + "monitor", monitor.bytes) &&
           zov::fuzz::write_file(folder + "refused", refused.bytes);
  });
}
