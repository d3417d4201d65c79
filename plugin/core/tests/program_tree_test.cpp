// The program tree: the items of every fill mode, rendered as a text dump and compared with
// the golden dumps under tests/golden (German texts of the plug-in's string table), and the
// conditions that decide which items show.

#include "plugin/core/c_program_tree.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/relay_login_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

namespace item = plugin_ids::item;

// The items a fill made, in order, rendered as text: one line per item, indented by two
// blanks a level, "text | image | code", and " | +" when the item was expanded.
struct tree_record {
  struct node {
    // Null for an item at the top level. Otherwise it points into the same record's list, which is
    // why that list must not move its elements.
    const node* parent;
    std::string text;
    int image;
    int32_t code;
    bool expanded = false;
  };

  std::string dump() const {
    std::ostringstream out;
    // Starts with the null parent, so the top-level items come out at depth 0 without indentation.
    dump_children(out, nullptr, 0);
    return out.str();
  }

  // Gives all matches in the order they were inserted, so a test can tell a missing item from one
  // offered in two branches.
  std::vector<const node*> with_code(int32_t code) const {
    std::vector<const node*> found;
    for (const node& each : nodes)
      if (each.code == code)
        found.push_back(&each);
    return found;
  }
  // Several items may carry the same text; the first one inserted is returned, or null when there
  // is none.
  const node* with_text(const std::string& text) const {
    for (const node& each : nodes)
      if (each.text == text)
        return &each;
    return nullptr;
  }
  // Siblings keep the order of insertion, so front() and back() of the result are the first and
  // last item of a folder.
  std::vector<const node*> children_of(const node* parent) const {
    std::vector<const node*> children;
    for (const node& each : nodes)
      if (each.parent == parent)
        children.push_back(&each);
    return children;
  }

  // A deque, because push_back leaves the addresses of its elements valid. The sink hands these
  // addresses out as item handles and the nodes keep them as parents; a vector would break both
  // when it grows.
  std::deque<node> nodes;
  int image_list_uses = 0;

private:
  // Walks depth first: each item is written before its own children, whatever the order in which
  // the fill inserted items of different folders. A child at depth 2 is indented by four blanks.
  void dump_children(std::ostringstream& out, const node* parent, int depth) const {
    for (const node* child : children_of(parent)) {
      out << std::string(2 * depth, ' ') << child->text << " | " << child->image << " | " << child->code
          << (child->expanded ? " | +" : "") << '\n';
      dump_children(out, child, depth + 1);
    }
  }
};

// Writes what the fill does into a record the test keeps after the fill dropped the sink.
class recording_sink final : public c_tree_sink {
public:
  // Only a reference is kept, so the record has to outlive the sink; the factory owns it.
  recording_sink(tree_record& record, bool throws) : m_record(record), m_throws(throws) {}

  void use_images() override { ++m_record.image_list_uses; }
  item insert(item parent, const std::string& text, int image, int32_t code) override {
    // Thrown before anything is recorded, so a failing control leaves an empty record.
    if (m_throws)
      throw std::runtime_error("the control is gone");
    m_record.nodes.push_back({static_cast<const tree_record::node*>(parent), text, image, code});
    // The node's address is the handle. The fill passes it back as a parent or to expand, where it
    // is cast to a node again.
    return &m_record.nodes.back();
  }
  void expand(item which) override { static_cast<tree_record::node*>(which)->expanded = true; }

private:
  tree_record& m_record;
  bool m_throws;
};

class recording_factory final : public c_tree_sink_factory {
public:
  std::unique_ptr<c_tree_sink> make(zov::TreeHandle, zov::TreeItemHandle) override {
    // Counted before the refusal, so a test can see that the factory was asked even when it gave
    // no sink.
    ++made;
    if (refuses)
      return nullptr;
    // Every sink gets a record of its own. The deque keeps earlier records in place, so a
    // reference from one fill stays valid through the next.
    last = &records.emplace_back();
    return std::make_unique<recording_sink>(*last, sink_throws);
  }

  int made = 0;
  bool refuses = false;    // the control takes no items
  bool sink_throws = false;
  std::deque<tree_record> records;
  tree_record* last = nullptr;
};

struct fill_case {
  const char* golden; // file name below tests/golden, without ".txt"
  int32_t mode;
  dt_sw_version version;
  bool offline;
  bool parameter_mode = false;
  bool developer = false;
};

// GoogleTest finds this function by its name and argument type and prints the golden name in
// failure messages instead of the bytes of the struct.
void PrintTo(const fill_case& c, std::ostream* out) { *out << c.golden; }

// The last version before 3.0 used here and 3.0.0 itself: modes 0, 3, 6 and 9 are dumped with
// both, so a difference between the two versions is pinned on each side.
constexpr dt_sw_version V2_9_9{0, 2, 9, 9};
constexpr dt_sw_version V3_0_0{0, 3, 0, 0};
constexpr int StoredCanRow = 2; // the stored identifiers select device number 3

class ProgramTree : public RelayLoginTest {
protected:
  void SetUp() override {
    RelayLoginTest::SetUp();
    // Installing returns the factory that was there before. It is kept so that TearDown can put it
    // back.
    previous_factory = install_tree_sink_factory(&factory);
    ASSERT_EQ(c_can_id_table().store(StoredCanRow), 1);
  }
  void TearDown() override {
    // The test's factory is a member of the fixture and is destroyed with it, so it must not stay
    // installed after the test.
    install_tree_sink_factory(previous_factory);
    RelayLoginTest::TearDown();
  }

  void prepare(const fill_case& c) {
    // Logging in comes first: without it there is no device module to take the parameter mode.
    log_in(c.version);
    dll_interface().set_offline_mode(c.offline ? 1 : 0);
    device_module()->set_parameter_mode(c.parameter_mode ? 1 : 0);
    if (c.developer)
      set_developer_preference();
  }

  static void set_developer_preference() {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_EQ(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path), 1);
    ASSERT_EQ(registry.Write(prefs::developer, prefs::developer_on), 1);
  }

  const tree_record& fill(int32_t mode) {
    // Cleared so that a fill which makes no sink is noticed and cannot pass off the record of an
    // earlier fill as its own.
    factory.last = nullptr;
    dll_interface().fill_tree(mode, nullptr, nullptr);
    EXPECT_NE(factory.last, nullptr);
    return *factory.last;
  }

  static std::string golden(const std::string& name) {
    // Read in binary mode, so line ends are compared as stored. The dump ends its lines with a
    // bare line feed, and the golden files have to do the same.
    std::ifstream in(std::string(ZOV_TREE_GOLDEN_DIR) + "/" + name + ".txt", std::ios::binary);
    EXPECT_TRUE(in) << "no golden dump " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  zov::ScriptedUiPort port;
  // Declared after the port, so it is destroyed first and the port is still alive when it is
  // uninstalled.
  zov::ScopedUiPort installed_port{port};
  recording_factory factory;
  c_tree_sink_factory* previous_factory = nullptr;
};

class ProgramTreeDump : public ProgramTree, public ::testing::WithParamInterface<fill_case> {};

TEST_P(ProgramTreeDump, MatchesTheGoldenDump) {
  const fill_case& c = GetParam();
  prepare(c);
  const tree_record& tree = fill(c.mode);
  EXPECT_EQ(tree.dump(), golden(c.golden));
  EXPECT_EQ(tree.image_list_uses, 1);
  EXPECT_TRUE(port.calls().empty()); // the fill shows no message
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ProgramTreeDump,
    ::testing::Values(fill_case{"mode0_online_2.9.9", 0, V2_9_9, false}, fill_case{"mode0_online_3.0.0", 0, V3_0_0, false},
                      fill_case{"mode3_online_2.9.9", 3, V2_9_9, false}, fill_case{"mode3_online_3.0.0", 3, V3_0_0, false},
                      fill_case{"mode6_offline_2.9.9", 6, V2_9_9, true}, fill_case{"mode6_offline_3.0.0", 6, V3_0_0, true},
                      fill_case{"mode9_online_2.9.9", 9, V2_9_9, false}, fill_case{"mode9_online_3.0.0", 9, V3_0_0, false},
                      fill_case{"mode1_parameter_mode_developer_3.0.0", 1, V3_0_0, false, true, true}),
    [](const ::testing::TestParamInfo<fill_case>& info) {
      // A GoogleTest parameter name may hold only letters, digits and underscores, so
      // "mode0_online_2.9.9" becomes "mode0_online_2_9_9". The golden file keeps its dots.
      std::string name = info.param.golden;
      for (char& c : name)
        if (c == '.')
          c = '_';
      return name;
    });

TEST_F(ProgramTree, EveryFillSetsTheDeviceConfigurationAndTheTreeMode) {
  log_in(V3_0_0);
  // The counts and the skips start with values the fill must replace: 0 where 6, 26 and 5 are
  // expected, and 7 where 0 is expected. Otherwise a fill that sets nothing could pass.
  plugin_state().relay_count = plugin_state().digital_input_count = plugin_state().control_time_count = 0;
  plugin_state().skipped_inputs_above = plugin_state().skipped_inputs_below = 7;
  fill(4);
  EXPECT_EQ(plugin_state().tree_mode, 4);
  EXPECT_EQ(plugin_state().relay_count, 6);
  EXPECT_EQ(plugin_state().digital_input_count, 26);
  EXPECT_EQ(plugin_state().control_time_count, 5);
  EXPECT_EQ(plugin_state().skipped_inputs_above, 0);
  EXPECT_EQ(plugin_state().skipped_inputs_below, 0);
}

TEST_F(ProgramTree, AnyModeOutsideZeroToSixShowsTheRootAlone) {
  log_in(V3_0_0);
  // Both neighbours of the valid range are here, -1 and 7, and both ends of int32_t, where
  // arithmetic on the mode could overflow.
  for (const int32_t mode : {-1, 7, 9, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(mode);
    const tree_record& tree = fill(mode);
    ASSERT_EQ(tree.nodes.size(), 1u);
    // The 3 is the device number selected by the stored row 2.
    EXPECT_EQ(tree.nodes.front().text, "KUV1  T  Gerät Nr.:3");
    EXPECT_FALSE(tree.nodes.front().expanded);
    // An unknown mode is still remembered as it was given and not replaced by a valid one.
    EXPECT_EQ(plugin_state().tree_mode, mode);
  }
}

TEST_F(ProgramTree, ParameterModeOnlineHidesTheSetsDialogAndExpandsTheSystemAndSetFolders) {
  log_in(V3_0_0);
  device_module()->set_parameter_mode(1);
  const tree_record& tree = fill(0);
  EXPECT_TRUE(tree.with_code(item::SwitchableSetsDialog).empty());
  EXPECT_TRUE(tree.with_code(item::SwitchableSetsOffline).empty()); // only offline
  EXPECT_TRUE(tree.with_code(item::ParameterTestDialog).empty());   // developer preference off
  EXPECT_TRUE(tree.with_text("Systemparameter")->expanded);
  for (const char* set : {"Schutzparametersatz  1", "Schutzparametersatz  4"})
    EXPECT_TRUE(tree.with_text(set)->expanded) << set;
}

TEST_F(ProgramTree, ParameterModeOfflineOffersTheSwitchableSetsWindowInBothBranches) {
  log_in(V3_0_0);
  dll_interface().set_offline_mode(1);
  device_module()->set_parameter_mode(1);
  const tree_record& tree = fill(6);
  const auto windows = tree.with_code(item::SwitchableSetsOffline);
  // Stops the test here if the count is wrong, since the lines below index both entries.
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->parent, tree.with_text("Systemparameter"));
  EXPECT_EQ(tree.children_of(windows[0]->parent).back(), windows[0]); // the last system item
  // The matches come in insertion order, so the second window belongs to the protection folder,
  // which the fill builds after the system folder.
  EXPECT_EQ(windows[1]->parent, tree.with_text("Schutzparameter"));
  EXPECT_EQ(tree.children_of(windows[1]->parent).front(), windows[1]);
  EXPECT_TRUE(tree.with_code(item::SwitchableSetsDialog).empty());
}

TEST_F(ProgramTree, WithoutADeviceModuleTheProtectionFolderBeginsWithTheFirstSet) {
  const tree_record& tree = fill(0); // not logged in
  EXPECT_TRUE(tree.with_code(item::SwitchableSetsDialog).empty());
  // When the switchable-sets window is offered, it takes this first place instead.
  EXPECT_EQ(tree.children_of(tree.with_text("Schutzparameter")).front()->text, "Schutzparametersatz  1");
}

TEST_F(ProgramTree, TheTestItemNeedsParameterModeAndTheDeveloperPreference) {
  log_in(V3_0_0);
  set_developer_preference();
  // The preference is already on, so this isolates the missing parameter mode. The next fill
  // changes only that mode.
  EXPECT_TRUE(fill(1).with_code(item::ParameterTestDialog).empty()); // parameter mode off
  device_module()->set_parameter_mode(1);
  EXPECT_EQ(fill(1).with_code(item::ParameterTestDialog).size(), 1u);

  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path);
  registry.Write(prefs::developer, "XAJ"); // only exactly "xaj" switches it on
  // There was no new log-in after the write, so the preference is read again by each fill.
  EXPECT_TRUE(fill(1).with_code(item::ParameterTestDialog).empty());
}

TEST_F(ProgramTree, NoSinkNoFill) {
  log_in(V3_0_0);
  install_tree_sink_factory(nullptr);
  dll_interface().fill_tree(3, nullptr, nullptr);
  // The requested mode was 3. That the state still holds 0 shows that a fill without a sink gives
  // up before it changes the state.
  EXPECT_EQ(plugin_state().tree_mode, 0);
  install_tree_sink_factory(&factory);
  factory.refuses = true; // a control that takes no items
  dll_interface().fill_tree(3, nullptr, nullptr);
  // The count is 1, not 2, because the first fill ran while no factory was installed.
  EXPECT_EQ(factory.made, 1);
  EXPECT_EQ(plugin_state().tree_mode, 0);
  EXPECT_TRUE(port.calls().empty());
}

TEST_F(ProgramTree, AFailingControlIsReportedAndStopsTheFillWithoutLeavingThePlugIn) {
  log_in(V3_0_0);
  factory.sink_throws = true;
  dll_interface().fill_tree(0, nullptr, nullptr);
  // Exactly one message: the first insert throws, and the fill does not go on to report a failure
  // for each further item.
  ASSERT_EQ(port.calls().size(), 1u);
  EXPECT_NE(port.calls()[0].text.find("fill_tree"), std::string::npos);
  // The factory still owns the record after the sink is gone, so it can be read here.
  EXPECT_TRUE(factory.last->nodes.empty());
}

} // namespace
} // namespace plugin_test
