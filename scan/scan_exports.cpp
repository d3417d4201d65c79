#include "scan/scan_exports.h"

#include "scan/c_bus_scan_dlg.h"
#include "scan/c_device_choice_dlg.h"
#include "scan/c_kuv_client_library.h"

#include <optional>

namespace scan_exports {
namespace {

c_kuv_client_source* test_clients = nullptr;

// Runs the scan dialog modally over the online library's clients, or the ones set for tests.
template <class Run>
auto with_clients(Run&& run) {
  if (test_clients)
    return run(*test_clients);
  c_kuv_client_library library;
  return run(library);
}

int run_dialog(c_kuv_client_source& clients, bool scan_at_start, bool can_number_mode) {
  c_bus_scan_dlg dialog(clients);
  dialog.set_scan_at_start(scan_at_start);
  dialog.set_can_number_mode(can_number_mode);
  dialog.do_modal();
  return dialog.connect_flag() ? dialog.selected_slot() : -1;
}

} // namespace

void use_clients(c_kuv_client_source* clients) {
  test_clients = clients;
}

int BusKUV(int& connected, int scan_at_start) {
  connected = 0;
  const int selected =
      with_clients([&](c_kuv_client_source& clients) { return run_dialog(clients, scan_at_start != 0, false); });
  if (selected >= 0)
    connected = 1;
  return 1;
}

int ScanBusKUV(uint16_t& kuv_transmit, uint16_t& kuv_receive, uint16_t& ffs_transmit, uint16_t& ffs_receive) {
  c_can_id_row chosen{};
  const int picked = with_clients([&](c_kuv_client_source& clients) {
    c_bus_scanner scanner(clients);
    scanner.ProbeAll();
    const scan_texts::language lang = scan_texts::current_language();
    return scanner.ChooseDevice(chosen, [lang](int) { return c_device_choice_dlg::ask(lang); });
  });
  kuv_transmit = chosen.kuv_transmit;
  kuv_receive = chosen.kuv_receive;
  ffs_transmit = chosen.ffs_transmit;
  ffs_receive = chosen.ffs_receive;
  return picked;
}

int SetCanId(int& ok, int& can_id) {
  ok = 0;
  const int selected = with_clients([](c_kuv_client_source& clients) { return run_dialog(clients, true, true); });
  if (selected >= 0) {
    ok = 1;
    can_id = selected;
  }
  return 1;
}

int SetTexte(ScanTexte which, const char* text) {
  scan_texts::set_caller_text(which, text ? text : "");
  return 1;
}

} // namespace scan_exports
