/*
 * Stands in for a device plug-in, with one object serving as both the source the program asks for
 * interfaces and the interfaces themselves. A test sets the public answer fields, hands the object
 * to the program and later reads the counters and lists that the calls filled. Nothing here resets
 * these records, so they add up over the life of the object. The program holds only a pointer to
 * it, so it has to be detached before it is destroyed.
 */
#pragma once
// A device plug-in for tests of the main program: it records what the host asks of it and
// answers from its fields.

#include "common/kuv_file/kuv_file.h"
#include "interfaces/c_dll_interface.h"
#include "main/loaders/c_plugin_source.h"
#include "platform/gui/ui_handles.h"

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

class fake_plugin final : public c_dll_interface_v02, public c_plugin_source {
public:
  // Decides which interfaces the source hands out: 2 gives both, 1 only the first, 0 none, as if
  // no plug-in were there.
  int version = 2;

  // get_status_text
  std::string status_text = "Schutzparametersatz 2 geladen";
  // Two separate answers: this is the return value of get_status_text, the next field goes out
  // through its pointer. In the frame tests an answer of 0 leaves the pane as it was, while a flag
  // of 0 reports that parameter mode has ended.
  int32_t status_answer = 1;
  int32_t status_flag_out = 1;
  int status_calls = 0;

  int idle_calls = 0;
  int32_t idle_answer = 0;
  std::vector<int> opened_items;
  std::vector<int> close_all_calls;
  int32_t close_answer = 1; // close_all_views: 0 the user refused
  int end_parameter_mode_calls = 0;
  bool save_succeeds = true; // save_offline_parameters_as writes a file
  std::vector<int> fill_modes;
  uint16_t pages = 0;
  int begin_print_calls = 0;
  int end_print_calls = 0;
  int16_t active_set = 3;

  // parameter_mode_dialog: each call's direction and set, the answer and the out flag given;
  // during_mode_dialog runs while the "dialog" is open.
  struct mode_call {
    int32_t enter;
    int16_t set;
  };
  std::vector<mode_call> mode_calls;
  int32_t mode_answer = 1;
  int32_t mode_out = 0;
  // Runs after the call is recorded but before the answers are read, so it may still change
  // mode_out and mode_answer for the same call.
  std::function<void()> during_mode_dialog;
  std::vector<std::string> operations; // the version-2 dialogs and files asked for
  uint16_t device_major = 3;
  uint16_t device_minor = 0;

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
  // The mode is recorded even when a handle is null; the item is added only when both are given,
  // and then belongs to its parent item.
  void fill_tree(int32_t mode, zov::TreeHandle tree, zov::TreeItemHandle parent) override {
    fill_modes.push_back(mode);
    if (tree && parent)
      new QTreeWidgetItem(zov::gui::item_of(parent), {QStringLiteral("KUV-T")});
  }
  void open_item(int32_t, int32_t item_code) override { opened_items.push_back(item_code); }
  void set_main_frame(zov::gui::MdiFrame*) override {}
  int32_t idle_update(int32_t, int32_t) override {
    ++idle_calls;
    return idle_answer;
  }
  int32_t parameter_mode_dialog(int32_t enter, int16_t set, int32_t* out) override {
    mode_calls.push_back({enter, set});
    if (during_mode_dialog)
      during_mode_dialog();
    *out = mode_out;
    return mode_answer;
  }
  void end_parameter_mode() override { ++end_parameter_mode_calls; }
  void save_view_settings() override {}
  int32_t get_status_text(char* buffer, int32_t* loaded) override {
    ++status_calls;
    // A text shorter than the buffer gets a terminator; one that fills or exceeds it is cut and
    // gets none, so the caller must bound its own reading.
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
  uint16_t begin_print_all(zov::TreeHandle) override {
    ++begin_print_calls;
    return pages;
  }
  void print_page(zov::gui::Canvas*, zov::gui::PrintInfo*) override {}
  void end_print_all() override { ++end_print_calls; }
  void copy_dialog() override { operations.push_back("copy"); }
  void feeder_picture_dialog() override { operations.push_back("panel"); }
  void set_offline_mode(int32_t) override {}
  void copy_device_sets_to_pc() override { operations.push_back("to pc"); }
  void copy_offline_sets_to_device() override { operations.push_back("to device"); }
  void spare_25() override {}
  void load_offline_parameters(const char*) override {}
  void save_offline_parameters() override { operations.push_back("save"); }
  // Writes an offline parameter file of model T unless the save is to fail.
  void save_offline_parameters_as(const char* path) override {
    // Recorded before the file is written, so a save that is set to fail still shows up in the
    // list.
    operations.push_back(std::string("save as ") + path);
    if (save_succeeds)
      kuv_file::write(path, kuv_file::keys{}, kuv_file::values{}, {0, 6, 3, 0, 0}, "");
  }
  void spare_29() override {}
  void get_device_version(uint16_t* major, uint16_t* minor, uint16_t* bugfix) override {
    *major = device_major;
    *minor = device_minor;
    *bugfix = 0;
  }
};
