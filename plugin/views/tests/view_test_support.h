#pragma once
// What every test of the plug-in's views stands on, in one place:
// - ViewTest: a fresh registry folder; the host's MDI main frame with the plug-in logged in
//   and its windows made by its templates (PluginWindowTestOn); the host lending a scripted
//   device client (scripted_data_device by default, with per-call answers and failures) and
//   a communication mutex; window timers on manual time, so a view's timer ticks only when
//   the test fires it; opening, activating and closing windows as the host and the user do;
//   with a simulated relay, entering the parameter mode and the values the relay holds.
// - printed_rows and record_pages: what a print drew, read back as the rows of a table.

#include "platform/gui/child_frame.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/printing.h"
#include "platform/gui/tests/recording_canvas.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/window_timers.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/plugin_entry.h"
#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/tests/scripted_data_device.h"
#include "plugin/views/c_form_view.h"
#include "plugin/views/c_view_para_tree.h"
#include "plugin/views/tests/plugin_window_test.h"

class TVisualListCtrl;

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace plugin_test {

/// The MDI child frame that holds view, or null.
inline zov::gui::ChildFrame* frame_of(zov::gui::View& view) {
  return dynamic_cast<zov::gui::ChildFrame*>(view.parent_frame());
}

template <class Device = scripted_data_device>
class ViewTestOn : public PluginWindowTestOn<zov::test_support::RegistryFolderTest> {
protected:
  void SetUp() override {
    host.client = &device; // lent from the log-in on
    host.mutex = &mutex;
    PluginWindowTestOn::SetUp();
  }

  /// Opens the window of a program-tree item as the host does; the view of the window that is
  /// active afterwards as a View, or null when there is none or it is of another class.
  template <class View>
  View* open(int32_t item) {
    plugin->open_item(0, item);
    zov::gui::testing::process_pending();
    zov::gui::ChildFrame* frame = main_frame->active_child();
    return frame ? dynamic_cast<View*>(frame->widget()) : nullptr;
  }

  /// Makes the frame of view the active window, as a click on it does.
  static void activate(zov::gui::View& view) {
    if (auto* frame = frame_of(view))
      frame->activate();
    zov::gui::testing::process_pending();
  }

  /// Closes the frame of view as the user does; view is gone afterwards.
  static void close(zov::gui::View& view) {
    if (auto* frame = frame_of(view))
      frame->close();
    zov::gui::testing::process_pending();
  }

  /// A tree window opened by its program-tree item and built to the end; null as open gives it.
  template <class View>
  View* open_tree(int32_t item) {
    View* view = open<View>(item);
    if (view) {
      EXPECT_TRUE(view->timers().fire(View::BuildTimer));
      while (view->timers().fire(c_view_para_tree::SliceTimer)) {
      }
    }
    return view;
  }

  /// One tick of the view's timer; false when it does not run.
  static bool tick(c_form_view& view) { return view.timers().fire(view.timer_id()); }

  // With a simulated relay as the device (its relay() the relay's own client):
  /// Opens the relay's edit session of set and puts the host and the plug-in into parameter
  /// mode.
  void enter_parameter_mode(uint16_t set = 1) {
    int32_t ok = 0;
    ASSERT_EQ(device.relay().begin_edit(set, plugin_ids::SessionUser, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
    host.parameter_mode = 1;
    device_module()->set_parameter_mode(1);
  }
  /// The value the relay holds for a parameter in a set (0: the edit session).
  int32_t relay_value(int32_t code, uint16_t set, uint16_t element = 1) {
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    device.relay().read_parameter_info(code, set, element, &valid, &type, &value, &minimum, &maximum, &factor);
    return value;
  }

  zov::gui::WindowTimers::ManualTime manual_time;
  Device device;
  fake_comm_mutex mutex;
};

using ViewTest = ViewTestOn<>;

/// A double click with the mouse on the empty area of list below its last row, as the user
/// makes it; the frame of view is made tall enough to show that area first. False when the
/// list shows no empty area there.
bool double_click_empty_area(zov::gui::View& view, TVisualListCtrl& list);

/// While it lives, a modal dialog that the test did not script is refused and recorded; at its
/// end none may have run, and the scripts are reset.
class strict_modal_scripts {
public:
  strict_modal_scripts() { zov::gui::ModalScripts::refuse_unscripted(true); }
  ~strict_modal_scripts() {
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
  }
  strict_modal_scripts(const strict_modal_scripts&) = delete;
  strict_modal_scripts& operator=(const strict_modal_scripts&) = delete;
};

// The operations a print drew on one page.
using printed_page = std::vector<zov::gui::RecordingCanvas::Op>;

/// Runs job as the framework's print loop does, from its first to its last page, on a page of
/// paper (device units); the operations of each page (what begin_printing drew counts to the
/// first page, what end_printing drew to the last).
std::vector<printed_page> record_pages(zov::gui::Printable& job, const zov::gui::Rect& paper);

/// The texts drawn on a page as the rows of a table: texts whose top edges agree form a row,
/// its cells in the order of their left edges; the rows from top to bottom.
std::vector<std::vector<std::string>> printed_rows(std::span<const zov::gui::RecordingCanvas::Op> page);

} // namespace plugin_test
