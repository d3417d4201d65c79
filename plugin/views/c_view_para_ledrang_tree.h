#pragma once
// c_view_para_ledrang_tree: the routing of the relay's 11 LEDs as a tree (form 914): a root,
// under it each LED with the acknowledgement mode (one for all LEDs, as the relay holds it),
// under each LED its five slots with the routed input function or message. Built in slices
// 500 ms after the window opens. In the parameter mode a double click (or the context command)
// on a slot opens the allocation dialog, on an LED the acknowledgement dialog of all LEDs;
// what changed is written and the items then show what the relay holds. The context command is off on the slots of LED 1, the double click opens the
// allocation dialog there too; LED 1's acknowledgement is never changed. Input functions and
// messages show in colours of their own.

#include "plugin/core/led_routing.h"
#include "plugin/views/c_view_para_routing_tree.h"

class c_view_para_ledrang_tree final : public c_view_para_routing_tree {
  Q_OBJECT

public:
  static constexpr unsigned BuildTimer = 1002;
  static constexpr unsigned RoutingTimer = 1003;
  static constexpr unsigned AcknowledgementTimer = 1004;
  static constexpr unsigned RoutingCommand = 35005;
  static constexpr unsigned AcknowledgementCommand = 35022;
  // Item data: LEDs carry their number, slots this.
  static constexpr uint32_t SlotData = 12;
  // Images of the slots by kind.
  static constexpr int InputImage = 2, MessageImage = 3, UnusedImage = 4;

  c_view_para_ledrang_tree();
  /// Frees the function-name lists.
  ~c_view_para_ledrang_tree() override;

  /// Operation 1 (a slot) edits the routing, 2 (an LED) the acknowledgement; in the
  /// parameter mode only.
  void on_tree_operation(int operation) override;
  /// The selected slot: its allocation dialog, and a changed routing written.
  void edit_routing();
  /// The selected LED: the acknowledgement dialog, and a changed mode written for every LED.
  void edit_acknowledgement();

  /// Each LED with its acknowledgement and its routed slots through the list output.
  void print() override;

protected:
  std::vector<c_sliced_build::slice> build_slices() override;

private:
  void add_led(QTreeWidgetItem* root, int led);
  void show_acknowledgement();
  static int slot_image(int kind);
  QTreeWidgetItem* led_item(int led) const;

  c_led_routing m_routing;
  int m_remembered_kind = led_routing::input;
};
