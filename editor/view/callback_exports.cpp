/*
 * Lets the device library read and change the drawing through a view. Each callback runs its body
 * inside zov::guard_boundary under its export name, checks its pointers first and then works on
 * the view's model. The two selecting callbacks search the list built by composites() and mark
 * what they find through the view's select_switchgears. editor_callbacks wraps the callbacks in
 * lambdas that share one guarded view pointer, so the null checks here also cover a view already
 * destroyed.
 */
#include "editor/view/callback_exports.h"

#include "editor/view/c_zov_plonder_view.h"
#include "platform/core/boundary_guard.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace pentrix {
namespace {

// The top-level switchgear symbols.
std::vector<draw::Shape*> composites(CExtDataModel& model) {
  std::vector<draw::Shape*> found;
  // The pointers are borrowed from the model, so use the list before shapes are removed. Its order
  // is that of model.shapes(), which decides the symbol SELECT_SWG_NO finds first.
  for (const auto& shape : model.shapes())
    if (shape->kind() == draw::ShapeKind::composite)
      found.push_back(shape.get());
  return found;
}

} // namespace

namespace callbacks {

int GET_DEVICE_TYP(CZOV_PlonderView* view) {
  return zov::guard_boundary("_GET_DEVICE_TYP@0", [view] {
    return view ? static_cast<int>(view->model().device_type()) : 0;
  }, 0);
}

void GET_INTERLOCKING_DATA(CZOV_PlonderView* view, dt_binfile_logic* buffer) {
  zov::guard_boundary("_GET_INTERLOCKING_DATA@4", [view, buffer] {
    if (!view || !buffer)
      return;
    CExtDataModel& model = view->model();
    // Must come before the copying, which reads the matrix back from the model.
    model.GatherInterlockingData();
    for (int b = 0; b < switchgear_blocks; ++b) {
      const dt_binfile_logic_block& from = model.interlocking().blocks[b];
      // Only the on and off arrays of each block are written; anything else in the caller's buffer
      // stays as it was.
      std::copy(std::begin(from.on), std::end(from.on), buffer->blocks[b].on);
      std::copy(std::begin(from.off), std::end(from.off), buffer->blocks[b].off);
    }
  });
}

int GET_SWG_DATA(CZOV_PlonderView* view) {
  return zov::guard_boundary("_GET_SWG_DATA@0", [view] {
    // The && is evaluated before the ?:, so a null view gives 0 without touching a model.
    return view && view->model().UpdateSwgStatusView() ? 1 : 0;
  }, 0);
}

// The two saves write only into a drawing open for design.
void SAVE_INTERLOCKING_DATA(CZOV_PlonderView* view, const std::vector<std::string>* composite_names) {
  zov::guard_boundary("_SAVE_INTERLOCKING_DATA@4", [view, composite_names] {
    if (!view || !composite_names || !view->model().design_mode())
      return;
    // A copy, so the model's own matrix is not edited in place. Without a read_matrix call the
    // matrix is saved as the model holds it.
    dt_binfile_logic edited = view->model().interlocking();
    if (view->library.read_matrix)
      view->library.read_matrix(edited);
    view->model().SaveInterlockingData(*composite_names, edited);
  });
}

void SAVE_SWG_CONFIG_DATA(CZOV_PlonderView* view, const std::vector<swg_config>* configs,
                          const std::vector<std::string>* composite_names) {
  zov::guard_boundary("_SAVE_SWG_CONFIG_DATA@8", [view, configs, composite_names] {
    if (!view || !configs || !composite_names || !view->model().design_mode())
      return;
    view->model().SaveSwgConfigData(*configs, *composite_names);
  });
}

void SELECT_SWG(CZOV_PlonderView* view, std::string composite_name) {
  zov::guard_boundary("_SELECT_SWG@4", [view, &composite_name] {
    if (!view || !view->model().design_mode())
      return;
    // Collects every symbol of that name, ignoring case, as several may share one.
    view_rules::Selection matches;
    for (draw::Shape* composite : composites(view->model()))
      if (equal_no_case(composite->props().name, composite_name))
        matches.push_back(composite->id());
    // Without a match the current selection stays.
    if (!matches.empty())
      view->select_switchgears(matches);
  });
}

void SELECT_SWG_NO(CZOV_PlonderView* view, int n, std::string* caption) {
  zov::guard_boundary("_SELECT_SWG_NO@8", [view, n, caption] {
    if (!caption)
      return;
    // Cleared before the other checks, so a failed search never leaves an old caption.
    caption->clear();
    // The number is compared as one digit, hence 0 to 9.
    if (!view || n < 0 || n > 9)
      return;
    for (draw::Shape* composite : composites(view->model())) {
      const std::string point = GetInsertPointName(*composite);
      // Only the first character counts: n = 3 gives '3', which matches "3A" but not "A3".
      if (point.empty() || point[0] != static_cast<char>('0' + n))
        continue;
      view->select_switchgears({composite->id()});
      // A symbol without a label is still selected; its caption stays empty.
      if (draw::Shape* label = first_label(*composite))
        *caption = label->props().caption;
      return;
    }
  });
}

} // namespace callbacks

devicelib::HostExports editor_callbacks(CZOV_PlonderView* view) {
  using devicelib::host_export_entry;
  namespace names = devicelib::host_export;
  // The view as long as it lives: a binding that outlasts it finds no view.
  const QPointer<CZOV_PlonderView> bound(view);
  // Each lambda holds its own copy of bound and turns it into a plain pointer only when called.
  return {
      host_export_entry(names::get_device_typ, [bound] { return callbacks::GET_DEVICE_TYP(bound); }),
      host_export_entry(names::get_interlocking_data,
                        [bound](dt_binfile_logic* buffer) { callbacks::GET_INTERLOCKING_DATA(bound, buffer); }),
      host_export_entry(names::get_swg_data, [bound] { return callbacks::GET_SWG_DATA(bound); }),
      host_export_entry(names::save_interlocking_data, [bound](const std::vector<std::string>* names) {
        callbacks::SAVE_INTERLOCKING_DATA(bound, names);
      }),
      host_export_entry(names::save_swg_config_data,
                        [bound](const std::vector<swg_config>* configs, const std::vector<std::string>* names) {
                          callbacks::SAVE_SWG_CONFIG_DATA(bound, configs, names);
                        }),
      host_export_entry(names::select_swg,
                        [bound](std::string name) { callbacks::SELECT_SWG(bound, std::move(name)); }),
      host_export_entry(names::select_swg_no,
                        [bound](int n, std::string* caption) { callbacks::SELECT_SWG_NO(bound, n, caption); }),
      devicelib::HostExport{},
  };
}

} // namespace pentrix
