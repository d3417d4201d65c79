#pragma once
// c_view_para_logik_tree: the relay's programmable logic as a tree (form 914): a root for the
// whole logic (its image tells whether the logic is on), the 32 logic functions, and under
// each its 32 inputs, the assigned ones with their link and message. Built in slices 500 ms
// after the window opens. A double click (or the context command) on the root switches the
// logic on or off, on an input edits it (in the parameter mode, and only so that the assigned
// inputs stay contiguous), on a function edits its time stage and driven input function (or
// shows them outside the parameter mode). Every write is read back: the tree shows what the
// relay holds. The print lists the whole logic.

#include "plugin/core/c_logik_funktion.h"
#include "plugin/views/c_view_para_routing_tree.h"

class c_view_para_logik_tree final : public c_view_para_routing_tree {
  Q_OBJECT

public:
  static constexpr unsigned BuildTimer = 1012;
  static constexpr unsigned ActiveTimer = 1013;
  static constexpr unsigned InputTimer = 1014;
  static constexpr unsigned FunctionTimer = 1015;
  static constexpr unsigned ActiveCommand = 35029;
  static constexpr unsigned InputCommand = 35028;
  static constexpr unsigned FunctionCommand = 35030;
  static constexpr int ActiveImage = 0, InactiveImage = 1, FunctionImage = 2, AssignedImage = 3,
                       UnassignedImage = 4;

  c_view_para_logik_tree();
  /// Frees the function-name lists.
  ~c_view_para_logik_tree() override;

  /// 1 the root, 2 an input (in the parameter mode only), 3 a function.
  void on_tree_operation(int operation) override;
  /// The logic on or off: the on/off dialog (read-only outside the parameter mode); a changed
  /// choice is written and the root shows what the relay then holds.
  void edit_active();
  /// The selected input, when the contiguity rule allows it: the input dialog; a changed
  /// input is written and the item shows what the relay then holds.
  void edit_input();
  /// The selected function: its edit dialog in the parameter mode (writing what changed),
  /// else its display dialog.
  void edit_function();

  /// The whole logic through the list output: every function with its time stage, driven
  /// input function and assigned inputs. Nothing without the host's services or a document.
  void print() override;

protected:
  std::vector<c_sliced_build::slice> build_slices() override;

private:
  void add_function(QTreeWidgetItem* root, int n);
  static int active_image(int active);

  c_logik_funktion m_logic;
};
