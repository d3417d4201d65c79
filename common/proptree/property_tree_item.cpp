/*
 * Implements the rows of the tree: their place in the hierarchy, their activate and commit cycle,
 * and the editor that some of them own. The tree and the item call the On... hooks, which are
 * empty in the base class; editor items pass them on to the EditorHost. A commit closes the
 * editor, tells the target, then refreshes the item's branch and the tree.
 */
#include "common/proptree/property_tree_item.h"

#include "common/proptree/property_tree.h"

#include <algorithm>

namespace proptree {

CPropertyTreeItem::~CPropertyTreeItem() = default;

bool CPropertyTreeItem::is_category() const { return m_parent && !m_parent->m_parent; }

// The root is at -1, a category at 0 and its properties at 1, which layout multiplies by the
// indent.
int CPropertyTreeItem::depth() const {
  int levels = -1;
  for (const CPropertyTreeItem* up = m_parent; up; up = up->m_parent)
    ++levels;
  return levels;
}

void CPropertyTreeItem::Select(bool on) {
  m_selected = on;
  on ? OnSelect() : OnDeselect();
}

void CPropertyTreeItem::Expand(bool on) {
  m_expanded = on;
  OnExpand(on);
  for (const auto& child : m_children)
    child->Expand(on);
}

void CPropertyTreeItem::Activate() {
  m_activated = true;
  m_committed = false;
  OnActivate();
}

void CPropertyTreeItem::CommitChanges() {
  m_activated = false;
  if (m_committed)
    return;
  // Set before OnCommit, so a commit that comes in again from there ends at the check above;
  // Activate opens the next round.
  m_committed = true;
  OnCommit();
  if (!m_tree)
    return;
  // The item is used after this, so the handler must not delete it.
  m_tree->notify(code::committed, this);
  auto refresh = [](auto& self, CPropertyTreeItem& item) -> void {
    item.OnRefresh();
    for (const auto& child : item.m_children)
      self(self, *child);
  };
  refresh(refresh, *this);
  m_tree->refresh();
}

Box CPropertyTreeItem::button_box() const {
  if (m_children.empty())
    return {};
  // Content coordinates: a row at 16, 21 has its button from 20, 26 to 29, 35.
  const int left = m_row_x + 4;
  const int top = m_row_y + 5;
  return {left, top, left + 9, top + 9};
}

void CPropertyTreeEditorItem::SetText(std::string text) {
  m_text = std::move(text);
  if (EditorHost* host = editor_host())
    host->editor_text_changed(*this);
}

bool CPropertyTreeEditorItem::create_editor() {
  if (!tree() || m_has_editor)
    return false;
  // Set before the host is called, because editor_host() answers null without it and a SetText
  // made during creation would not reach the host.
  m_has_editor = true;
  if (EditorHost* host = tree()->editor_host())
    host->create_editor(*this);
  return true;
}

EditorHost* CPropertyTreeEditorItem::editor_host() const {
  return m_has_editor && tree() ? tree()->editor_host() : nullptr;
}

void CPropertyTreeEditorItem::OnActivate() {
  if (EditorHost* host = editor_host())
    host->show_editor(*this);
}

void CPropertyTreeEditorItem::OnMove() {
  if (EditorHost* host = editor_host())
    host->place_editor(*this, true);
}

void CPropertyTreeEditorItem::OnRefresh() {
  if (EditorHost* host = editor_host())
    host->place_editor(*this, false);
}

void CPropertyTreeEditorItem::OnCommit() {
  if (EditorHost* host = editor_host())
    host->hide_editor(*this);
}

// Hides the editor only; unlike CommitChanges it sends no notification.
void CPropertyTreeEditorItem::OnDeselect() { OnCommit(); }

void CPropertyTreeEditorItem::OnDestroyWindow() {
  if (EditorHost* host = editor_host())
    host->destroy_editor(*this);
  // Cleared last, since editor_host() above depends on it.
  m_has_editor = false;
}

bool CPropertyTreeEditItem::CreateEditItem(std::uint32_t flags, std::uint32_t style) {
  if (!tree() || has_editor())
    return false;
  m_flags = flags;
  m_style = style;
  if (is_multi_line())
    SetItemHeight(multi_line_height);
  return create_editor();
}

// A two-byte character such as é holds one continuation byte, which is skipped, so it gives one
// star.
std::string CPropertyTreeEditItem::display_text() const {
  if (!is_password())
    return GetText();
  // One star a character, not a byte of its UTF-8 form.
  const auto characters = std::count_if(GetText().begin(), GetText().end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return std::string(static_cast<std::size_t>(characters), '*');
}

bool CPropertyTreeDateItem::CreateDateItem(std::string format, std::uint32_t) {
  if (!tree() || has_editor())
    return false;
  m_format = std::move(format);
  return create_editor();
}

// Out of line, so the class's virtual table and type information live in this library alone.
std::string CPropertyTreeItem::value_text() const { return {}; }
bool CPropertyTreeItem::has_editor() const { return false; }
void CPropertyTreeItem::OnActivate() {}
void CPropertyTreeItem::OnMove() {}
void CPropertyTreeItem::OnRefresh() {}
void CPropertyTreeItem::OnCommit() {}
void CPropertyTreeItem::OnDestroyWindow() {}
void CPropertyTreeItem::OnDeselect() {}
void CPropertyTreeItem::OnSelect() {}
void CPropertyTreeItem::OnExpand(bool) {}

} // namespace proptree
