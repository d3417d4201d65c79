#pragma once
// c_dll_module: the device module, alive from log-in to log-out. At log-in it reads the
// relay's software version and has the plug-in's document templates installed; it keeps one
// open document per template slot, opens or activates the window of a program-tree item (the
// mode switch), closes the open windows, and carries the plug-in's parameter-mode flag.

#include "plugin/core/c_document_templates.h"
#include "plugin/core/c_window_context.h"

#include <array>
#include <cstdint>
#include <memory>

class c_doc_base;
struct c_plugin_state;

// The software version the relay reported at the last log-in (zeros before any was read).
struct c_device_version {
  uint16_t ss = 0;
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t bugfix = 0;
};

const c_device_version& device_software_version();

/// The parameter-group node (0 to 116) whose window an item code opens, or -1 when its window
/// lists no group.
int para_group_node_of(int32_t item_code);

class c_dll_module {
public:
  /// state: the plug-in state the module reads (the relay count) and marks (a needed restart);
  /// it outlives the module.
  explicit c_dll_module(c_plugin_state& state);
  /// Closes the windows still open and has the templates removed.
  ~c_dll_module();
  c_dll_module(const c_dll_module&) = delete;
  c_dll_module& operator=(const c_dll_module&) = delete;

  /// 1 while the plug-in is in parameter mode, else 0.
  int32_t get_mode_flag() const { return m_mode; }
  /// 1 when the last mode switch opened a protection-function window, else 0.
  int32_t get_protection_group_flag() const { return m_protection_group; }
  /// The relay whose routing window was asked for last.
  uint16_t get_relay_number() const { return m_relay_number; }
  /// The fault record whose data window was asked for last.
  uint16_t get_fault_record_number() const { return m_fault_record; }
  /// Enters (non-zero) or leaves parameter mode; a change closes every open window. 1.
  int32_t set_parameter_mode(int32_t on);

  /// Opens the window of a program-tree item, or brings it back when it is open. In parameter
  /// mode the windows of codes below 4096 are refused with a message; code 0 and codes
  /// without a window do nothing.
  void switch_mode(int32_t item_code);

  /// Closes every open window; with ask non-zero the user is asked first.
  /// @return 1 when closed or none was open, 0 when the user refused.
  int32_t close_all(int32_t ask);

  /// One polling step: gives the poll command to the open documents in slot order from the
  /// poll position on, until one answers non-zero or a whole round is done.
  /// @return the last answer (0 when none answered non-zero).
  int32_t poll_next();

  /// Opens or activates the routing window of relay (slot 8), of logic function (slot 9), or
  /// the data window of a fault record (slot 10). A relay at or above the relay count, or a
  /// logic function outside 0 to 31, opens nothing.
  void open_relais_rangierung(uint16_t relay);
  void open_logik_rangierung(int32_t function);
  void open_stoerfall_data(uint16_t record);

  /// Takes document out of every slot; each document calls it when it goes.
  void forget_document(const c_doc_base* document);
  /// The document open in slot, or null.
  c_doc_base* document_in(int slot) const;

private:
  // Opens the window of slot for context, or hands context to the open one and activates it.
  void open_slot(int slot, c_window_context context = {});
  void close_documents();

  c_plugin_state& m_state;
  int32_t m_mode = 0;
  int32_t m_protection_group = 0;
  uint16_t m_relay_number = 0;
  int16_t m_poll_position = 0;
  uint16_t m_fault_record = 0;
  std::array<c_doc_base*, template_slot_count> m_documents{};
};
