#pragma once
// A device plug-in for tests of the main program: it records what the host asks of it and
// answers from its fields.

#include "interfaces/c_dll_interface.h"
#include "main/loaders/c_plugin_source.h"

#include <QTreeWidget>

#include <string>
#include <vector>

class fake_plugin final : public c_dll_interface_v02, public c_plugin_source {
public:
  int version = 2;

  // get_status_text
  std::string status_text = "Schutzparametersatz 2 geladen";
  int32_t status_answer = 1;
  int32_t status_flag_out = 1;
  int status_calls = 0;

  int idle_calls = 0;
  int32_t idle_answer = 0;
  std::vector<int> opened_items;
  std::vector<int> close_all_calls;
  int32_t close_answer = 1; // close_all_views: 0 the user refused
  int end_parameter_mode_calls = 0;
  std::vector<int> fill_modes;
  uint16_t pages = 0;
  int begin_print_calls = 0;
  int end_print_calls = 0;
  int16_t active_set = 3;

  // c_plugin_source
  c_dll_interface_v01* get_interface_v01() override { return version > 0 ? this : nullptr; }
  c_dll_interface_v02* get_interface_v02() override { return version > 1 ? this : nullptr; }

  int32_t get_version() override { return version; }
  int32_t spare_1() override { return 0; }
  int32_t spare_2() override { return 0; }
  int32_t spare_3() override { return 1; }
  int32_t close_all_views(int32_t ask) override {
    close_all_calls.push_back(ask);
    return close_answer;
  }
  void set_language_extension(const char*) override {}
  void fill_tree(int32_t mode, QTreeWidget* tree, QTreeWidgetItem* parent) override {
    fill_modes.push_back(mode);
    if (tree && parent)
      new QTreeWidgetItem(parent, {QStringLiteral("KUV-T")});
  }
  void open_item(int32_t, int32_t item_code) override { opened_items.push_back(item_code); }
  void set_main_frame(zov::gui::MdiFrame*) override {}
  int32_t idle_update(int32_t, int32_t) override {
    ++idle_calls;
    return idle_answer;
  }
  int32_t parameter_mode_dialog(int32_t, int16_t, int32_t*) override { return 0; }
  void end_parameter_mode() override { ++end_parameter_mode_calls; }
  void save_view_settings() override {}
  int32_t get_status_text(char* buffer, int32_t* loaded) override {
    ++status_calls;
    const std::size_t n = std::min<std::size_t>(status_text.size(), c_dll_status_text_size);
    std::copy_n(status_text.data(), n, buffer); // may fill the buffer without a terminator
    if (n < c_dll_status_text_size)
      buffer[n] = '\0';
    *loaded = status_flag_out;
    return status_answer;
  }
  int16_t get_active_parameter_set() override { return active_set; }
  void print_active_view() override {}
  void spare_16() override {}
  uint16_t begin_print_all(QTreeWidget*) override {
    ++begin_print_calls;
    return pages;
  }
  void print_page(zov::gui::Canvas*, zov::gui::PrintInfo*) override {}
  void end_print_all() override { ++end_print_calls; }
  void copy_dialog() override {}
  void feeder_picture_dialog() override {}
  void set_offline_mode(int32_t) override {}
  void copy_device_sets_to_pc() override {}
  void copy_offline_sets_to_device() override {}
  void spare_25() override {}
  void load_offline_parameters(const char*) override {}
  void save_offline_parameters() override {}
  void save_offline_parameters_as(const char*) override {}
  void spare_29() override {}
  void get_device_version(uint16_t* major, uint16_t* minor, uint16_t* bugfix) override {
    *major = 3;
    *minor = 0;
    *bugfix = 0;
  }
};
