#pragma once
// CPropertyTreeComboItem: a property-tree row whose value is chosen from a drop-down list.
// The row draws the chosen text; activated, a combo box stands over the value column (its
// list window enlarged by the list height) until the row commits or loses the focus. A
// choice by the user reports the tree's selection notification (-1107) before it commits
// (-1105), so a check may still send the combo back to the value it had at the last commit.
// Each choice carries a key (what the rules compare) beside the text a person sees.

#include "devicelib/core/config_rows.h"
#include "common/proptree/property_tree_item.h"

#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QComboBox;

namespace zov::controls {
class CPropertyTreeCtrl;
}

namespace devicelib {

class CPropertyTreeComboItem : public proptree::CPropertyTreeItem {
public:
  static constexpr int list_height = 100;

  CPropertyTreeComboItem();
  ~CPropertyTreeComboItem() override;

  // Makes the combo box over the item's value (hidden) in the tree's list window; only once,
  // and only for an inserted item.
  bool Create(zov::controls::CPropertyTreeCtrl& control);
  // The choices, each a key and the id of its text (0: the key is shown).
  void set_choices(const std::vector<Choice>& choices);
  // Selects the choice at index (-1: none); no notification.
  void select(int index);
  int selected() const { return m_selected; }
  // The selected choice's key, empty when none is selected.
  std::string key() const;
  std::vector<std::string> keys() const;

  // The text at the last selection change and at the last drop-down or commit.
  const std::string& selection_text() const { return m_selection_text; }
  const std::string& committed_text() const { return m_committed_text; }
  // Back to the choice of the last drop-down or commit.
  void restore_committed();

  // What the user does with the combo box (a choice; its list opened).
  void choose(int index);
  void drop_down();

  QComboBox* combo() const;
  std::string value_text() const override;

  void OnActivate() override;
  void OnMove() override;
  void OnRefresh() override;
  void OnCommit() override;
  void OnDeselect() override;
  void OnDestroyWindow() override;

private:
  void place(bool hide_unless_editing);
  void hide_keeping_focus();

  zov::controls::CPropertyTreeCtrl* m_control = nullptr;
  QPointer<QComboBox> m_combo;
  std::vector<std::string> m_keys;
  std::vector<QString> m_texts;
  int m_selected = -1;
  int m_committed = -1;
  std::string m_selection_text;
  std::string m_committed_text;
  bool m_editing = false;
};

} // namespace devicelib
