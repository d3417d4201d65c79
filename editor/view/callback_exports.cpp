#include "editor/view/callback_exports.h"

#include "editor/view/c_zov_plonder_view.h"
#include "platform/core/boundary_guard.h"

#include <algorithm>

namespace pentrix {
namespace {

CZOV_PlonderView*& current_view() {
  static CZOV_PlonderView* view = nullptr;
  return view;
}

// The top-level switchgear symbols.
std::vector<draw::Shape*> composites(CExtDataModel& model) {
  std::vector<draw::Shape*> found;
  for (const auto& shape : model.shapes())
    if (shape->kind() == draw::ShapeKind::composite)
      found.push_back(shape.get());
  return found;
}

} // namespace

void set_export_view(CZOV_PlonderView* view) { current_view() = view; }
CZOV_PlonderView* export_view() { return current_view(); }

namespace callbacks {

int GET_DEVICE_TYP() {
  return zov::guard_boundary("_GET_DEVICE_TYP@0", [] {
    CZOV_PlonderView* view = export_view();
    return view ? static_cast<int>(view->model().device_type()) : 0;
  }, 0);
}

void GET_INTERLOCKING_DATA(dt_binfile_logic* buffer) {
  zov::guard_boundary("_GET_INTERLOCKING_DATA@4", [buffer] {
    CZOV_PlonderView* view = export_view();
    if (!view || !buffer)
      return;
    CExtDataModel& model = view->model();
    model.GatherInterlockingData();
    for (int b = 0; b < switchgear_blocks; ++b) {
      const dt_binfile_logic_block& from = model.interlocking().blocks[b];
      std::copy(std::begin(from.on), std::end(from.on), buffer->blocks[b].on);
      std::copy(std::begin(from.off), std::end(from.off), buffer->blocks[b].off);
    }
  });
}

int GET_SWG_DATA() {
  return zov::guard_boundary("_GET_SWG_DATA@0", [] {
    CZOV_PlonderView* view = export_view();
    return view && view->model().UpdateSwgStatusView() ? 1 : 0;
  }, 0);
}

// The two saves write only into a drawing open for design.
void SAVE_INTERLOCKING_DATA(const std::vector<std::string>* composite_names) {
  zov::guard_boundary("_SAVE_INTERLOCKING_DATA@4", [composite_names] {
    CZOV_PlonderView* view = export_view();
    if (!view || !composite_names || !view->model().design_mode())
      return;
    dt_binfile_logic edited = view->model().interlocking();
    if (view->library.read_matrix)
      view->library.read_matrix(edited);
    view->model().SaveInterlockingData(*composite_names, edited);
  });
}

void SAVE_SWG_CONFIG_DATA(const std::vector<swg_config>* configs, const std::vector<std::string>* composite_names) {
  zov::guard_boundary("_SAVE_SWG_CONFIG_DATA@8", [configs, composite_names] {
    CZOV_PlonderView* view = export_view();
    if (!view || !configs || !composite_names || !view->model().design_mode())
      return;
    view->model().SaveSwgConfigData(*configs, *composite_names);
  });
}

void SELECT_SWG(std::string composite_name) {
  zov::guard_boundary("_SELECT_SWG@4", [&composite_name] {
    CZOV_PlonderView* view = export_view();
    if (!view || !view->model().design_mode())
      return;
    view_rules::Selection matches;
    for (draw::Shape* composite : composites(view->model()))
      if (equal_no_case(composite->props().name, composite_name))
        matches.push_back(composite->id());
    if (!matches.empty())
      view->select_switchgears(matches);
  });
}

void SELECT_SWG_NO(int n, std::string* caption) {
  zov::guard_boundary("_SELECT_SWG_NO@8", [n, caption] {
    CZOV_PlonderView* view = export_view();
    if (!caption)
      return;
    caption->clear();
    if (!view || n < 0 || n > 9)
      return;
    for (draw::Shape* composite : composites(view->model())) {
      const std::string point = GetInsertPointName(*composite);
      if (point.empty() || point[0] != static_cast<char>('0' + n))
        continue;
      view->select_switchgears({composite->id()});
      if (draw::Shape* label = first_label(*composite))
        *caption = label->props().caption;
      return;
    }
  });
}

} // namespace callbacks

const devicelib::HostExport* editor_callbacks() {
  using devicelib::host_export_entry;
  namespace names = devicelib::host_export;
  static const devicelib::HostExport table[] = {
      host_export_entry(names::get_device_typ, &callbacks::GET_DEVICE_TYP),
      host_export_entry(names::get_interlocking_data, &callbacks::GET_INTERLOCKING_DATA),
      host_export_entry(names::get_swg_data, &callbacks::GET_SWG_DATA),
      host_export_entry(names::save_interlocking_data, &callbacks::SAVE_INTERLOCKING_DATA),
      host_export_entry(names::save_swg_config_data, &callbacks::SAVE_SWG_CONFIG_DATA),
      host_export_entry(names::select_swg, &callbacks::SELECT_SWG),
      host_export_entry(names::select_swg_no, &callbacks::SELECT_SWG_NO),
      devicelib::HostExport{},
  };
  return table;
}

} // namespace pentrix
