/*
 * Defaults the special members here, where c_para_tree_item.h is included, because unique_ptr
 * needs the complete type to delete the group.
 */
#include "plugin/core/c_window_context.h"

#include "plugin/core/c_para_tree_item.h"

c_window_context::c_window_context() = default;
c_window_context::~c_window_context() = default;
c_window_context::c_window_context(c_window_context&&) noexcept = default;
c_window_context& c_window_context::operator=(c_window_context&&) noexcept = default;
