/*
 * Holds each registry as a function-local static, built on first use, so registrations made during
 * static initialization find it ready.
 */
#include "platform/gui/class_registry.h"

#include "platform/gui/child_frame.h"
#include "platform/gui/document.h"
#include "platform/gui/view.h"

namespace zov::gui {

template <class Base>
ClassRegistry<Base>& ClassRegistry<Base>::instance() {
  static ClassRegistry registry;
  return registry;
}

template class ClassRegistry<Document>;
template class ClassRegistry<View>;
template class ClassRegistry<ChildFrame>;

} // namespace zov::gui
