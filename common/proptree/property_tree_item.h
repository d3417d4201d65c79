#pragma once
// The items of the property tree: a plain item (category or property row) and the two kinds
// with an in-place editor, the edit item and the date/time item. An item holds what the row
// shows and its state flags; the tree (property_tree.h) owns the items, gives them their ids
// and lays them out. Editors are windows of the Qt side, reached through the tree's
// EditorHost, so the items stay free of any window code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace proptree {

class PropertyTree;
class EditorHost;

// Item kinds.
namespace kind {
inline constexpr int plain = 1;
inline constexpr int combo = 4;
inline constexpr int date = 5;
inline constexpr int edit = 6;
} // namespace kind

// A colour as 0x00BBGGRR; none means the system colour of the item's part.
using Colour = std::optional<std::uint32_t>;

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool is_empty() const { return right <= left || bottom <= top; }
};

class CPropertyTreeItem {
public:
  static constexpr int default_row_height = 21;

  CPropertyTreeItem() = default;
  virtual ~CPropertyTreeItem();
  CPropertyTreeItem(const CPropertyTreeItem&) = delete;
  CPropertyTreeItem& operator=(const CPropertyTreeItem&) = delete;

  void SetLabelText(std::string text) { m_label = std::move(text); }
  const std::string& GetLabelText() const { return m_label; }
  void SetInfoText(std::string text) { m_info = std::move(text); }
  const std::string& GetInfoText() const { return m_info; }
  int GetItemID() const { return m_id; }
  CPropertyTreeItem* GetParentItem() const { return m_parent; }
  const std::vector<std::unique_ptr<CPropertyTreeItem>>& children() const { return m_children; }
  bool has_children() const { return !m_children.empty(); }
  PropertyTree* tree() const { return m_tree; }
  // A top-level item: drawn as a bold category row without a value.
  bool is_category() const;
  // Levels below the invisible root: 0 for a category.
  int depth() const;

  void Select(bool on = true);
  bool IsSelected() const { return m_selected; }
  // Sets the expanded flag and tells the item and every descendant.
  void Expand(bool on = true);
  bool IsExpanded() const { return m_expanded; }
  void ReadOnly(bool on = true) { m_read_only = on; }
  bool IsReadOnly() const { return m_read_only; }
  bool IsActivated() const { return m_activated; }
  void SetItemHeight(int height) { m_row_height = height; }
  int GetItemHeight() const { return m_row_height; }
  void SetTextColor(std::uint32_t colour) { m_value_text_colour = colour; }
  Colour value_text_colour() const { return m_value_text_colour; }
  void SetLabelTextColor(std::uint32_t colour) { m_label_text_colour = colour; }
  Colour label_text_colour() const { return m_label_text_colour; }
  // The caller's own mark; the tree never reads it.
  void SetCheckFlag(int flag) { m_check_flag = flag; }
  int GetCheckFlag() const { return m_check_flag; }
  int kind() const { return m_kind; }

  // Opens the in-place editor (activated, not committed).
  void Activate();
  // Ends an activation: hides the editor and reports the commit once.
  void CommitChanges();

  // Where the row stood when the tree was last laid out: its indent and unscrolled top.
  int row_x() const { return m_row_x; }
  int row_y() const { return m_row_y; }
  // The expand button in unscrolled coordinates; empty for an item without children.
  Box button_box() const;

  // The value as text (the editor's text for the editing kinds).
  virtual std::string value_text() const;
  // Whether an in-place editor window belongs to the item.
  virtual bool has_editor() const;

  // What a kind does at the moments of its life; the plain item does nothing.
  virtual void OnActivate();
  virtual void OnMove();
  virtual void OnRefresh();
  virtual void OnCommit();
  virtual void OnDestroyWindow();
  virtual void OnDeselect();
  virtual void OnSelect();
  virtual void OnExpand(bool);

protected:
  explicit CPropertyTreeItem(int item_kind) : m_kind(item_kind) {}

private:
  friend class PropertyTree;

  std::string m_label;
  std::string m_info;
  int m_id = 0;
  CPropertyTreeItem* m_parent = nullptr;
  std::vector<std::unique_ptr<CPropertyTreeItem>> m_children;
  PropertyTree* m_tree = nullptr;
  int m_row_x = 0;
  int m_row_y = 0;
  bool m_committed = false;
  int m_row_height = default_row_height;
  bool m_selected = false;
  bool m_expanded = false;
  bool m_activated = false;
  bool m_read_only = false;
  int m_check_flag = 1;
  int m_kind = kind::plain;
  Colour m_value_text_colour;
  Colour m_label_text_colour;
};

// An item whose value is edited in place: the text and its editor window's kind.
class CPropertyTreeEditorItem : public CPropertyTreeItem {
public:
  const std::string& GetText() const { return m_text; }
  // Sets the text the editor shows (and the row draws while the editor is hidden).
  void SetText(std::string text);
  std::string value_text() const override { return m_text; }
  bool has_editor() const override { return m_has_editor; }
  // Whether the editor window has the keyboard focus (the Qt side keeps this up to date).
  bool has_focus() const { return m_has_focus; }
  void set_has_focus(bool on) { m_has_focus = on; }

  void OnActivate() override;
  void OnMove() override;
  void OnRefresh() override;
  void OnCommit() override;
  void OnDestroyWindow() override;
  void OnDeselect() override;

protected:
  using CPropertyTreeItem::CPropertyTreeItem;
  // Marks the editor as made and tells the window side; false when the item is not inserted
  // yet or has its editor already.
  bool create_editor();

private:
  // The window side while the editor exists.
  EditorHost* editor_host() const;

  std::string m_text;
  bool m_has_editor = false;
  bool m_has_focus = false;
};

// Flags of CreateEditItem and the edit styles the tree looks at.
namespace edit_flag {
inline constexpr std::uint32_t multi_line = 0x40000;
inline constexpr std::uint32_t password = 0x400;
inline constexpr std::uint32_t digits = 0x200;
} // namespace edit_flag
namespace edit_style {
inline constexpr std::uint32_t auto_vscroll = 0x0040;
inline constexpr std::uint32_t want_return = 0x1000;
} // namespace edit_style

class CPropertyTreeEditItem : public CPropertyTreeEditorItem {
public:
  static constexpr int multi_line_height = 75;

  CPropertyTreeEditItem() : CPropertyTreeEditorItem(kind::edit) {}
  // Makes the edit window: flags from edit_flag, style from edit_style. Only once, and only
  // for an inserted item.
  bool CreateEditItem(std::uint32_t flags, std::uint32_t style = 0);
  std::uint32_t flags() const { return m_flags; }
  std::uint32_t style() const { return m_style; }
  bool is_multi_line() const { return (m_flags & edit_flag::multi_line) != 0; }
  bool is_password() const { return (m_flags & edit_flag::password) != 0; }
  // Enter commits the edit unless it asks for line breaks.
  bool wants_return() const { return (m_style & edit_style::want_return) != 0; }
  // What the row draws: one "*" per character for a password.
  std::string display_text() const;

private:
  std::uint32_t m_flags = 0;
  std::uint32_t m_style = 0;
};

class CPropertyTreeDateItem : public CPropertyTreeEditorItem {
public:
  CPropertyTreeDateItem() : CPropertyTreeEditorItem(kind::date) {}
  // Makes the picker with its display format ("d.MM.yyyy", "hh:mm"). Only once, and only for
  // an inserted item.
  bool CreateDateItem(std::string format, std::uint32_t style = 0);
  const std::string& format() const { return m_format; }

private:
  std::string m_format;
};

} // namespace proptree
