// What one polling step of the present measured values costs the user interface: the
// document's data polls a simulated relay in this process and the open form shows the row it
// read, painted before the step counts as done. The figure the code must keep: a median under
// 2 ms a step, the relay's own time included.
//
//   present_values_view_bench [steps]   (default 5000)
//   present_values_view_bench --smoke   one round of 47 steps, no figure judged

#include "platform/core/tests/own_home.h"
#include "language/builtin_strings.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/application.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/views/c_view_akt_mess.h"
#include "plugin/views/c_window_documents.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;

constexpr double RequiredMs = 2.0;

double milliseconds(bench_clock::duration time) { return std::chrono::duration<double, std::milli>(time).count(); }

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int steps = smoke ? c_akt_mess_data::item_count : argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;

  zov::gui::Application application(argc, argv, "present_values_view_bench");
  const zov::ResourceScope german(&zov::language::halvane_dll_strings());
  QTemporaryDir folder;
  if (!folder.isValid()) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 2;
  }
  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  relay_sim::relay_device relay(plugin_test::simulated_t_relay(), clock, folder.path().toStdString());
  dt_rpc_kuv_relay client(&relay);
  const plugin_test::attached_host host(&client);

  c_doc_akt_mess document;
  document.set_auto_delete(false); // it lives on the stack
  document.on_new_document();
  auto* view = new c_view_akt_mess;
  document.add_view(view);
  view->on_initial_update();
  view->show();
  QCoreApplication::processEvents();

  std::vector<bench_clock::duration> step_times(steps);
  for (int step = 0; step < steps; ++step) {
    clock.advance(100); // the relay's values move on between steps
    const auto begin = bench_clock::now();
    document.doc_command(c_doc_base::poll);
    QCoreApplication::processEvents(); // the changed field is painted
    step_times[step] = bench_clock::now() - begin;
  }
  delete view;

  std::sort(step_times.begin(), step_times.end());
  const double median = milliseconds(step_times[step_times.size() / 2]);
  std::printf("present values form, one poll step with the form's update over %d steps: median %.3f ms, 99%% %.3f ms, "
              "max %.3f ms (required: median under %.0f ms)\n",
              steps, median, milliseconds(step_times[step_times.size() * 99 / 100]),
              milliseconds(step_times.back()), RequiredMs);
  if (smoke)
    return 0;
  if (median >= RequiredMs) {
    std::printf("FAILED: the median step takes %.0f ms or more\n", RequiredMs);
    return 1;
  }
  return 0;
}
