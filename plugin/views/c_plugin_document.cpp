/*
 * Gives the plug-in's documents their title, their answers to activate and close, and their
 * sign-off from the device module. What activate does is fixed at construction by on_activate; an
 * extra window also needs the view class name given there.
 */
#include "plugin/views/c_plugin_document.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/mdi_frame.h"
#include "platform/gui/view.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"

c_plugin_document::c_plugin_document(unsigned title, on_activate answer, const char* extra_view_class)
    : m_title(title), m_on_activate(answer), m_extra_view_class(extra_view_class) {}

// Signing off here covers every way a document can be destroyed, so the module's table does not
// keep a pointer to it. Without a module there is nothing to leave.
c_plugin_document::~c_plugin_document() {
  if (c_dll_module* module = device_module())
    module->forget_document(this);
}

bool c_plugin_document::on_new_document() {
  if (!Document::on_new_document())
    return false;
  if (m_title != 0)
    set_title(zov::load_string(m_title));
  return true;
}

int c_plugin_document::doc_command(unsigned code) {
  switch (code) {
  case activate:
    switch (m_on_activate) {
    case on_activate::bring_to_front:
      // The answer is 1 even when there is no view to bring forward, as bring_to_front reports
      // nothing back.
      bring_to_front(first_view());
      return 1;
    case on_activate::extra_window:
      return open_extra_window() ? 1 : 0;
    case on_activate::nothing:
      return 0;
    }
    return 0;
  case close:
    return close_document();
  default:
    return 0;
  }
}

void c_plugin_document::bring_to_front(zov::gui::View* view) {
  if (auto* frame = view ? dynamic_cast<zov::gui::ChildFrame*>(view->parent_frame()) : nullptr) {
    frame->show();
    frame->activate();
  }
}

// The new frame follows the active child of the host's main frame, as the template's own
// frames do.
zov::gui::View* c_plugin_document::open_extra_window() {
  zov::gui::MdiFrame* main_frame = plugin_state().main_frame;
  zov::gui::DocTemplate* maker = doc_template();
  // All three are needed before a frame can be made; a document built without an extra view class
  // ends here.
  if (!main_frame || !maker || !m_extra_view_class)
    return nullptr;
  zov::gui::ChildFrame* frame = maker->create_new_frame(*this, main_frame->active_child(), m_extra_view_class);
  if (!frame)
    return nullptr;
  maker->initial_update_frame(*frame, *this, true); // captions the frames "title:1", "title:2" ...
  return frame->active_view();
}

int c_plugin_document::close_document() {
  // After this call no member may be touched, so the answer is a constant and callers must return
  // at once.
  on_close_document(); // deletes this document
  return 1;
}
