/*
 * Keeps the items under a hidden root, works out which rows show and where, and turns mouse and
 * key input into selection, expansion, scrolling and editing. HitTest and item_at match a click to
 * a row, notify asks the target, and then the item's hooks run and the host redraws. Row positions
 * are content coordinates, m_scroll away from client coordinates. They hold only until the items
 * change, so code lays out again before using them.
 */
#include "common/proptree/property_tree.h"

#include <algorithm>
#include <cstdlib>

namespace proptree {

PropertyTree::PropertyTree() { m_root.m_tree = this; }

PropertyTree::~PropertyTree() {
  // No one hears the deletions of a tree that goes; its editor windows go with the window.
  m_target = nullptr;
  m_host = nullptr;
  DeleteAllItems();
}

int PropertyTree::measure(const std::string& text, bool bold) const {
  if (m_measure)
    return m_measure(text, bold);
  return static_cast<int>(text.size()) * 7;
}

template <class Visit>
void PropertyTree::visit(CPropertyTreeItem& item, Visit&& visit_one) {
  visit_one(item);
  for (const auto& child : item.m_children)
    visit(*child, visit_one);
}

CPropertyTreeItem* PropertyTree::InsertItem(std::unique_ptr<CPropertyTreeItem> item, CPropertyTreeItem* parent) {
  if (!item)
    return nullptr;
  CPropertyTreeItem* into = parent ? parent : &m_root;
  item->m_id = ++m_counter;
  item->m_parent = into;
  item->m_tree = this;
  CPropertyTreeItem* inserted = item.get();
  into->m_children.push_back(std::move(item));
  if (m_host)
    m_host->item_inserted(*inserted);
  notify(code::inserted, inserted);
  clamp_scroll();
  repaint();
  return inserted;
}

void PropertyTree::delete_children(CPropertyTreeItem& item) {
  while (!item.m_children.empty()) {
    DeleteItem(item.m_children.front().get());
    refresh();
  }
}

// Announces item first, then deletes its children the same way, so a parent is reported before its
// children but destroyed after them. The root is reported as null and stays, only emptied.
void PropertyTree::DeleteItem(CPropertyTreeItem* item) {
  if (!item)
    return;
  m_displayed.clear();
  notify(code::deleting, item == &m_root ? nullptr : item);
  delete_children(*item);
  if (item == &m_root)
    return;
  // Must come before the erase below, or m_focused would point to a destroyed item. No selection
  // notification is sent for it.
  if (m_focused == item)
    m_focused = nullptr;
  // The editor goes while the item is still whole and linked to its tree, which it needs to reach
  // the host.
  item->OnDestroyWindow();
  if (m_host)
    m_host->item_removing(*item);
  auto& siblings = item->m_parent->m_children;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [item](const auto& c) { return c.get() == item; });
  if (it != siblings.end())
    siblings.erase(it); // destroys the item
}

void PropertyTree::DeleteAllItems() {
  DeleteItem(&m_root);
  refresh();
  m_counter = 1;
}

CPropertyTreeItem* PropertyTree::FindItem(int id) {
  CPropertyTreeItem* found = nullptr;
  for (const auto& top : m_root.m_children)
    visit(*top, [&](CPropertyTreeItem& item) {
      if (!found && item.m_id == id)
        found = &item;
    });
  return found;
}

void PropertyTree::ExpandAllItems() {
  for (const auto& top : m_root.m_children)
    visit(*top, [](CPropertyTreeItem& item) { item.Expand(true); });
  refresh();
}

// The right limit counts only once the client area has a size, so a column set earlier is kept. At
// width 300 the column ends at 284, and a wanted 5 becomes 16.
void PropertyTree::SetColumn(int x) {
  const int wanted = std::max(x, min_column);
  m_column = (m_width > 0 && m_height > 0 && wanted >= m_width - gutter) ? m_width - gutter : wanted;
  repaint();
}

void PropertyTree::SetNotify(bool on, NotifyTarget* target) {
  m_target = target;
  m_style = on ? (m_style | tree_style::notify) : (m_style & ~tree_style::notify);
  refresh();
}

// Without a listening target the answer is 0, which callers take as consent, so the action goes
// ahead.
long PropertyTree::notify(int code, CPropertyTreeItem* item) {
  if (!(m_style & tree_style::notify) || !m_target)
    return 0;
  if (code < code::value_click || code > code::inserted || code == -1104)
    return 0;
  return m_target->on_tree_notify(m_control_id, code, item);
}

void PropertyTree::SetFocusedItem(CPropertyTreeItem* item) {
  select_only(item);
  m_focused = item;
  make_visible(item);
  repaint();
}

void PropertyTree::set_client_size(int width, int height) {
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  clamp_scroll();
  move_all_items();
  repaint();
}

// Walks the open branches depth first and gives each row its content position. Rows of 21 pixels
// land at 0, 21, 42; a property one level below its category starts at x 16. Items in a collapsed
// branch keep their old position.
void PropertyTree::layout() {
  m_displayed.clear();
  int y = 0;
  auto place = [&](auto& self, CPropertyTreeItem& parent) -> void {
    for (const auto& child : parent.m_children) {
      child->m_row_x = child->depth() * indent;
      child->m_row_y = y;
      y += child->m_row_height;
      m_displayed.push_back(child.get());
      if (child->m_expanded)
        self(self, *child);
    }
  };
  place(place, m_root);
}

// The reference is to m_displayed, which each layout clears and refills, so do not call anything
// that lays out while looping over it.
const std::vector<CPropertyTreeItem*>& PropertyTree::displayed() {
  layout();
  return m_displayed;
}

bool PropertyTree::is_displayed(const CPropertyTreeItem* item) {
  const auto& rows = displayed();
  return std::find(rows.begin(), rows.end(), item) != rows.end();
}

CPropertyTreeItem* PropertyTree::item_at(int, int y) {
  const int at = y + m_scroll;
  for (CPropertyTreeItem* item : displayed())
    if (at >= item->m_row_y && at < item->m_row_y + item->m_row_height)
      return item;
  return nullptr;
}

// The tests run in order of precedence. With the column at 150, x 145 to 155 is the divider on a
// property row and 156 on is the value; a category has no divider, so there the same strip falls
// through to button or label.
int PropertyTree::HitTest(int x, int y) {
  const CPropertyTreeItem* item = item_at(x, y);
  if (!item)
    return hit::nowhere;
  if (!item->is_category() && std::abs(x - m_column) <= divider_reach)
    return hit::divider;
  if (x > m_column + divider_reach)
    return hit::value;
  if (item->button_box().contains(x, y + m_scroll))
    return hit::button;
  return hit::label;
}

int PropertyTree::label_left(const CPropertyTreeItem& item) {
  if (item.is_category())
    return gutter + 2;
  return item.row_x() + (item.has_children() ? indent : 0) + 2;
}

int PropertyTree::content_height() {
  int height = 0;
  for (const CPropertyTreeItem* item : displayed())
    height += item->m_row_height;
  return height;
}

// Content that is at most as high as the client area is not scrolled; with height 100 and content
// 210 the offset stays within 0 to 109. SetColumn runs again so that a narrower window pulls the
// column in.
void PropertyTree::clamp_scroll() {
  const int page = m_height + 1;
  const int range = content_height();
  m_scroll = range < page ? 0 : std::clamp(m_scroll, 0, range - page);
  SetColumn(m_column);
}

void PropertyTree::set_scroll_offset(int offset) {
  m_scroll = offset;
  clamp_scroll();
  move_all_items();
}

void PropertyTree::make_visible(CPropertyTreeItem* item) {
  if (!item)
    return;
  for (CPropertyTreeItem* up = item->m_parent; up && up != &m_root; up = up->m_parent)
    if (!up->m_expanded)
      up->Expand(true);
  layout();
  // Scrolls by the least that shows the row: a 21 pixel row at 210 in a client 100 high asks for
  // offset 131.
  const int top = item->m_row_y - m_scroll;
  if (top < 0)
    set_scroll_offset(item->m_row_y);
  else if (top + item->m_row_height > m_height)
    set_scroll_offset(item->m_row_y + item->m_row_height - m_height);
  else
    clamp_scroll();
}

void PropertyTree::refresh() {
  clamp_scroll();
  move_all_items();
  repaint();
}

void PropertyTree::repaint() {
  if (m_host)
    m_host->redraw();
}

void PropertyTree::move_all_items() {
  layout();
  for (const auto& top : m_root.m_children)
    visit(*top, [](CPropertyTreeItem& item) { item.OnMove(); });
}

void PropertyTree::deselect_all() {
  for (const auto& top : m_root.m_children)
    visit(*top, [](CPropertyTreeItem& item) {
      if (item.m_selected)
        item.Select(false);
    });
}

// One item at most shows selected: the focused one.
void PropertyTree::select_only(CPropertyTreeItem* item) {
  for (const auto& top : m_root.m_children)
    visit(*top, [item](CPropertyTreeItem& other) {
      if (other.m_selected && &other != item)
        other.Select(false);
    });
  if (item && !item->m_selected)
    item->Select(true);
}

void PropertyTree::toggle_expanded(CPropertyTreeItem* item) {
  if (notify(code::expanding, item) != 0)
    return;
  item->Expand(!item->m_expanded);
  refresh();
  if (m_focused && !is_displayed(m_focused)) {
    m_focused->Select(false);
    m_focused = nullptr;
    notify(code::selection, nullptr);
  }
}

void PropertyTree::activate_property_row(CPropertyTreeItem* item) {
  if (item && !item->is_category() && !item->m_read_only)
    item->Activate();
}

void PropertyTree::left_button_down(int x, int y) {
  if (!m_enabled)
    return;
  const int where = HitTest(x, y);
  CPropertyTreeItem* item = item_at(x, y);
  if (where == hit::divider) {
    if (notify(code::divider, item) == 0) {
      m_dragging = true;
      m_drag_x = x - 2;
    }
    return;
  }
  if (where == hit::button) {
    toggle_expanded(item);
    return;
  }
  // For an editor item this also hides an open editor, through OnDeselect.
  deselect_all();
  if (!item) {
    m_focused = nullptr;
    notify(code::selection, nullptr);
    repaint();
    return;
  }
  item->Select(true);
  // Sent while m_focused is still the former item. item is used again afterwards, so a handler
  // must not delete it.
  notify(code::selection, item);
  if (where == hit::value && !item->is_category() && notify(code::value_click, item) == 0)
    activate_property_row(item);
  // Already selected, so select_only leaves item alone and an editor just shown is not hidden by
  // OnDeselect.
  SetFocusedItem(item);
}

void PropertyTree::mouse_move(int x, int) {
  if (!m_dragging)
    return;
  m_drag_x = x - 2;
  repaint();
}

void PropertyTree::left_button_up(int x, int) {
  if (!m_dragging)
    return;
  m_dragging = false;
  SetColumn(x <= 40 ? 41 : std::min(x, m_width - 25));
  move_all_items();
  repaint();
}

void PropertyTree::double_click(int x, int y) {
  if (!m_enabled)
    return;
  const int where = HitTest(x, y);
  CPropertyTreeItem* item = item_at(x, y);
  if (where == hit::divider) {
    // Fits the column to the widest displayed property label: one of 80 pixels starting at 18
    // gives 98, so the column goes to 103 if the width allows.
    int widest = 0;
    for (const CPropertyTreeItem* row : displayed())
      if (!row->is_category())
        widest = std::max(widest, label_left(*row) + measure(row->m_label, false));
    SetColumn(std::min(widest + 5, m_width - 25));
    move_all_items();
    repaint();
    return;
  }
  if (!item || !item->has_children())
    return;
  if (where == hit::value && !item->is_category())
    return;
  if (where != hit::button) {
    deselect_all();
    item->Select(true);
    if (m_focused != item) {
      m_focused = item;
      notify(code::selection, item);
    }
  }
  toggle_expanded(item);
}

void PropertyTree::wheel(int delta) {
  if (delta == 0 || content_height() < m_height)
    return;
  scroll_by(delta > 0 ? -line : line);
  repaint();
}

// From no row, or one that is out of sight, a step up starts at the last row and a step down at
// the first. At either end item itself is answered, so the focus stays put.
CPropertyTreeItem* PropertyTree::neighbour(CPropertyTreeItem* item, int step) {
  const auto& rows = displayed();
  if (rows.empty())
    return nullptr;
  if (!item)
    return step < 0 ? rows.back() : rows.front();
  const auto it = std::find(rows.begin(), rows.end(), item);
  if (it == rows.end())
    return step < 0 ? rows.back() : rows.front();
  const auto index = (it - rows.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(rows.size()))
    return item;
  return rows[static_cast<std::size_t>(index)];
}

// Even with item unchanged it is deselected and selected again, which hides its editor, but the
// target hears only of a real change.
void PropertyTree::move_focus(CPropertyTreeItem* item) {
  deselect_all();
  if (item)
    item->Select(true);
  const bool changed = item != m_focused;
  m_focused = item;
  if (changed)
    notify(code::selection, item);
  make_visible(item);
  repaint();
}

void PropertyTree::key(Key pressed, bool shift) {
  if (!m_enabled)
    return;
  switch (pressed) {
  case Key::tab:
    if (m_focused && !m_focused->is_category()) {
      move_focus(neighbour(m_focused, shift ? -1 : 1));
      activate_property_row(m_focused);
    }
    break;
  case Key::enter: activate_property_row(m_focused); break;
  case Key::home:
    if (!displayed().empty())
      move_focus(displayed().front());
    break;
  case Key::end:
    if (!displayed().empty())
      move_focus(displayed().back());
    break;
  case Key::left:
  case Key::right: {
    const bool opening = pressed == Key::right;
    // Only a row that can still open or close takes the key; otherwise, or when the target
    // refuses, the focus moves one row instead.
    if (m_focused && m_focused->has_children() && m_focused->m_expanded != opening &&
        notify(code::expanding, m_focused) == 0) {
      m_focused->Expand(opening);
      refresh();
      break;
    }
    move_focus(neighbour(m_focused, opening ? 1 : -1));
    break;
  }
  case Key::up: move_focus(neighbour(m_focused, -1)); break;
  case Key::down: move_focus(neighbour(m_focused, 1)); break;
  }
}

// Out of line, so the interfaces' type information lives in this library alone.
NotifyTarget::~NotifyTarget() = default;
EditorHost::~EditorHost() = default;

} // namespace proptree
