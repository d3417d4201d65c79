#include "editor/app/device_library.h"

#include "editor/app/c_main_frame.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/model/switchgear.h"
#include "editor/view/callback_exports.h"
#include "editor/view/panel_drawing.h"
#include "platform/gui/ui_handles.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace pentrix {
namespace {

void hide_status_view(CZOV_PlonderView& view, devicelib::CDeviceLibraryInterface& library) {
  library.DoSwgStatusViewDlg(0);
  view.set_status_view_shown(0);
}

// Closing the status window (its close box under a window manager) hides it as the status
// view command does, so the command's check and the view's flag follow. Minimising it puts it
// away the same way: a window manager would take the editor's window along.
class StatusWindowCloser final : public QObject {
public:
  StatusWindowCloser(CMainFrame& frame, devicelib::CDeviceLibraryInterface& library)
      : QObject(&frame), m_frame(frame), m_library(library) {}

  void watch() {
    if (QWidget* window = zov::gui::window_of(m_library.status_window()))
      window->installEventFilter(this); // once: installing again only moves it to the front
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      put_away();
      return true;
    }
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowStateChange && window && window->isMinimized())
      // After the window system's change has been told everyone.
      QMetaObject::invokeMethod(this, [this, window] {
        // Back from the window manager's icon first (the editor's window with it), then hidden:
        // a window hidden while minimised would come back minimised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        if (m_frame.isMinimized())
          m_frame.setWindowState(m_frame.windowState() & ~Qt::WindowMinimized);
        QMetaObject::invokeMethod(this, [this] { put_away(); }, Qt::QueuedConnection);
      }, Qt::QueuedConnection);
    return false;
  }

private:
  void put_away() {
    hide_status_view(m_frame.view(), m_library);
    m_frame.update_commands();
  }

  CMainFrame& m_frame;
  devicelib::CDeviceLibraryInterface& m_library;
};

} // namespace

devicelib::CDeviceLibraryInterface& device_library() { return devicelib::device_library_object(); }

void toggle_status_view(CZOV_PlonderView& view, devicelib::CDeviceLibraryInterface& library) {
  CExtDataModel& model = view.model();
  if (!model.design_mode() || view.status_view_shown()) {
    hide_status_view(view, library);
    return;
  }
  library.DoSwgStatusViewDlg(1);
  view.set_status_view_shown(1);
  model.UpdateSwgStatusView();
}

void show_read_only_sheet(CZOV_PlonderView& view, devicelib::CDeviceLibraryInterface& library) {
  CExtDataModel& model = view.model();
  const bool hide = model.design_mode() && view.status_view_shown();
  if (hide)
    toggle_status_view(view, library);
  std::vector<std::string> labels;
  std::vector<std::string> captions;
  model.CollectSwgObjects(labels, captions);
  // The sheet only shows: its answer is not taken back into the drawing's matrix (its page
  // clears the blocks of switchgears without interlocking in the library's copy).
  library.DoReadOnlySheet(labels);
  if (hide)
    toggle_status_view(view, library);
}

void show_panel_view(CZOV_PlonderView& view, devicelib::CDeviceLibraryInterface& library) {
  CExtDataModel& model = view.model();
  view.end_text_editing();
  view.set_tool(0);
  std::vector<std::pair<draw::ShapeId, std::uint32_t>> coloured;
  for (const auto& shape : model.shapes())
    if (draw::Shape* label = first_label(*shape); label && label->props().font.colour != 0) {
      coloured.emplace_back(shape->id(), label->props().font.colour);
      SetSwgTextColour(*shape, 0);
    }
  const bool design = model.design_mode();
  const bool modified = model.is_modified();
  model.set_design_mode(false);
  model.set_modified_flag(false);
  ModelPanelDrawing drawing(model);
  library.DoQvdViewDlg(&drawing);
  model.set_design_mode(design);
  for (const auto& [id, colour] : coloured)
    if (draw::Shape* symbol = model.find(id))
      SetSwgTextColour(*symbol, colour);
  model.set_modified_flag(modified);
  view.viewport()->update();
}

void install_device_library(CMainFrame& frame, devicelib::CDeviceLibraryInterface& library) {
  CZOV_PlonderView& view = frame.view();
  library.Init_KUV2_DLL(editor_callbacks(&view));
  view.library.add_status_info = [&library](std::vector<dt_swg_objects_info>& list) {
    library.AddStatusInfoOfSwgToViewDlg(list);
  };
  view.library.select_rows = [&library](const std::string& name) { library.SelectRowsOfSwgStatusViewDlg(name); };
  view.library.set_display_string = [&library](const std::string& composite, const std::string& text) {
    library.SetSwgDisplayString(composite, text);
  };
  view.library.read_matrix = [&library](dt_binfile_logic& matrix) { library.GetDataFromLogicMatrixDialog(&matrix); };
  EditorHooks& hooks = frame.hooks;
  auto* closer = new StatusWindowCloser(frame, library);
  hooks.switchgear_status = [&frame, &library, closer](CExtDataModel&) {
    toggle_status_view(frame.view(), library);
    closer->watch();
    frame.update_commands();
  };
  hooks.view_interlocking = [&frame, &library](CExtDataModel&) { show_read_only_sheet(frame.view(), library); };
  hooks.panel_view = [&frame, &library](CExtDataModel&) { show_panel_view(frame.view(), library); };
  hooks.status_window = [&library] { return zov::gui::window_of(library.status_window()); };
  // The first new drawing of the run asks for the status view; a later one shows it afresh.
  auto first = std::make_shared<bool>(true);
  hooks.new_drawing = [&frame, &library, first, closer](CExtDataModel&) {
    CZOV_PlonderView& v = frame.view();
    if (std::exchange(*first, false)) {
      v.set_status_view_shown(1);
      return;
    }
    v.set_status_view_shown(1);
    toggle_status_view(v, library);
    toggle_status_view(v, library);
    closer->watch();
  };
  hooks.drawing_shown = [&frame, &library, closer](CExtDataModel&) {
    CZOV_PlonderView& v = frame.view();
    if (v.status_view_shown()) {
      v.set_status_view_shown(0);
      toggle_status_view(v, library);
      closer->watch();
    }
    frame.update_commands();
  };
}

} // namespace pentrix
