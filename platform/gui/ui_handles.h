#pragma once
// The Qt objects behind the handles headless contracts pass on (platform/core/ui_handle.h):
// handle() makes one from the object, the *_of functions give the object back.

#include "platform/core/ui_handle.h"

class QPainter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zov::gui {

inline PainterHandle handle(QPainter& painter) { return PainterHandle(&painter); }
inline WindowHandle handle(QWidget* window) { return WindowHandle(window); }
inline TreeHandle handle(QTreeWidget* tree) { return TreeHandle(tree); }
inline TreeItemHandle handle(QTreeWidgetItem* item) { return TreeItemHandle(item); }

inline QPainter& painter_of(PainterHandle painter) { return *static_cast<QPainter*>(painter.address()); }
inline QWidget* window_of(WindowHandle window) { return static_cast<QWidget*>(window.address()); }
inline QTreeWidget* tree_of(TreeHandle tree) { return static_cast<QTreeWidget*>(tree.address()); }
inline QTreeWidgetItem* item_of(TreeItemHandle item) { return static_cast<QTreeWidgetItem*>(item.address()); }

} // namespace zov::gui
