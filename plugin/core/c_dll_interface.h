#pragma once
// c_dll_interface: the plug-in's interface object, the one object through which the main
// program drives the plug-in. One instance lives from the library's load to its unload,
// made with the plug-in state it works on; log-in hands it the device module and its address
// to the host, log-out takes the module back. Each operation is a thin handler over the
// device module, the device client or a dialog, and tolerates an absent module, host or
// client by doing nothing and answering 0.
//
// The dialogs, printers and files the operations open are reached through the ports of
// c_interface_ports.h; where one is not installed the operation says that the function is
// not available and changes nothing.

#include "interfaces/c_dll_interface.h"
#include "plugin/core/c_parameter.h"

class c_dll_module;
struct c_plugin_state;

class c_dll_interface final : public c_dll_interface_v02 {
public:
  explicit c_dll_interface(c_plugin_state& state);
  virtual ~c_dll_interface();
  c_dll_interface(const c_dll_interface&) = delete;
  c_dll_interface& operator=(const c_dll_interface&) = delete;

  int32_t get_version() override;
  int32_t spare_1() override;
  int32_t spare_2() override;
  int32_t spare_3() override;
  int32_t close_all_views(int32_t ask) override;
  void set_language_extension(const char* text) override;
  void fill_tree(int32_t mode, zov::TreeHandle tree, zov::TreeItemHandle parent) override;
  void open_item(int32_t flag, int32_t item_code) override;
  void set_main_frame(zov::gui::MdiFrame* frame) override;
  int32_t idle_update(int32_t flag, int32_t second) override;
  int32_t parameter_mode_dialog(int32_t enter, int16_t set, int32_t* save) override;
  void end_parameter_mode() override;
  void save_view_settings() override;
  int32_t get_status_text(char* buffer, int32_t* loaded) override;
  int16_t get_active_parameter_set() override;
  void print_active_view() override;

  void spare_16() override;
  uint16_t begin_print_all(zov::TreeHandle tree) override;
  void print_page(zov::gui::Canvas* canvas, zov::gui::PrintInfo* info) override;
  void end_print_all() override;
  void copy_dialog() override;
  void feeder_picture_dialog() override;
  void set_offline_mode(int32_t offline) override;
  void copy_device_sets_to_pc() override;
  void copy_offline_sets_to_device() override;
  void spare_25() override;
  void load_offline_parameters(const char* path) override;
  void save_offline_parameters() override;
  void save_offline_parameters_as(const char* path) override;
  void spare_29() override;
  void get_device_version(uint16_t* major, uint16_t* minor, uint16_t* bugfix) override;

  /// The set given when parameter mode was last entered (0 until the first time).
  int16_t entered_set() const { return m_entered_set; }

  /// The device module the operations work on, from log-in (the module it made) to log-out
  /// (null).
  void attach_module(c_dll_module* module) { m_module = module; }

private:
  int32_t enter_parameter_mode(c_dll_module& module, int16_t set);
  int32_t leave_parameter_mode(c_dll_module& module, int16_t set, int32_t* save);

  c_plugin_state& m_state;
  c_dll_module* m_module = nullptr; // borrowed from the log-in
  int16_t m_entered_set = 0;
  c_parameter m_active_set; // parameter 297 of the protection sets: the active set
};

/// The plug-in's interface object.
c_dll_interface& dll_interface();
