#pragma once
// The base of the two parameter trees whose items are routed to device functions: the digital
// inputs (c_view_p_dig_io_tree) and the signal relays (c_view_para_relais_tree), on the routing
// trees' base (delayed build, delayed context commands). Each tree has two commands: the
// settings of the selected input or relay and the routing of the selected function item; from
// the context menu they run after the command delay (the menu has closed), from a double click
// at once, and only in the parameter mode (or without a device module). The routing dialog lives with the view;
// when the view goes, the plug-in's function-name lists are freed with it.

#include "plugin/core/function_routing.h"
#include "plugin/dialogs/c_dlg_function_routing.h"
#include "plugin/views/c_view_para_routing_tree.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class c_view_routing_tree : public c_view_para_routing_tree {
  Q_OBJECT

public:
  ~c_view_routing_tree() override;

  /// A double click: operation 1 the settings, 2 the routing, at once.
  void on_tree_operation(int operation) override;
  /// Columns and rows through the list output, titled by the document; nothing before the
  /// build has run or without a document.
  void print() override;

  /// The settings or the routing of the selected item (nothing for another item).
  virtual void open_settings() = 0;
  virtual void open_routing() = 0;

  bool tree_filled() const { return build_started(); }
  c_dlg_function_routing& routing_dialog() const { return *m_routing_dialog; }
  unsigned settings_timer() const { return m_timers.settings; }
  unsigned routing_timer() const { return m_timers.routing; }

protected:
  struct tree_timers {
    unsigned build;
    unsigned settings;
    unsigned routing;
  };
  struct tree_commands {
    unsigned settings;
    unsigned routing;
  };

  c_view_routing_tree(std::string_view key, para_tree_kind kind, tree_timers timers, tree_commands commands,
                      std::unique_ptr<c_dlg_function_routing> routing_dialog, const std::vector<int>& icon_ids);

  virtual std::vector<std::string> print_columns() const = 0;
  virtual std::vector<std::vector<std::string>> print_rows() const = 0;
  /// Whether the routing command is offered for the selected item (by default always).
  virtual bool routing_offered() const { return true; }

  /// Gives the selected item text and image and repaints the tree at once.
  void show_selected(const std::string& text, int image);
  // What an edit of a routing did.
  struct routing_edit {
    bool written = false;
    std::optional<routing_state> held; // what the relay holds after the write
  };
  /// Runs the routing dialog preset with what element holds (an unreadable one counts as
  /// unassigned) and writes a changed choice, reading it back.
  routing_edit edit_routing(const routing_element& element);
  /// The item data of the selected item and of its parent (0 without one).
  uint32_t selected_data() const;
  uint32_t selected_parent_data() const;

private:
  tree_timers m_timers;
  std::unique_ptr<c_dlg_function_routing> m_routing_dialog;
};
