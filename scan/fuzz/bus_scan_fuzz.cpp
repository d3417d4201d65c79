// Fuzz target of the bus scanner's reads: the fuzzer's bytes are what the relays on the bus
// answer (interfaces/fuzz/answering_rpc_kuv.h), one script shared by the clients of every
// slot in turn. Whatever they answer, a slot's text is "---" or names its slot and a model,
// a chosen row is one of the table's, and the known-version check takes any answer.

#include "interfaces/fuzz/answering_rpc_kuv.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "scan/c_bus_scanner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using zov::fuzz::require;

namespace {

// Every client of the bus plays on from where the last one stopped.
class answering_bus final : public c_kuv_client_source {
public:
  answering_bus(const std::uint8_t* data, std::size_t size) : m_device(data, size) {}
  dt_rpc_kuv* get_client(uint16_t, uint16_t) override {
    require(!m_open);
    m_open = true;
    return &m_device;
  }
  void remove_client(dt_rpc_kuv* client) override {
    require(m_open && client == &m_device);
    m_open = false;
  }
  bool open() const { return m_open; }

private:
  answering_rpc_kuv m_device;
  bool m_open = false;
};

void require_slot_text(const std::string& text, int slot) {
  if (text == c_bus_scanner::UnreadableText)
    return;
  const std::string number = std::to_string(slot + 1) + ": ";
  require(text.starts_with(number) && text.size() <= number.size() + 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool store_set = zov::fuzz::point_at_scratch_folder("ZOV_REGISTRY");
  require(store_set);
  static const c_known_versions known = c_known_versions::read();

  answering_bus bus(data, size);
  c_bus_scanner scanner(bus);
  require(scanner.ProbeAll() == 1);
  c_can_id_row chosen{};
  if (scanner.ChooseDevice(chosen, [](int answering) { return answering - 1; }) == 1) {
    bool in_table = false;
    for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot)
      in_table = in_table || (scanner.row(slot).kuv_transmit == chosen.kuv_transmit &&
                              scanner.row(slot).kuv_receive == chosen.kuv_receive);
    require(in_table);
  }
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    c_slot_device device;
    if (scanner.QuerySlot(slot, device) == 1) {
      require_slot_text(device.text, slot);
      known.is_known(device);
    }
    require(!bus.open());
  }
  return 0;
}
