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
  static inline FakeEditor* current = nullptr;

  CPlonder_KUV2_F5Interface* library = nullptr;
  std::vector<pentrix::dt_swg_objects_info> swgs;
  std::vector<pentrix::swg_config> saved_configs;
  std::vector<std::string> saved_names;
  std::vector<std::string> selected;
  std::vector<std::string> saved_interlocking;
  int device_type = 2;

  std::vector<HostExport> table{
      host_export_entry(host_export::get_device_typ, +[] { return current->device_type; }),
      host_export_entry(host_export::get_swg_data, +[] {
        std::vector<pentrix::dt_swg_objects_info> list = current->swgs;
        current->library->AddStatusInfoOfSwgToViewDlg(list);
        return 1;
      }),
      host_export_entry(host_export::save_swg_config_data,
                        +[](const std::vector<pentrix::swg_config>* configs, const std::vector<std::string>* names) {
                          current->saved_configs = *configs;
                          current->saved_names = *names;
                          // As the editor does: the texts and status 1 or 3 into the labels.
                          for (std::size_t i = 0; i < configs->size() && i < current->swgs.size(); ++i) {
                            std::string text = (*configs)[i].text;
                            pentrix::SetSwgConfigStatus(text, (*configs)[i].interlocking ? 1 : 3);
                            current->swgs[i].label_name = text;
                          }
                        }),
      host_export_entry(host_export::select_swg, +[](std::string name) { current->selected.push_back(name); }),
      host_export_entry(host_export::save_interlocking_data,
                        +[](const std::vector<std::string>* names) { current->saved_interlocking = *names; }),
      host_export_entry(host_export::get_interlocking_data, +[](pentrix::dt_binfile_logic*) {}),
      host_export_entry(host_export::select_swg_no, +[](int, std::string* name) { *name = "Q0"; }),
      HostExport{},
  };

  FakeEditor() {
    zov::gui::testing::test_app();
    current = this;
    register_editor_callbacks(table.data());
    use_library_language(false);
  }
  ~FakeEditor() {
    register_editor_callbacks(nullptr);
    current = nullptr;
  }
};

} // namespace devicelib::test
