// How long printing every parameter sheet of a T relay takes: the plug-in logged in to a
// simulated relay in this process, every group of the program tree (measured values, the
// system groups, the six special sheets and the protection groups of all four sets) read
// and drawn into a PDF file through the print-all operations, as the main program's print
// loop calls them. Prints the median and the slowest run in milliseconds and the page count;
// the requirement is under 2 s. "--smoke": one run, nothing judged.

#include "platform/core/tests/own_home.h"
#include "interfaces/c_dll_interface.h"
#include "language/builtin_strings.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/application.h"
#include "platform/gui/printing.h"
#include "platform/gui/ui_handles.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/tests/host_print_loop.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double RequiredMs = 2000.0;

// The codes of every parameter sheet of a T relay's program tree.
std::vector<int32_t> every_group() {
  namespace item = plugin_ids::item;
  std::vector<int32_t> codes{item::MeasuredValues};
  for (int32_t code = item::ControlTimes; code <= item::TapChanger; ++code)
    codes.push_back(code);
  return codes;
}

// One printout of every sheet into path; the time it took in milliseconds.
double print_once(QTreeWidget& tree, const std::string& path, int& pages) {
  const auto start = std::chrono::steady_clock::now();
  pages = dll_interface().begin_print_all(zov::gui::handle(&tree));
  plugin_test::host_print_loop loop(static_cast<uint16_t>(pages));
  const bool printed = pages > 0 && zov::gui::print_to_pdf(loop, path);
  dll_interface().end_print_all();
  const auto end = std::chrono::steady_clock::now();
  if (!printed)
    pages = 0;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  QTemporaryDir folder;
  ::setenv("ZOV_REGISTRY", folder.filePath(QStringLiteral("registry")).toLocal8Bit().constData(), 1);
  zov::gui::Application application(argc, argv, "print_all_bench");
  zov::gui::StringTable& german = zov::language::halvane_dll_strings();
  c_plugin_resources::set(&german, &german);
  const zov::ResourceScope texts(&german);

  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  relay_sim::relay_device relay(plugin_test::simulated_t_relay(), clock, folder.path().toStdString());
  dt_rpc_kuv_relay client(&relay);
  plugin_test::attached_host host(&client);
  c_dll_interface_v00* plugin = nullptr;
  if (LOG_IN(&host.host, &plugin) != 1) {
    std::fprintf(stderr, "the plug-in did not log in\n");
    return 2;
  }
  int result = 0;
  {
    const c_dialog_installation dialogs;
    QTreeWidget tree;
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("KUV")});
    for (int32_t code : every_group())
      (new QTreeWidgetItem(root, {QString::number(code)}))->setData(0, c_tree_item_code_role, code);
    tree.setCurrentItem(root);

    const std::string path = folder.filePath(QStringLiteral("alle.pdf")).toStdString();
    const int rounds = smoke ? 1 : 5;
    std::vector<double> times;
    int pages = 0;
    for (int round = 0; round < rounds; ++round)
      times.push_back(print_once(tree, path, pages));
    std::sort(times.begin(), times.end());
    const QFileInfo pdf(QString::fromStdString(path));
    std::printf("every sheet of a T relay: %zu groups on %d pages, %lld bytes: median %.1f ms, slowest %.1f ms over "
                "%d printouts (required: under %.0f ms)\n",
                every_group().size(), pages, static_cast<long long>(pdf.size()), times[times.size() / 2],
                times.back(), rounds, RequiredMs);
    if (!pdf.exists() || pages < 2)
      result = 1; // nothing was printed: the figures mean nothing
    else if (!smoke && times.back() >= RequiredMs)
      result = 1;
  }
  LOG_OUT();
  c_plugin_resources::set(nullptr, nullptr);
  return result;
}
