/*
 * Holds one factory pointer for the program, null until a caller installs one and not owned.
 */
#include "plugin/core/c_tree_sink.h"

#include <utility>

namespace {

c_tree_sink_factory* installed = nullptr;

} // namespace

c_tree_sink_factory* tree_sink_factory() { return installed; }

c_tree_sink_factory* install_tree_sink_factory(c_tree_sink_factory* factory) {
  return std::exchange(installed, factory);
}
