// The protection trees without a user interface: the item data of the six parameter trees,
// the shape of both trees on a fake device, their progress, a silent device, a build stopped
// between slices, winding values and the prints.

#include "plugin/core/protection_trees.h"

#include "plugin/core/tests/german_texts.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Records the tree as indented lines "text [image] data".
class recording_sink final : public c_tree_sink {
public:
  void use_images() override {}
  item insert(item parent, const std::string& text, int image, int32_t code) override {
    node* above = static_cast<node*>(parent);
    // A child lies one level below its parent, and a null parent means level 0.
    nodes.push_back({text, image, code, above ? above->depth + 1 : 0, {}});
    // The address is both the returned handle and the entry in the parent's list of children, so
    // the node must stay where it is.
    node* made = &nodes.back();
    (above ? above->children : top).push_back(made);
    return made;
  }
  // Each call is recorded, including repeats for the same item, so a test sees how often the build
  // expands it.
  void expand(item which) override { expanded.push_back(static_cast<node*>(which)->text); }

  // The lines follow the finished tree, not the order of insertion, so items added to an earlier
  // folder by a later slice still appear under that folder.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const node* n : top)
      dump(*n, out);
    return out;
  }

  std::vector<std::string> expanded;

private:
  struct node {
    std::string text;
    int image;
    int32_t code;
    int depth;
    std::vector<node*> children;
  };
  static void dump(const node& n, std::vector<std::string>& out) {
    // Two blanks a level: a location at depth 3 begins after six, as in "      Auslöseort    v2
    // [3] 2".
    out.push_back(std::string(std::size_t(n.depth) * 2, ' ') + n.text + " [" + std::to_string(n.image) + "] " +
                  std::to_string(n.code));
    for (const node* child : n.children)
      dump(*child, out);
  }
  // A deque keeps its elements in place while it grows; the handles, the children lists and the
  // list of top items all point into it.
  std::deque<node> nodes;
  std::vector<node*> top;
};

// Location n answers "v<n>" with the value n % 3, or nothing when silent.
class fake_access final : public c_location_access {
public:
  bool available() override { return host; }
  std::optional<location_value> read(const protection_location& location) override {
    // Counted before the silent check, so an attempt that gets no answer counts as a read as well.
    ++reads;
    if (silent)
      return std::nullopt;
    // The number shows up in both parts of the answer: location 5 gives the text "v5" and the
    // value 2. A wrong location is visible in the text, and the three values reach all images.
    return location_value{"v" + std::to_string(location.number), double(location.number % 3)};
  }
  bool write(const protection_location& location, int32_t value) override {
    writes.emplace_back(location.number, value);
    return true;
  }
  void set_progress(int16_t percent) override { progress.push_back(percent); }

  bool host = true;
  bool silent = false;
  int reads = 0;
  std::vector<std::pair<int, int32_t>> writes;
  std::vector<int16_t> progress;
};

class ProtectionTrees : public ::testing::Test {
protected:
  void run_all(std::vector<c_sliced_build::slice> slices) {
    c_sliced_build build;
    build.start(std::move(slices));
    // Each tick runs one slice, and false means that none are left. The application spreads the
    // ticks out; here they follow each other at once.
    while (build.tick()) {
    }
  }

  german_texts texts;
  recording_sink sink;
  fake_access access;
  // Built from the sink and the access above it, so it has to be declared after them.
  protection_tree_target target{sink, access};
};

struct action_case {
  para_tree_kind kind;
  uint32_t data;
  para_tree_action action;
};

TEST(ParaTreeItemAction, EachTreeTurnsItsItemDataIntoOperationMenuAndCommand) {
  using k = para_tree_kind;
  // All fields are zero; this is what item data without an action gives.
  const para_tree_action none{};
  // The cases sit on the edges of each range. In the digital input tree 1 and 26 share one action,
  // 27 has its own, and 0 and 28 have none. Function items of the protection trees carry data 0,
  // so they must lead to no action. The data is unsigned, so 0xFFFFFFFF tests the far end and not
  // -1.
  const action_case cases[] = {
      {k::dig_io, 0, none},           {k::dig_io, 1, {1, 1, 35021}},      {k::dig_io, 26, {1, 1, 35021}},
      {k::dig_io, 27, {2, 918, 35020}}, {k::dig_io, 28, none},
      {k::externe_schutz, 0, none},   {k::externe_schutz, 1, {1, 977, 35032}}, {k::externe_schutz, 14, {1, 977, 35032}},
      {k::externe_schutz, 15, none},
      {k::interne_schutz, 0, none},   {k::interne_schutz, 1, {1, 977, 35032}}, {k::interne_schutz, 35, {1, 977, 35032}},
      {k::interne_schutz, 36, none},  {k::interne_schutz, 0xFFFFFFFFu, none},
      {k::ledrang, 0, none},          {k::ledrang, 1, {2, 957, 35022}},   {k::ledrang, 11, {2, 957, 35022}},
      {k::ledrang, 12, {1, 835, 35005}}, {k::ledrang, 13, none},
      {k::logik, 0, none},            {k::logik, 1, {3, 923, 35030}},     {k::logik, 32, {3, 923, 35030}},
      {k::logik, 33, {1, 922, 35029}}, {k::logik, 34, {2, 921, 35028}},   {k::logik, 35, none},
      {k::relais, 0, none},           {k::relais, 10, {1, 889, 35014}},   {k::relais, 11, {2, 890, 35015}},
      {k::relais, 12, none},
  };
  for (const action_case& c : cases) {
    const para_tree_action got = para_tree_item_action(c.kind, c.data);
    EXPECT_EQ(got, c.action) << "tree " << int(c.kind) << " data " << c.data << ": " << got.operation << "/"
                             << got.menu << "/" << got.command;
  }
}

TEST_F(ProtectionTrees, TheInternalTreeHasEveryFunctionWithItsLocations) {
  run_all(internal_tree_slices(target));
  // The item data is the location number, so trip(2, 3) gives "Auslöseort    v2 [3] 2": text from
  // the device, image from the value, number as data.
  auto trip = [](int n, int image) { return "Auslöseort    v" + std::to_string(n) + " [" + std::to_string(image) + "] " + std::to_string(n); };
  auto measure = [](int n, int image) { return "Messort    v" + std::to_string(n) + " [" + std::to_string(image) + "] " + std::to_string(n); };
  auto indent = [](int depth, const std::string& line) { return std::string(std::size_t(depth) * 2, ' ') + line; };
  // Value n % 3: 0 image 4, 1 image 5, 2 image 3.
  const std::vector<std::string> expected{
      "Interner Schutz [0] 0",
      "  I > [1] 0", indent(2, measure(1, 5)),
      "    I > F [2] 0", indent(3, trip(2, 3)), "    I > B [2] 0", indent(3, trip(3, 4)),
      "  I >> [1] 0", indent(2, measure(4, 5)),
      "    I >> F [2] 0", indent(3, trip(5, 3)), "    I >> B [2] 0", indent(3, trip(6, 4)),
      "  I H2 [1] 0", indent(2, measure(7, 5)),
      "  Ie > [1] 0", indent(2, measure(8, 3)),
      "    Ie > F [2] 0", indent(3, trip(9, 4)), "    Ie > B [2] 0", indent(3, trip(10, 5)),
      "  Ie >> [1] 0", indent(2, measure(11, 3)),
      "    Ie >> F [2] 0", indent(3, trip(12, 4)), "    Ie >> B [2] 0", indent(3, trip(13, 5)),
      "  Ie H2 [1] 0", indent(2, measure(14, 3)),
      "  Id > [1] 0", indent(2, trip(15, 4)),
      "  Id >> [1] 0", indent(2, trip(16, 5)),
      "  Ide > [1] 0", indent(2, trip(17, 3)),
      "  Ide >> [1] 0", indent(2, trip(18, 4)),
      "  Therm Replica [1] 0", indent(2, trip(19, 5)), indent(2, measure(20, 3)),
      "  U/f > [1] 0", indent(2, trip(21, 4)),
      "  U/f >> [1] 0", indent(2, trip(22, 5)),
      "  Temp supervision [1] 0",
      "    Temp supervision Theta 1 [2] 0", indent(3, trip(23, 3)),
      "    Temp supervision Theta 2 [2] 0", indent(3, trip(24, 4)),
      "  U > [1] 0", indent(2, trip(25, 5)),
      "  U >> [1] 0", indent(2, trip(26, 3)),
      "  U < [1] 0", indent(2, trip(27, 4)),
      "  U << [1] 0", indent(2, trip(28, 5)),
      "  Ue > [1] 0", indent(2, trip(29, 3)),
      "  Ue >> [1] 0", indent(2, trip(30, 4)),
      "  VTS [1] 0", indent(2, trip(31, 5)),
      "  f 1 [1] 0", indent(2, trip(32, 3)),
      "  f 2 [1] 0", indent(2, trip(33, 4)),
      "  f 3 [1] 0", indent(2, trip(34, 5)),
      "  f 4 [1] 0", indent(2, trip(35, 3)),
  };
  EXPECT_EQ(sink.lines(), expected);
  EXPECT_EQ(sink.expanded, (std::vector<std::string>{"Interner Schutz", "Interner Schutz", "Interner Schutz"}));
  // Between the opening 0 and the closing 100, the values agree with location number * 100 / 35,
  // rounded down: 14 gives 40, 15 gives 42, 21 gives 60 and 35 gives 100. Not every location
  // reports: 19, 20, 23 and 24 are absent, so the list jumps from 51 to 60 and from 62 to 71. The
  // last 100 is there twice because location 35 already reaches it.
  EXPECT_EQ(access.progress, (std::vector<int16_t>{0, 40, 42, 45, 48, 51, 60, 62, 71, 74, 77, 80, 82, 85, 88, 91, 94,
                                                   97, 100, 100}));
}

TEST_F(ProtectionTrees, TheExternalTreeHasItsTwelveTripsAndItsProgress) {
  run_all(external_tree_slices(target));
  const std::vector<std::string> lines = sink.lines();
  // The root and twelve functions with one location each. Function n is therefore at index 2n - 1
  // and its location at 2n, so function 6 is at 11 and location 12 at 24.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Externer Schutz [0] 0");
  EXPECT_EQ(lines[1], "  Schutzausl.  1 [1] 0");
  EXPECT_EQ(lines[2], "    Auslöseort    v1 [4] 1"); // value 1
  EXPECT_EQ(lines[4], "    Auslöseort    v2 [2] 2"); // value 2: neither W1 nor W2
  EXPECT_EQ(lines[6], "    Auslöseort    v3 [3] 3"); // value 0
  EXPECT_EQ(lines[11], "  Schutzausl.  6 [1] 0");
  EXPECT_EQ(lines[13], "  Auslös. Temp [1] 0");
  EXPECT_EQ(lines[23], "  LS - Versager [1] 0");
  EXPECT_EQ(lines[24], "    Auslöseort    v12 [3] 12");
  // Only the first six locations report, with values that agree with n * 100 / 13 rounded down: 1
  // gives 7, 2 gives 15 and 6 gives 46. The closing 100 follows directly.
  EXPECT_EQ(access.progress, (std::vector<int16_t>{0, 7, 15, 23, 30, 38, 46, 100}));
  EXPECT_EQ(sink.expanded.size(), 6u);
}

TEST_F(ProtectionTrees, ASilentDeviceGivesFunctionsWithoutLocationsAndTheProgressStillEnds) {
  access.silent = true;
  run_all(internal_tree_slices(target));
  const std::vector<std::string> lines = sink.lines();
  EXPECT_EQ(lines.size(), 1u + 34u + 1u); // the root, 34 function items, "Temp supervision"
  // "ort" is the shared ending of "Auslöseort" and "Messort", so one search rules out both kinds
  // of location.
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("ort"), std::string::npos) << line;
  ASSERT_FALSE(access.progress.empty());
  EXPECT_EQ(access.progress.back(), 100);

  recording_sink external;
  // Cleared so that the 100 checked below has to come from the external build and not from the
  // internal one.
  access.progress.clear();
  run_all(external_tree_slices({external, access}));
  // The root and its twelve functions, all without locations.
  EXPECT_EQ(external.lines().size(), 13u);
  EXPECT_EQ(access.progress.back(), 100);
}

TEST_F(ProtectionTrees, WithoutTheHostBothTreesHoldOnlyTheirRoot) {
  // The host is missing from the start. The root is made all the same, but the build reads nothing
  // and does not even report the opening 0.
  access.host = false;
  run_all(internal_tree_slices(target));
  recording_sink external;
  run_all(external_tree_slices({external, access}));
  EXPECT_EQ(sink.lines(), std::vector<std::string>{"Interner Schutz [0] 0"});
  EXPECT_EQ(external.lines(), std::vector<std::string>{"Externer Schutz [0] 0"});
  EXPECT_TRUE(access.progress.empty());
  EXPECT_EQ(access.reads, 0);
}

TEST_F(ProtectionTrees, AStoppedBuildRunsNoFurtherSlice) {
  c_sliced_build build;
  build.start(internal_tree_slices(target));
  // Four slices bring the tree to the first trip location, in the middle of the function "I >", so
  // the stop falls inside an unfinished branch.
  for (int slice = 0; slice < 4; ++slice)
    ASSERT_TRUE(build.tick());
  // Copies taken before the stop; the tick after it must change neither the tree nor the progress.
  const std::vector<std::string> before = sink.lines();
  const std::vector<int16_t> progress = access.progress;
  build.stop();
  EXPECT_FALSE(build.running());
  EXPECT_FALSE(build.tick());
  EXPECT_EQ(sink.lines(), before);
  EXPECT_EQ(access.progress, progress); // left where it was, not set to 100
  EXPECT_EQ(before.back(), "      Auslöseort    v2 [3] 2");
}

TEST(ProtectionLocations, WindingValuesImagesAndFlags) {
  // The image set gives one image for value 0, one for value 1 and one for the rest. The value 3
  // shows that the third is not tied to 2.
  EXPECT_EQ(location_image(internal_tree_images, 0), 4);
  EXPECT_EQ(location_image(internal_tree_images, 1), 5);
  EXPECT_EQ(location_image(internal_tree_images, 3), 3);
  EXPECT_EQ(location_image(external_tree_images, 0), 3);
  EXPECT_EQ(location_image(external_tree_images, 1), 4);
  EXPECT_EQ(location_image(external_tree_images, 3), 2);
  // The pair holds the flags of the two windings: 0 sets the first, 1 the second, 2 both, and an
  // unknown value such as 5 neither.
  EXPECT_EQ(winding_flags(0), std::make_pair(1, 0));
  EXPECT_EQ(winding_flags(1), std::make_pair(0, 1));
  EXPECT_EQ(winding_flags(2), std::make_pair(1, 1));
  EXPECT_EQ(winding_flags(5), std::make_pair(0, 0));
  // The way back is checked for a single set flag: (1, 0) gives 0 and (0, 1) gives 1, the reverse
  // of the lines above.
  EXPECT_EQ(value_of_winding_flags(1, 0), 0);
  EXPECT_EQ(value_of_winding_flags(0, 1), 1);
  // Location numbers begin at 1, so 0 is as unknown as the number after the last, 36 here and 13
  // in the external table. Both give null.
  EXPECT_EQ(find_location(internal_locations(), 0), nullptr);
  EXPECT_EQ(find_location(internal_locations(), 36), nullptr);
  EXPECT_EQ(find_location(external_locations(), 13), nullptr);
  ASSERT_NE(find_location(internal_locations(), 35), nullptr);
  EXPECT_EQ(find_location(internal_locations(), 35)->parameter, 624u);
  EXPECT_EQ(find_location(internal_locations(), 8)->kind, location_kind::tank);
  EXPECT_EQ(find_location(external_locations(), 12)->parameter, 640u);
}

TEST_F(ProtectionTrees, ThePrintsListEveryLocationAndDashesWhatCannotBeRead) {
  access.silent = true;
  const auto internal = internal_print_rows(access);
  // The 35 rows are not one per location: "Therm Replica" puts locations 19 and 20 into one row,
  // and "Temp supervision" adds a heading row without a location.
  ASSERT_EQ(internal.size(), 35u);
  using row = std::vector<std::string>;
  // The columns are function, sub-function, measuring location and trip location. Dashes mark a
  // location that could not be read; blanks mark a column that has no location in this row, so the
  // two must not be mixed up.
  EXPECT_EQ(internal[0], (row{"I >", "  ", "---", " "}));
  EXPECT_EQ(internal[1], (row{"  ", "I > F", "  ", "---"}));
  EXPECT_EQ(internal[6], (row{"I H2", "  ", "---", " "}));
  EXPECT_EQ(internal[18], (row{"Therm Replica", "  ", "---", "---"}));
  EXPECT_EQ(internal[21], (row{"Temp supervision", "  ", "  ", "  "}));
  EXPECT_EQ(internal[22], (row{"  ", "Temp supervision Theta 1", "  ", "---"}));
  EXPECT_EQ(internal[34], (row{"f 4", "  ", "  ", "---"}));

  access.silent = false;
  // The measuring column stands before the trip column, so v20 comes before v19, the reverse of
  // their order in the tree. The rows are read afresh on each call, which is why ending the
  // silence is enough.
  EXPECT_EQ(internal_print_rows(access)[18], (row{"Therm Replica", "  ", "v20", "v19"}));
  const auto external = external_print_rows(access);
  ASSERT_EQ(external.size(), 12u);
  // An external row has only two columns, the function and its trip location, because this table
  // has no sub-functions and no measuring locations.
  EXPECT_EQ(external[0], (row{"Schutzausl.  1", "v1"}));
  EXPECT_EQ(external[11], (row{"LS - Versager", "v12"}));
}

} // namespace
} // namespace plugin_test
