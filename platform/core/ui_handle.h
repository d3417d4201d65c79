#pragma once
// An object of the user interface as headless code passes it on without naming its type: the
// contracts between headless code and the user-interface side (interfaces/) hold these, and
// only the user-interface side makes one from its object and gets the object back
// (platform/gui/ui_handles.h). A handle may be empty (no object).

#include <cstddef>

namespace zov {

template <class Kind>
class UiHandle {
public:
  UiHandle() = default;
  UiHandle(std::nullptr_t) {}
  explicit UiHandle(void* address) : m_address(address) {}

  void* address() const { return m_address; }
  explicit operator bool() const { return m_address != nullptr; }
  friend bool operator==(UiHandle, UiHandle) = default;

private:
  void* m_address = nullptr;
};

namespace ui_kind {
struct Painter;
struct Window;
struct Tree;
struct TreeItem;
} // namespace ui_kind

using PainterHandle = UiHandle<ui_kind::Painter>;   // a painter, for the length of a call
using WindowHandle = UiHandle<ui_kind::Window>;     // a window or control
using TreeHandle = UiHandle<ui_kind::Tree>;         // a tree control
using TreeItemHandle = UiHandle<ui_kind::TreeItem>; // an item of a tree control

} // namespace zov
