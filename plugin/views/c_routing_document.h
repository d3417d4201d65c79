#pragma once
// c_routing_document: a document with one window per item (per logic function, per output
// relay). The device module hands it the item (take_context) before it sends a command; the first request for
// an item opens a window on the document, later ones bring that window to the front. A
// document made for an item outside its range closes again, so no window stands for an item
// that does not exist.

#include "plugin/views/c_plugin_document.h"

#include <QPointer>

#include <vector>

class c_routing_document : public c_plugin_document {
public:
  /// attach_view: the template's window becomes the current item's (1). activate: the current
  /// item's window comes to the front (0), or one more window opens for it (1; 0 when none
  /// can be made). close: 1. An item outside the range: 0, and nothing opens.
  int doc_command(unsigned code) override;

  /// Forgets the window of the item index; an index outside the items does nothing. The
  /// item's view calls it when it closes.
  void clear_entry(int index);
  /// The view of the item's window, or null.
  zov::gui::View* view_of(int item) const;

  /// Takes the item whose window is asked for now; it may lie outside the items.
  void take_context(c_window_context& context) override;

protected:
  c_routing_document(unsigned title, const char* view_class, int item_count);

  /// The item named last (-1 before any).
  int current_item() const { return m_current_item; }

private:
  bool holds(int item) const { return item >= 0 && item < int(m_views.size()); }

  // Borrowed: a view that goes empties its entry.
  std::vector<QPointer<zov::gui::View>> m_views;
  int m_current_item = -1;
};
