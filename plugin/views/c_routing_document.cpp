/*
 * Keeps one view pointer per item and picks the entry by the item take_context stored last, so
 * that call has to come before attach_view and activate.
 */
#include "plugin/views/c_routing_document.h"

#include "platform/gui/view.h"
#include "plugin/core/c_window_context.h"

c_routing_document::c_routing_document(unsigned title, const char* view_class, int item_count)
    : c_plugin_document(title, on_activate::extra_window, view_class), m_views(std::size_t(item_count)) {}

int c_routing_document::doc_command(unsigned code) {
  switch (code) {
  case attach_view: {
    const int item = current_item();
    if (!holds(item)) {
      // Deletes this document, so nothing but the return may follow.
      close_document();
      return 0;
    }
    m_views[std::size_t(item)] = first_view();
    return 1;
  }
  case activate: {
    const int item = current_item();
    if (!holds(item))
      return 0;
    QPointer<zov::gui::View>& entry = m_views[std::size_t(item)];
    // The QPointer is null again once its view is destroyed, so a closed window is opened anew.
    if (entry) {
      bring_to_front(entry);
      return 0;
    }
    entry = open_extra_window();
    return entry ? 1 : 0;
  }
  case close:
    return close_document();
  default:
    return 0;
  }
}

void c_routing_document::take_context(c_window_context& context) { m_current_item = context.item; }

void c_routing_document::clear_entry(int index) {
  if (holds(index))
    m_views[std::size_t(index)] = nullptr;
}

zov::gui::View* c_routing_document::view_of(int item) const {
  return holds(item) ? m_views[std::size_t(item)].data() : nullptr;
}
