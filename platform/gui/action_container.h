#pragma once
// Menus, menu bars and tool bars as containers of named groups. Groups keep their order
// ("zov.group.file.connect", "zov.group.file.print" ...); a module adds its command to a
// group by name, so the order stays the same whatever loads first. Items appear in the
// order of their groups, separators and sub-menus included.

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

namespace zov::gui {

class ActionContainer {
public:
  /// widget: the QMenuBar, QMenu or QToolBar that shows the items.
  ActionContainer(std::string id, QWidget* widget);
  ~ActionContainer();
  ActionContainer(const ActionContainer&) = delete;
  ActionContainer& operator=(const ActionContainer&) = delete;

  const std::string& id() const { return m_id; }
  QWidget* widget() const { return m_widget; }
  /// The container as a sub-menu, or null when it is no menu.
  QMenu* menu() const;

  /// Appends an empty group; a group that exists keeps its place.
  void append_group(std::string_view group);
  /// Adds command id at the end of group (a new group is appended first).
  void add_command(unsigned id, std::string_view group = {});
  void add_separator(std::string_view group = {});
  /// Adds the sub-menu sub at the end of group.
  void add_container(ActionContainer& sub, std::string_view group = {});
  /// The group names, in order.
  std::vector<std::string> groups() const;
  /// Only while the container has no group: appends group and lets add_items (called with this
  /// container) fill it. A container made for an earlier window keeps its items, since its
  /// widget outlived that window. Returns this container.
  template <class AddItems>
  ActionContainer& fill_once(std::string_view group, const AddItems& add_items) {
    if (m_groups.empty()) {
      append_group(group);
      add_items(*this);
    }
    return *this;
  }

private:
  struct Group {
    std::string name;
    std::vector<QPointer<QAction>> actions;
  };
  Group& group(std::string_view name);
  void add_action(QAction* action, std::string_view group);
  void rebuild();

  std::string m_id;
  QPointer<QWidget> m_widget;
  std::vector<Group> m_groups;
};

} // namespace zov::gui
