// How long the plug-in takes to fill the host's program tree after a connect: the plug-in
// library started as in the host, logged in with a relay of software 3.0.0, and the whole tree
// of each mode filled into a QTreeWidget again and again. Prints the median and the slowest
// fill per mode in milliseconds. "--smoke": a few rounds, nothing judged.

#include "platform/core/tests/own_home.h"
#include "interfaces/c_dll_interface.h"
#include "platform/gui/application.h"
#include "platform/gui/ui_handles.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/identity_rpc_kuv.h"
#include "plugin/module/c_plugin_library.h"

#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct figures {
  double median_ms;
  double slowest_ms;
  int items;
};

figures measure(int mode, int rounds) {
  QTreeWidget tree;
  std::vector<double> times;
  int items = 0;
  for (int round = 0; round < rounds; ++round) {
    tree.clear();
    const auto start = std::chrono::steady_clock::now();
    dll_interface().fill_tree(mode, zov::gui::handle(&tree), zov::gui::handle(tree.invisibleRootItem()));
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    items = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      ++items;
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back(), items};
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  zov::gui::Application application(argc, argv, "tree_fill_bench");
  const c_plugin_library library;
  plugin_test::identity_rpc_kuv relay;
  plugin_test::fake_exe_interface host{2};
  host.client = &relay;
  c_dll_interface_v00* plugin = nullptr;
  if (LOG_IN(&host, &plugin) != 1) {
    std::fprintf(stderr, "the plug-in did not log in\n");
    return 1;
  }
  const int rounds = smoke ? 3 : 500;
  int result = 0;
  for (int mode : {0, 6}) {
    const figures f = measure(mode, rounds);
    std::printf("mode %d: %d items, median %.3f ms, slowest %.3f ms over %d fills\n", mode, f.items, f.median_ms,
                f.slowest_ms, rounds);
    if (f.items < 2)
      result = 1; // the tree was not filled: the figures mean nothing
  }
  LOG_OUT();
  return result;
}
