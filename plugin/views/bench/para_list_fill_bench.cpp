// What filling the largest system parameter group costs the plug-in itself: the group's rows
// read from a simulated relay in this process and put into the list control, as the group
// window's timer does, with the time spent inside the relay's client taken off. Prints the
// median and the slowest fill in milliseconds; the requirement is under 100 ms.
//
//   para_list_fill_bench [fills]   (default 50)
//   para_list_fill_bench --smoke   one fill, nothing judged

#include "platform/core/tests/own_home.h"
#include "common/list/visual_list_ctrl.h"
#include "platform/gui/application.h"
#include "plugin/core/c_para_list.h"
#include "plugin/core/para_group_tables.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/views/para_list_parts.h"
#include "standins/relay_sim/bus_description.h"
#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;
using nanoseconds = std::chrono::nanoseconds;

constexpr double RequiredMs = 100.0;

// Passes the parameter operations on to the relay's client and adds up the time spent there.
class timed_client final : public refusing_rpc_kuv {
public:
  explicit timed_client(dt_rpc_kuv& inner) : m_inner(inner) {}

  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    return timed([&] { return m_inner.read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor); });
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    return timed([&] { return m_inner.get_parameter_choice_text(type, selector, value, buffer, length); });
  }
  int32_t get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) override {
    return timed([&] { return m_inner.get_parameter_name_text(code, element, buffer, length); });
  }
  int32_t get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) override {
    return timed([&] { return m_inner.get_parameter_unit_text(code, buffer, length); });
  }

  nanoseconds inside{0};
  int calls = 0;

private:
  template <class Call>
  int32_t timed(Call call) {
    ++calls;
    const auto begin = bench_clock::now();
    const int32_t result = call();
    inside += bench_clock::now() - begin;
    return result;
  }

  dt_rpc_kuv& m_inner;
};

// The internal and external protection groups open as trees, not as lists.
bool opens_as_list(const para_group_table& table) {
  return table.caption_text != plugin_ids::text::InternalProtection &&
         table.caption_text != plugin_ids::text::ExternalProtection;
}

// The system group (set 0) with the most rows among those that open as a list.
const para_group_table* largest_system_group() {
  const para_group_table* largest = nullptr;
  for (const para_group_table& table : para_group_tables())
    if (para_group_set(table, table.first_node) == 0 && opens_as_list(table) &&
        (!largest || table.entry_count > largest->entry_count))
      largest = &table;
  return largest;
}

double milliseconds(nanoseconds time) { return std::chrono::duration<double, std::milli>(time).count(); }

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int fills = smoke ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  zov::gui::Application application(argc, argv, "para_list_fill_bench");

  QTemporaryDir folder;
  relay_sim::relay_description description;
  description.row = {606, 607, 602, 603};
  description.profile = &relay_sim::default_profile();
  description.device_type = 6;
  description.software_words = {0, 3, 0, 2, 0, 3, 0, 2};
  description.language = 2;
  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  relay_sim::relay_device relay(description, clock, folder.path().toStdString());
  dt_rpc_kuv_relay relay_client(&relay);
  timed_client client(relay_client);
  const plugin_test::attached_host host(&client);

  const para_group_table* group = largest_system_group();
  if (!group)
    return 1;
  const std::vector<para_group_entry> rows = para_group_entries(*group);
  const c_para_list_reader reader({para_column::name, para_column::value}, "-?-");
  TVisualListCtrl list;
  list.InsertColumn(0, QStringLiteral("Parameter"), LVCFMT_LEFT, 200);
  list.InsertColumn(1, QStringLiteral("Wert"), LVCFMT_LEFT, 200);

  std::vector<nanoseconds> own;
  int unread = 0;
  for (int fill = 0; fill < fills; ++fill) {
    const nanoseconds inside_before = client.inside;
    const auto begin = bench_clock::now();
    const para_list_fill read = reader.read_all(rows, 1, 1);
    show_para_rows(list, read.rows);
    own.push_back(bench_clock::now() - begin - (client.inside - inside_before));
    if (!read.complete)
      return 1; // the relay did not answer: the figures mean nothing
    unread = int(std::count_if(read.rows.begin(), read.rows.end(),
                               [](const para_list_cells& cells) { return !cells.empty() && cells[1] == "-?-"; }));
  }
  std::sort(own.begin(), own.end());
  const double median = milliseconds(own[own.size() / 2]);
  const double slowest = milliseconds(own.back());
  std::printf("group \"%.*s\" (node %d), %zu rows (%d values unread), %d device calls a fill: plug-in's own time "
              "median %.2f ms, slowest %.2f ms over %d fills; the relay's client took %.2f ms a fill "
              "(required: under %.0f ms)\n",
              int(group->key.size()), group->key.data(), group->first_node, rows.size(), unread,
              client.calls / fills, median, slowest, fills, milliseconds(client.inside) / fills, RequiredMs);
  return smoke || slowest < RequiredMs ? 0 : 1;
}
