/*
 * Detects relays by opening a client on a slot's identifiers and asking for its version. ProbeAll,
 * whose results feed ChooseDevice, and QuerySlot both go through probe, which holds one client at
 * a time and gives it back. The known versions are a separate snapshot, consulted after a slot has
 * been described.
 */
#include "scan/c_bus_scanner.h"

#include "interfaces/dt_rpc_kuv.h"

namespace {

const char* model_suffix(uint32_t model) {
  switch (model) {
  case 1: return " F1";
  case 2: return " F3";
  case 3: return " F5";
  case 4: return " L";
  case 5: return " DS";
  case 6: return " T";
  default: return nullptr;
  }
}

} // namespace

c_bus_scanner::c_bus_scanner(c_kuv_client_source& clients) : m_clients(clients) {}

bool c_bus_scanner::probe(int slot, const std::function<void(dt_rpc_kuv&)>& then) {
  const c_can_id_row& ids = m_table.row(slot);
  dt_rpc_kuv* client = m_clients.get_client(ids.kuv_transmit, ids.kuv_receive);
  if (!client)
    return false;
  dt_kuv_version version{};
  // Every result but no_answer counts as an answer, so a relay that returns an error still marks
  // its slot as taken.
  const bool answered = client->get_version(&version) != rpc_result::no_answer;
  if (answered && then)
    then(*client);
  m_clients.remove_client(client);
  return answered;
}

int c_bus_scanner::ProbeAll() {
  for (int slot = 0; slot < SlotCount; ++slot)
    m_answered[size_t(slot)] = probe(slot, {});
  return 1;
}

int c_bus_scanner::ChooseDevice(c_can_id_row& chosen, const std::function<int(int)>& choose) {
  std::array<int, SlotCount> answering{};
  int count = 0;
  for (int slot = 0; slot < SlotCount; ++slot)
    if (m_answered[size_t(slot)])
      answering[size_t(count++)] = slot;
  if (count == 0)
    return 0;
  int position = 0;
  // A single answer is taken without asking. With slots 2 and 5 answering, answering starts {2,
  // 5}, choose gets 2, and position 1 selects slot 5; a missing choose counts as a cancel.
  if (count > 1) {
    position = choose ? choose(count) : -1;
    if (position < 0 || position >= count)
      return 0;
  }
  chosen = m_table.row(answering[size_t(position)]);
  return 1;
}

int c_bus_scanner::QuerySlot(int slot, c_slot_device& device) {
  if (slot < 0 || slot >= SlotCount)
    return 0;
  return probe(slot, [&](dt_rpc_kuv& client) { device.text = DescribeSlot(client, slot, device); }) ? 1 : 0;
}

std::string c_bus_scanner::DescribeSlot(dt_rpc_kuv& client, int slot, c_slot_device& device) {
  uint32_t model = 0;
  int32_t language = 0;
  uint16_t words[8] = {};
  // The values go into locals first, so a failed read leaves version, model and read as they were;
  // QuerySlot still stores the returned text.
  if (client.get_device_info(&model, &language, &words[0], &words[1], &words[2], &words[3], &words[4], &words[5],
                             &words[6], &words[7]) != 0)
    return UnreadableText;
  device.version = {words[0], words[1], words[2], words[3]};
  device.model = model;
  device.read = true;
  return slot_text(slot, model);
}

std::string c_bus_scanner::slot_text(int slot, uint32_t model) {
  const char* suffix = model_suffix(model);
  if (!suffix)
    return UnreadableText;
  return std::to_string(slot + 1) + ":" + suffix;
}

c_known_versions c_known_versions::read() {
  c_known_versions known;
  const c_sw_version store;
  for (uint32_t model = 1; model < known.m_versions.size(); ++model)
    known.m_versions[model] = store.stored(int(model));
  return known;
}

void c_known_versions::set(uint32_t model, dt_sw_version version) {
  if (model < m_versions.size())
    m_versions[model] = version;
}

bool c_known_versions::is_known(const c_slot_device& device) const {
  if (!device.read)
    return true;
  // The model comes from the relay, so it is checked before it serves as an index: the array has 7
  // entries, and code 7 or above is unknown.
  if (device.model >= m_versions.size())
    return false;
  return c_sw_version::supports(m_versions[device.model], device.version);
}
