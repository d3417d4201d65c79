#pragma once
// The property tree: named properties as a two-column outline. Top-level items are category
// rows; their children are property rows with a label left of the column and a value right
// of it. This class is the control's whole behaviour without windows: the items with their
// ids, the column, the focus and selection, expansion, scrolling, hit testing, the mouse and
// key handling and the notifications with their vetoes. The Qt control
// (common/controls/c_property_tree_ctrl.h) draws it and feeds it the window's events.

#include "common/proptree/property_tree_item.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace proptree {

// Notification codes; a non-zero answer to the last three refuses what they announce.
namespace code {
inline constexpr int inserted = -1101;
inline constexpr int deleting = -1102;
inline constexpr int committed = -1105;
inline constexpr int selection = -1107;
inline constexpr int expanding = -1108;
inline constexpr int divider = -1109;
inline constexpr int value_click = -1110;
} // namespace code

// What HitTest answers.
namespace hit {
inline constexpr int label = 2024;
inline constexpr int divider = 2025;
inline constexpr int button = 2026;
inline constexpr int value = 2027;
inline constexpr int nowhere = 2028;
} // namespace hit

// Bits of the tree style.
namespace tree_style {
inline constexpr unsigned info_pane = 1;
inline constexpr unsigned notify = 2;
inline constexpr unsigned placeholder = 4;
inline constexpr unsigned grey_gutter = 8;
inline constexpr unsigned grey_categories = 16;
} // namespace tree_style

// Who hears the notifications (a dialog).
class NotifyTarget {
public:
  virtual ~NotifyTarget();
  virtual long on_tree_notify(int control_id, int code, CPropertyTreeItem* item) = 0;
};

// The window side: the rows, the in-place editors and repainting.
class EditorHost {
public:
  virtual ~EditorHost();
  // An item joined the tree (it is the last child of its parent).
  virtual void item_inserted(CPropertyTreeItem&) {}
  // An item is about to go (its children went before it).
  virtual void item_removing(CPropertyTreeItem&) {}
  virtual void create_editor(CPropertyTreeEditorItem& item) = 0;
  // Places the editor over the value, shows it and gives it the focus.
  virtual void show_editor(CPropertyTreeEditorItem& item) = 0;
  virtual void hide_editor(CPropertyTreeEditorItem& item) = 0;
  // Places the editor over the value; hides it unless it has the focus when asked to.
  virtual void place_editor(CPropertyTreeEditorItem& item, bool hide_unless_focused) = 0;
  virtual void destroy_editor(CPropertyTreeEditorItem& item) = 0;
  virtual void editor_text_changed(CPropertyTreeEditorItem&) {}
  // Something the rows show changed: layout, expansion, selection, scroll position.
  virtual void redraw() = 0;
};

enum class Key { tab, enter, home, end, left, right, up, down };

class PropertyTree {
public:
  static constexpr int gutter = 16;
  static constexpr int indent = 16;
  static constexpr int divider_reach = 5;
  static constexpr int line = 21;
  static constexpr int min_column = 16;

  PropertyTree();
  ~PropertyTree();
  PropertyTree(const PropertyTree&) = delete;
  PropertyTree& operator=(const PropertyTree&) = delete;

  void set_control_id(int id) { m_control_id = id; }
  int control_id() const { return m_control_id; }
  void set_tree_style(unsigned style) { m_style = style; }
  unsigned tree_style() const { return m_style; }
  void set_editor_host(EditorHost* host) { m_host = host; }
  EditorHost* editor_host() const { return m_host; }
  // The width of a label's text in the font it is drawn in (the Qt side measures).
  void set_text_measure(std::function<int(const std::string&, bool bold)> measure) { m_measure = std::move(measure); }
  int measure(const std::string& text, bool bold) const;
  void set_enabled(bool on) { m_enabled = on; }
  bool is_enabled() const { return m_enabled; }

  // Items. InsertItem appends item as the last child of parent (of the root when null) and
  // answers it; the tree owns it from then on.
  CPropertyTreeItem* InsertItem(std::unique_ptr<CPropertyTreeItem> item, CPropertyTreeItem* parent = nullptr);
  template <class Item>
  Item* insert(CPropertyTreeItem* parent = nullptr) {
    return static_cast<Item*>(InsertItem(std::make_unique<Item>(), parent));
  }
  void DeleteItem(CPropertyTreeItem* item);
  void DeleteAllItems();
  CPropertyTreeItem* root() { return &m_root; }
  CPropertyTreeItem* FindItem(int id);
  void ExpandAllItems();

  void SetColumn(int x);
  int GetColumn() const { return m_column; }
  void SetNotify(bool on, NotifyTarget* target);
  // Sends a notification when they are on; answers the target's answer, else 0.
  long notify(int code, CPropertyTreeItem* item);

  CPropertyTreeItem* GetFocusedItem() const { return m_focused; }
  // Makes item focused, the one selected item, and its row visible.
  void SetFocusedItem(CPropertyTreeItem* item);

  // The client area of the list window.
  void set_client_size(int width, int height);
  int client_width() const { return m_width; }
  int client_height() const { return m_height; }

  // The displayed items in display order (every item whose ancestors are all expanded),
  // laid out: each item's row_x and row_y are set.
  const std::vector<CPropertyTreeItem*>& displayed();
  bool is_displayed(const CPropertyTreeItem* item);
  // The row at a client point, or null.
  CPropertyTreeItem* item_at(int x, int y);
  int HitTest(int x, int y);
  // The left end of an item's label: after the gutter on a category row, after the expand
  // button on a row that has one.
  static int label_left(const CPropertyTreeItem& item);

  // Scrolling in pixels.
  int content_height();
  int scroll_offset() const { return m_scroll; }
  void set_scroll_offset(int offset);
  void scroll_by(int pixels) { set_scroll_offset(m_scroll + pixels); }
  // Expands the ancestors of item and scrolls it into the client area.
  void make_visible(CPropertyTreeItem* item);

  // The list window's mouse and keys, in client coordinates.
  void left_button_down(int x, int y);
  void mouse_move(int x, int y);
  void left_button_up(int x, int y);
  void double_click(int x, int y);
  void wheel(int delta);
  void key(Key key, bool shift = false);
  bool dragging_column() const { return m_dragging; }
  // Where the bar of a column drag stands.
  int drag_x() const { return m_drag_x; }

  // After a commit or another change of what the rows show.
  void refresh();
  // Every item's OnMove (the column or the size changed).
  void move_all_items();

private:
  void delete_children(CPropertyTreeItem& item);
  // Asks the window side to draw the rows again.
  void repaint();
  void deselect_all();
  void select_only(CPropertyTreeItem* item);
  void layout();
  void clamp_scroll();
  // Expands or collapses item unless the target refuses; clears a focus that leaves sight.
  void toggle_expanded(CPropertyTreeItem* item);
  // The focus moves to item (may be null): deselect all, select it, report, scroll to it.
  void move_focus(CPropertyTreeItem* item);
  void activate_property_row(CPropertyTreeItem* item);
  CPropertyTreeItem* neighbour(CPropertyTreeItem* item, int step);
  template <class Visit>
  void visit(CPropertyTreeItem& item, Visit&& visit);

  CPropertyTreeItem m_root;
  std::vector<CPropertyTreeItem*> m_displayed;
  CPropertyTreeItem* m_focused = nullptr;
  int m_column = 150;
  int m_scroll = 0;
  int m_counter = 0;
  int m_control_id = 0;
  unsigned m_style = 0;
  NotifyTarget* m_target = nullptr;
  EditorHost* m_host = nullptr;
  std::function<int(const std::string&, bool)> m_measure;
  int m_width = 0;
  int m_height = 0;
  bool m_enabled = true;
  bool m_dragging = false;
  int m_drag_x = 0;
};

} // namespace proptree
