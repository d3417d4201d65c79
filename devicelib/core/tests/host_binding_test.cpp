/*
 * Checks the binding between library and editor with a fake editor whose callbacks log their
 * calls, and checks the copying of matrix codes. table_without builds a callback table, run loads
 * it into a fresh binding and calls one wrapper, and the tests compare the resulting Outcome. The
 * log is static and shared by all tests, so run empties it before each call. The later tests use
 * bindings directly to follow one through several loads and drops.
 */
#include "devicelib/core/host_binding.h"
#include "devicelib/core/library_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace devicelib {
namespace {

// A fake editor: each callback records that it ran.
struct FakeHost {
  // Static because the callbacks are plain static functions with no object to write to.
  static inline std::vector<std::string> calls;
  static int device_typ() {
    calls.push_back("device");
    return 4;
  }
  static void interlocking(pentrix::dt_binfile_logic* matrix) {
    calls.push_back("interlocking");
    // Leaves a mark in the matrix, so a test can see that the wrapper passed on the caller's own
    // matrix.
    matrix->blocks[0].on[0] = 7;
  }
  static int swg_data() {
    calls.push_back("swg");
    return 1;
  }
  static void save_interlocking(const std::vector<std::string>* names) {
    calls.push_back("save interlocking " + std::to_string(names->size()));
  }
  static void save_config(const std::vector<pentrix::swg_config>* configs, const std::vector<std::string>*) {
    calls.push_back("save config " + configs->front().text);
  }
  static void select(std::string name) { calls.push_back("select " + name); }
  static void select_no(int n, std::string* name) {
    calls.push_back("select no " + std::to_string(n));
    *name = "Q0";
  }
};

// The full table less the entry named missing (none: all seven).
std::vector<HostExport> table_without(std::string_view missing) {
  const HostExport all[] = {
      host_export_entry(host_export::get_device_typ, &FakeHost::device_typ),
      host_export_entry(host_export::get_interlocking_data, &FakeHost::interlocking),
      host_export_entry(host_export::get_swg_data, &FakeHost::swg_data),
      host_export_entry(host_export::save_interlocking_data, &FakeHost::save_interlocking),
      host_export_entry(host_export::save_swg_config_data, &FakeHost::save_config),
      host_export_entry(host_export::select_swg, &FakeHost::select),
      host_export_entry(host_export::select_swg_no, &FakeHost::select_no),
  };
  std::vector<HostExport> table;
  // An empty missing matches no entry, which is how table_without("") gives the full table.
  std::copy_if(std::begin(all), std::end(all), std::back_inserter(table),
               [&](const HostExport& e) { return e.name != missing; });
  // The end entry is added after the filter, so only real names are compared with missing.
  table.push_back({});
  return table;
}

// What each wrapper answers, and whether the module is still held after it.
struct Outcome {
  std::vector<std::string> calls;
  // Stays -1 for the two save wrappers, which answer nothing; the other wrappers replace it.
  int result = -1;
  bool module_kept = false;
};

// Calls the one wrapper that belongs to the given callback name. The binding is local, so a table
// dropped in one run can't affect the next.
Outcome run(std::string_view wrapper, const std::vector<HostExport>& table) {
  HostCallbacks host;
  host.load(table);
  // Even a table less one entry must be taken; otherwise a missing callback and a missing table
  // would look the same below.
  EXPECT_NE(host.module(), nullptr);
  FakeHost::calls.clear();
  Outcome outcome;
  const std::vector<std::string> names{"SYM1", "SYM2"};
  const std::vector<pentrix::swg_config> configs{{1, "SWG#S1SFCQ0,3"}};
  pentrix::dt_binfile_logic matrix{};
  std::string name;
  // Wrappers without a return value have their effect turned into a result. For the interlocking
  // data it is the first ON code, 7 when the fake ran and 0 when it did not; for the switchgear
  // name it is 1 when Q0 arrived and 0 otherwise.
  if (wrapper == host_export::get_device_typ)
    outcome.result = host.HostGetDeviceTyp();
  else if (wrapper == host_export::get_interlocking_data)
    host.HostGetInterlockingData(&matrix), outcome.result = matrix.blocks[0].on[0];
  else if (wrapper == host_export::get_swg_data)
    outcome.result = host.HostGetSwgData();
  else if (wrapper == host_export::save_interlocking_data)
    host.HostSaveInterlockingData(&names);
  else if (wrapper == host_export::save_swg_config_data)
    host.HostSaveSwgConfigData(&configs, &names);
  else if (wrapper == host_export::select_swg)
    outcome.result = host.HostSelectSwg("SYM1");
  else if (wrapper == host_export::select_swg_no)
    host.HostSelectSwgNo(3, &name), outcome.result = name == "Q0" ? 1 : 0;
  outcome.calls = FakeHost::calls;
  // Read after the call, since the wrapper itself may have dropped the table.
  outcome.module_kept = host.module() != nullptr;
  return outcome;
}

TEST(HostBinding, EveryWrapperReachesItsCallback) {
  const auto table = table_without("");
  struct Case {
    std::string_view name;
    const char* call;
    int result;
  };
  const Case cases[] = {
      {host_export::get_device_typ, "device", 4},
      {host_export::get_interlocking_data, "interlocking", 7},
      {host_export::get_swg_data, "swg", 1},
      {host_export::save_interlocking_data, "save interlocking 2", -1},
      {host_export::save_swg_config_data, "save config SWG#S1SFCQ0,3", -1},
      {host_export::select_swg, "select SYM1", 1},
      {host_export::select_swg_no, "select no 3", 1},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.name, table);
    // Comparing the whole log also catches a callback that ran twice or a second one that ran
    // along with it.
    EXPECT_EQ(outcome.calls, std::vector<std::string>{c.call}) << c.name;
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_TRUE(outcome.module_kept) << c.name;
  }
}

TEST(HostBinding, EachMissingNameInTurn) {
  struct Case {
    std::string_view name;
    int result;       // what the wrapper answers without its callback
    bool module_kept; // whether the host module survives
  };
  // The three callbacks that fetch the matrix, the switchgear data and a switchgear name take the
  // table with them when missing. The device type, the selection and the two saves leave it in
  // place.
  const Case cases[] = {
      {host_export::get_device_typ, 0, true},
      {host_export::get_interlocking_data, 0, false},
      {host_export::get_swg_data, 0, false},
      {host_export::save_interlocking_data, -1, true},
      {host_export::save_swg_config_data, -1, true},
      {host_export::select_swg, 0, true},
      {host_export::select_swg_no, 0, false},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.name, table_without(c.name));
    // No other callback may be called in place of the missing one.
    EXPECT_TRUE(outcome.calls.empty()) << c.name;
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.module_kept, c.module_kept) << c.name;
  }
}

TEST(HostBinding, ResolvesPerCallAndNeverReloadsADroppedModule) {
  HostCallbacks host;
  host.load(table_without(""));
  EXPECT_EQ(host.HostGetDeviceTyp(), 4);
  // A table held is kept: another one handed over later is not taken.
  host.load(table_without(host_export::get_device_typ));
  // Had the second table been taken, this would answer 0, as it has no device type callback.
  EXPECT_EQ(host.HostGetDeviceTyp(), 4);
  HostCallbacks rebound;
  rebound.load(table_without(host_export::get_device_typ));
  // A new binding accepts the very table that the first one turned away, and here the missing
  // callback shows.
  EXPECT_EQ(rebound.HostGetDeviceTyp(), 0);
  // The missing device type did not drop the table, so its other callbacks still answer.
  EXPECT_EQ(rebound.HostGetSwgData(), 1);
  // A dropped module stays dropped: the wrappers find nothing until a table is handed over.
  HostCallbacks dropping;
  dropping.load(table_without(host_export::get_swg_data));
  EXPECT_EQ(dropping.HostGetSwgData(), 0);
  EXPECT_EQ(dropping.module(), nullptr);
  // The loaded table did have this callback; it is gone because the missing switchgear data
  // emptied the whole table one call earlier.
  EXPECT_EQ(dropping.HostGetDeviceTyp(), 0);
  EXPECT_EQ(dropping.HostSelectSwg("SYM1"), 0);
  // load works again here because release left the table empty, which is the state it asks for.
  dropping.load(table_without(""));
  EXPECT_EQ(dropping.HostGetDeviceTyp(), 4);
}

TEST(HostBinding, NoTableLeavesTheModuleNull) {
  HostCallbacks host;
  // An empty table must be turned away before its last entry is looked at.
  host.load({});
  EXPECT_EQ(host.module(), nullptr);
  EXPECT_EQ(host.HostGetDeviceTyp(), 0);
}

// The callbacks carry what they act on: two bindings to two editors each reach their own,
// also through a table handed over without its end entry; an entry of another type counts as
// missing.
TEST(HostBinding, EachBindingReachesTheEditorItWasHanded) {
  int first_editor = 1;
  int second_editor = 3;
  // The table has a single entry and no end entry, so the lookup depends on load adding one. The
  // lambda keeps a reference to the editor's value, which therefore has to outlive the binding.
  const auto bound_to = [](int& editor) {
    return HostExports{host_export_entry(host_export::get_device_typ, [&editor] { return editor; })};
  };
  HostCallbacks first;
  first.load(bound_to(first_editor));
  HostCallbacks second;
  second.load(bound_to(second_editor));
  EXPECT_EQ(first.HostGetDeviceTyp(), 1);
  EXPECT_EQ(second.HostGetDeviceTyp(), 3);
  // Changing the value after load shows that the callback runs at each call and its earlier answer
  // isn't kept.
  first_editor = 4;
  EXPECT_EQ(first.HostGetDeviceTyp(), 4);

  HostCallbacks mistyped;
  // The lambda returns long where the wrapper expects int. any_cast matches exact types only, so
  // the entry is found by name but yields no function.
  mistyped.load({host_export_entry(host_export::get_device_typ, [] { return 2L; }), HostExport{}});
  // The table itself is still held: a wrong type counts against the one callback, and the device
  // type wrapper doesn't drop the table.
  EXPECT_NE(mistyped.module(), nullptr);
  EXPECT_EQ(mistyped.HostGetDeviceTyp(), 0);
}

TEST(LibraryState, CodesCopyLeavesHeaderWords) {
  LibraryState state;
  for (int b = 0; b < pentrix::switchgear_blocks; ++b)
    for (int i = 0; i < pentrix::operand_codes; ++i) {
      // Block, column and index can be read off each value: in block 2, on[24] is 224 and off[0]
      // is 250, so a copy from the wrong place shows.
      state.matrix.blocks[b].on[i] = static_cast<std::uint16_t>(b * 100 + i);
      state.matrix.blocks[b].off[i] = static_cast<std::uint16_t>(b * 100 + 50 + i);
    }
  // Differs from the 0xA2 that block 2 of the target gets, so a copied header would be noticed.
  state.matrix.blocks[2].header = 9;
  pentrix::dt_binfile_logic target{};
  for (int b = 0; b < pentrix::switchgear_blocks; ++b)
    target.blocks[b].header = static_cast<std::uint16_t>(0xA0 + b);
  state.copy_codes_to(target);
  for (int b = 0; b < pentrix::switchgear_blocks; ++b) {
    EXPECT_EQ(target.blocks[b].header, 0xA0 + b);
    EXPECT_EQ(target.blocks[b].on[24], b * 100 + 24);
    EXPECT_EQ(target.blocks[b].off[0], b * 100 + 50);
  }
}

} // namespace
} // namespace devicelib
