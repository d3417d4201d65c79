#pragma once
// A fake editor behind the library's callbacks: it keeps a switchgear list, answers the
// list re-entrantly through the interface as the editor does, and records what the library
// asked of it.

#include "devicelib/core/host_binding.h"
#include "devicelib/ui/c_plonder_kuv2_f5_interface.h"
#include "devicelib/ui/library_texts.h"
#include "editor/model/switchgear.h"
#include "platform/gui/tests/gui_test_app.h"

#include <string>
#include <vector>

namespace devicelib::test {

struct FakeEditor {
  CPlonder_KUV2_F5Interface* library = nullptr;
  std::vector<pentrix::dt_swg_objects_info> swgs;
  std::vector<pentrix::swg_config> saved_configs;
  std::vector<std::string> saved_names;
  std::vector<std::string> selected;
  std::vector<std::string> saved_interlocking;
  int device_type = 2;

  // The callbacks, bound to this editor.
  HostExports table{
      host_export_entry(host_export::get_device_typ, [this] { return device_type; }),
      host_export_entry(host_export::get_swg_data, [this] {
        std::vector<pentrix::dt_swg_objects_info> list = swgs;
        library->AddStatusInfoOfSwgToViewDlg(list);
        return 1;
      }),
      host_export_entry(host_export::save_swg_config_data,
                        [this](const std::vector<pentrix::swg_config>* configs, const std::vector<std::string>* names) {
                          saved_configs = *configs;
                          saved_names = *names;
                          // As the editor does: the texts and status 1 or 3 into the labels.
                          for (std::size_t i = 0; i < configs->size() && i < swgs.size(); ++i) {
                            std::string text = (*configs)[i].text;
                            pentrix::SetSwgConfigStatus(text, (*configs)[i].interlocking ? 1 : 3);
                            swgs[i].label_name = text;
                          }
                        }),
      host_export_entry(host_export::select_swg, [this](std::string name) { selected.push_back(name); }),
      host_export_entry(host_export::save_interlocking_data,
                        [this](const std::vector<std::string>* names) { saved_interlocking = *names; }),
      host_export_entry(host_export::get_interlocking_data, [](pentrix::dt_binfile_logic*) {}),
      host_export_entry(host_export::select_swg_no, [](int, std::string* name) { *name = "Q0"; }),
      HostExport{},
  };

  FakeEditor() {
    zov::gui::testing::test_app();
    use_library_language(false);
  }
  FakeEditor(const FakeEditor&) = delete;
  FakeEditor& operator=(const FakeEditor&) = delete;

  // Initialises the library with this editor's callbacks, as the editor does at its start.
  void attach(CPlonder_KUV2_F5Interface& to) {
    library = &to;
    to.Init_KUV2_DLL(table);
  }
};

} // namespace devicelib::test
