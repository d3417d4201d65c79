/*
 * Offers the bus scan to callers, either through the scan dialog or as a silent scan that leaves
 * the choice of a device to a small dialog. The scanning exports load the online library for one
 * call and pass its clients to their ..._on form, which does the work. Results go back through
 * reference parameters; the dialog exports return 1 whether or not a slot was chosen.
 */
#include "scan/scan_exports.h"

#include "scan/c_bus_scan_dlg.h"
#include "scan/c_device_choice_dlg.h"
#include "scan/c_kuv_client_library.h"

#include <optional>

namespace scan_exports {
namespace {

// Runs an export over the online library's clients.
template <class Run>
auto with_online_clients(Run&& run) {
  // Lives until run has returned, so the library stays loaded for the whole scan.
  c_kuv_client_library library;
  return run(library);
}

int run_dialog(c_kuv_client_source& clients, bool scan_at_start, bool can_number_mode) {
  c_bus_scan_dlg dialog(clients);
  dialog.set_scan_at_start(scan_at_start);
  dialog.set_can_number_mode(can_number_mode);
  dialog.do_modal();
  // Slots count from 0, so 0 is a valid choice and -1 stands for none.
  return dialog.connect_flag() ? dialog.selected_slot() : -1;
}

} // namespace

int BusKUV(int& connected, int scan_at_start) {
  return with_online_clients([&](c_kuv_client_source& clients) { return BusKUV_on(clients, connected, scan_at_start); });
}

int ScanBusKUV(uint16_t& kuv_transmit, uint16_t& kuv_receive, uint16_t& ffs_transmit, uint16_t& ffs_receive) {
  return with_online_clients([&](c_kuv_client_source& clients) {
    return ScanBusKUV_on(clients, kuv_transmit, kuv_receive, ffs_transmit, ffs_receive);
  });
}

int SetCanId(int& ok, int& can_id) {
  return with_online_clients([&](c_kuv_client_source& clients) { return SetCanId_on(clients, ok, can_id); });
}

int BusKUV_on(c_kuv_client_source& clients, int& connected, int scan_at_start) {
  connected = 0;
  const int selected = run_dialog(clients, scan_at_start != 0, false);
  if (selected >= 0)
    connected = 1;
  return 1;
}

int ScanBusKUV_on(c_kuv_client_source& clients, uint16_t& kuv_transmit, uint16_t& kuv_receive, uint16_t& ffs_transmit,
                  uint16_t& ffs_receive) {
  c_can_id_row chosen{};
  c_bus_scanner scanner(clients);
  scanner.ProbeAll();
  const scan_texts::language lang = scan_texts::current_language();
  const int picked = scanner.ChooseDevice(chosen, [lang](int) { return c_device_choice_dlg::ask(lang); });
  // Written whatever picked is: chosen starts as zeros, and the caller's old identifiers are
  // replaced even when no device was picked.
  kuv_transmit = chosen.kuv_transmit;
  kuv_receive = chosen.kuv_receive;
  ffs_transmit = chosen.ffs_transmit;
  ffs_receive = chosen.ffs_receive;
  return picked;
}

int SetCanId_on(c_kuv_client_source& clients, int& ok, int& can_id) {
  ok = 0;
  const int selected = run_dialog(clients, true, true);
  if (selected >= 0) {
    ok = 1;
    // Without a choice the caller's number stays as it was.
    can_id = selected;
  }
  return 1;
}

int SetTexte(ScanTexte which, const char* text) {
  // A null text empties the entry. The result of storing is dropped, so a value of which out of
  // range also answers 1.
  scan_texts::set_caller_text(which, text ? text : "");
  return 1;
}

} // namespace scan_exports
