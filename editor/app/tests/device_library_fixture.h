#pragma once
// The editor's frame on a new drawing with the device library installed, as the program starts
// them, for the tests of the editor and the library together; and the blocks of a panel
// picture file.

#include "binfile/dt_block_format.h"
#include "common/registry/registry.h"
#include "devicelib/core/library_state.h"
#include "devicelib/ui/c_plonder_kuv2_f5_interface.h"
#include "devicelib/ui/c_property_tree_combo_item.h"
#include "devicelib/ui/swg_status_view_dlg.h"
#include "editor/app/c_main_frame.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/device_library.h"
#include "editor/app/toolbox_symbols.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentrix::library_fixture {

// The data of block (type, subtype) of a block file, walked block by block.
inline std::optional<std::string> sl_block(const std::string& file, std::uint16_t type, std::uint16_t subtype) {
  std::size_t at = 0;
  while (at + binfile::header_size <= file.size()) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data() + at);
    const std::uint32_t length = binfile::get_u32(bytes + 4);
    const std::size_t data = at + binfile::header_size + ((binfile::get_u16(bytes + 8) & binfile::flag_index) ? binfile::index_size : 0);
    if (data + length > file.size())
      return std::nullopt;
    if (binfile::get_u16(bytes) == type && binfile::get_u16(bytes + 2) == subtype)
      return file.substr(data, length);
    at = data + length + binfile::trailer_size;
  }
  return std::nullopt;
}

class NewDrawingPorts final : public WindowDocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override { return NewDrawingChoice{2, "03.00.01"}; }
};

class DeviceLibrary : public ::testing::Test {
protected:
  DeviceLibrary() {
    use_texts(text_language::english);
    devicelib::use_library_language(false);
    previous = zov::install_ui_port(&ui);
    zov::gui::testing::test_app().set_main_window(&frame); // as the program does: the library's windows are its
    EXPECT_TRUE(doc.OnNewDocument());
    install_device_library(frame, library);
    frame.hooks.new_drawing(model());
    frame.document_changed();
  }
  ~DeviceLibrary() override {
    library.Exit_KUV2_DLL();
    zov::gui::testing::test_app().set_main_window(nullptr);
    zov::install_ui_port(previous);
    // The windows' places go with the test (other tests remove the editor's key).
    for (const char* key : {"Software\\ZOV\\pentrix\\ConfigStatusViewDialog", "Software\\ZOV\\pentrix\\QVDViewPositions"})
      CRegistry(HKEY_CURRENT_USER).DeleteValueKey(HKEY_CURRENT_USER, key);
  }

  CExtDataModel& model() { return frame.view().model(); }
  devicelib::SWGStatusViewDlg& dialog() { return *library.status_dialog(); }
  // Drops the toolbox's switchgear symbol number index.
  draw::ShapeId drop(std::size_t index) {
    const std::vector<AuthoredPage> pages = authored_toolbox_pages();
    return model().insert(pages.front().page.items.at(index)->clone());
  }
  void choose(int row, int property, std::string_view key) {
    devicelib::CPropertyTreeComboItem& item = *dialog().rows().at(row).items[property];
    const std::vector<std::string> keys = item.keys();
    const auto at = std::find(keys.begin(), keys.end(), key);
    ASSERT_NE(at, keys.end()) << key;
    item.choose(static_cast<int>(at - keys.begin()));
  }
  std::string label_name(draw::ShapeId id) { return first_label(*model().find(id))->props().name; }
  // The shapes of the drawing as a new one has them (its information lines), and the drawing
  // back to them, for tests that draw case after case.
  std::vector<draw::ShapeId> new_drawing_shapes() {
    std::vector<draw::ShapeId> ids;
    for (const auto& shape : model().shapes())
      ids.push_back(shape->id());
    return ids;
  }
  void back_to(const std::vector<draw::ShapeId>& kept) {
    std::vector<draw::ShapeId> added;
    for (const auto& shape : model().shapes())
      if (std::find(kept.begin(), kept.end(), shape->id()) == kept.end())
        added.push_back(shape->id());
    model().remove(added);
  }

  bool application = (zov::gui::testing::test_app(), true); // before every window
  QTemporaryDir dir;
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  NewDrawingPorts ports;
  CZOV_PlonderDoc doc{ports};
  CMainFrame frame{doc, false, dir.path().toStdString()};
  CPlonder_KUV2_F5Interface library;
};

} // namespace pentrix::library_fixture
