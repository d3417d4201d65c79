// The drawing model: insert, delete, move and property actions with their undo and redo
// histories (40 steps each), the modified flag, the observers, the new-shape check of a
// paste, unique names and snapping.

#include "editor/draw/draw_model.h"
#include "editor/draw/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace draw {
namespace {

// A 10 by 10 rectangle whose left edge is x, so a test can follow a shape by its rect. Without a
// name the model gives it one on insertion.
std::unique_ptr<Shape> box(std::int32_t x, std::string name = {}) {
  auto shape = std::make_unique<RectShape>(Rect{x, 0, x + 10, 10});
  shape->props().name = std::move(name);
  return shape;
}

// Lists the top-level shapes in the order the model holds them. Names of children inside
// composites do not appear.
std::vector<std::string> names(const DrawModel& model) {
  std::vector<std::string> out;
  for (const auto& shape : model.shapes())
    out.push_back(shape->props().name);
  return out;
}

// Keeps the notice codes in the order they arrive and ignores the shape. Tests clear codes between
// actions, so that an expectation covers one action alone.
struct Recorder : ModelObserver {
  std::vector<int> codes;
  void on_model_notice(int code, Shape*) override { codes.push_back(code); }
};

TEST(DrawModelHistory, PropertyActionsUndoAndRedoFortySteps) {
  DrawModel model;
  const ShapeId id = model.insert(box(0));
  // Drops the step of the insertion, so that only the property actions below count towards the
  // limit.
  model.clear_undo_history();
  // Step n sets width n. Of 45 steps the last 40 remain, so the oldest one left set 6, and undoing
  // it gives back 5.
  for (std::int32_t width = 1; width <= 45; ++width)
    ASSERT_TRUE(model.set_property({id}, PropertyId::line_width, width));
  int undone = 0;
  while (model.undo())
    ++undone;
  EXPECT_EQ(undone, 40);
  EXPECT_EQ(model.find(id)->props().line_width, 5); // the five oldest steps fell out
  int redone = 0;
  while (model.redo())
    ++redone;
  EXPECT_EQ(redone, 40);
  EXPECT_EQ(model.find(id)->props().line_width, 45);
}

TEST(DrawModelHistory, ANewActionDropsTheRedoHistory) {
  DrawModel model;
  const ShapeId id = model.insert(box(0));
  model.set_property({id}, PropertyId::caption, std::string("a"));
  model.undo();
  ASSERT_TRUE(model.can_redo());
  // The new action is of another kind than the undone one: the redo history is dropped whatever
  // the action was.
  model.move({id}, 1, 1);
  EXPECT_FALSE(model.can_redo());
}

TEST(DrawModelHistory, ASmallerLimitShortensTheHistory) {
  DrawModel model;
  const ShapeId id = model.insert(box(0));
  for (int i = 0; i < 5; ++i)
    model.move({id}, 1, 0);
  // The history holds six steps here, the insertion and five moves. Cutting it to 2 must keep the
  // newest ones, so two undos take left from 5 back to 3, and the insertion can no longer be
  // undone.
  model.set_max_undo_action_count(2);
  EXPECT_TRUE(model.undo());
  EXPECT_TRUE(model.undo());
  EXPECT_FALSE(model.undo());
  EXPECT_EQ(model.find(id)->rect().left, 3);
}

TEST(DrawModelHistory, InsertDeleteAndMoveRestoreOrderAndPlace) {
  DrawModel model;
  const ShapeId a = model.insert(box(0, "a"));
  const ShapeId b = model.insert(box(20, "b"));
  const ShapeId c = model.insert(box(40, "c"));
  // Moves the outer two and leaves b between them, so that undoing the removal has to put shapes
  // back on both sides of one that stayed. For c, {40, 0, 50, 10} becomes {45, 7, 55, 17}.
  ASSERT_TRUE(model.move({a, c}, 5, 7));
  ASSERT_TRUE(model.remove({a, c}));
  EXPECT_EQ(names(model), std::vector<std::string>{"b"});
  // A removed shape is not found by its id while only the history knows it. Undo brings it back
  // under the same id, which the later lookups of c rely on.
  EXPECT_EQ(model.find(a), nullptr);

  ASSERT_TRUE(model.undo()); // the delete
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(model.find(c)->rect(), (Rect{45, 7, 55, 17}));
  ASSERT_TRUE(model.undo()); // the move
  EXPECT_EQ(model.find(c)->rect(), (Rect{40, 0, 50, 10}));
  ASSERT_TRUE(model.undo()); // inserting c
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "b"}));
  // Replays the insertion of c, the move and the removal, in that order, which leaves b alone
  // again.
  ASSERT_TRUE(model.redo());
  ASSERT_TRUE(model.redo());
  ASSERT_TRUE(model.redo());
  EXPECT_EQ(names(model), std::vector<std::string>{"b"});
  EXPECT_NE(model.find(b), nullptr);
}

TEST(DrawModelHistory, PropertyActionsReachShapesInsideComposites) {
  DrawModel model;
  auto group = std::make_unique<CompositeShape>();
  // The reference stays good after the group is moved into the model, because only the owning
  // pointer changes hands. The checks below also need the property action and its undo to change
  // this very object and not put a copy in its place.
  Shape& text = group->add(std::make_unique<TextShape>(Rect{0, 0, 10, 10}, "old"));
  model.insert(std::move(group));
  // Insertion numbers the children as well as the composite; 0 is the answer for a refused
  // insertion and no shape's id.
  ASSERT_NE(text.id(), 0u);
  ASSERT_TRUE(model.set_property({text.id()}, PropertyId::caption, std::string("new")));
  EXPECT_EQ(text.props().caption, "new");
  model.undo();
  EXPECT_EQ(text.props().caption, "old");
}

TEST(DrawModelHistory, ActionsOnNothingAreRefusedAndLeaveNoStep) {
  DrawModel model;
  const ShapeId id = model.insert(box(0));
  model.clear_undo_history();
  // Four ways to have nothing to do: an id no shape has, a property the rectangle lacks, an empty
  // selection, and a removal of an unknown id. The history was cleared before, so a single stray
  // step would show in can_undo.
  EXPECT_FALSE(model.set_property({id + 100}, PropertyId::caption, std::string("x")));
  EXPECT_FALSE(model.set_property({id}, PropertyId::port_width, 3));
  EXPECT_FALSE(model.move({}, 1, 1));
  EXPECT_FALSE(model.remove({id + 100}));
  EXPECT_FALSE(model.can_undo());
}

TEST(DrawModelHistory, SeveralPropertiesAreOneStep) {
  DrawModel model;
  const ShapeId rect = model.insert(box(0));
  const ShapeId port = model.insert(std::make_unique<PortShape>(Point{50, 50}, 8, 8, 1));
  model.clear_undo_history();
  // The port takes all three values, the rectangle none; still one step for both.
  ASSERT_TRUE(model.set_properties({rect, port}, {{PropertyId::port_type, 2},
                                                  {PropertyId::port_width, 20},
                                                  {PropertyId::port_height, 12}}));
  const Shape& changed = *model.find(port);
  EXPECT_EQ(changed.property(PropertyId::port_type), PropertyValue(2));
  // The port grows around its centre (50, 50): width 20 spans 40 to 60 and height 12 spans 44 to
  // 56. At its first size of 8 by 8 it covered 46 to 54 both ways.
  EXPECT_EQ(changed.rect(), (Rect{40, 44, 60, 56}));
  ASSERT_TRUE(model.undo());
  EXPECT_FALSE(model.can_undo());
  EXPECT_EQ(model.find(port)->rect(), (Rect{46, 46, 54, 54}));
  EXPECT_EQ(model.find(port)->property(PropertyId::port_type), PropertyValue(1));
  ASSERT_TRUE(model.redo());
  EXPECT_EQ(model.find(port)->rect(), (Rect{40, 44, 60, 56}));
  // A refused change records no step: one undo leads back to the start.
  EXPECT_FALSE(model.set_properties({rect}, {{PropertyId::port_width, 20}}));
  ASSERT_TRUE(model.undo());
  EXPECT_FALSE(model.can_undo());
}

TEST(DrawModelHistory, ModelPropertiesAreUndoable) {
  DrawModel model;
  ASSERT_TRUE(model.set_model_property(PropertyId::model_caption, std::string("Panel")));
  ASSERT_TRUE(model.set_model_property(PropertyId::margin_top, 40));
  EXPECT_EQ(model.settings().margins.top, 40);
  model.undo();
  EXPECT_EQ(model.settings().margins.top, 0);
  model.undo();
  EXPECT_EQ(model.settings().caption, "");
  // line_width belongs to shapes and not to the model's settings, so the call is refused.
  EXPECT_FALSE(model.set_model_property(PropertyId::line_width, 2));
}

// A dialog's caption and margins are one step; only what changes is recorded, and a result
// without change (or with properties the model lacks) records none.
TEST(DrawModelHistory, SeveralModelPropertiesAreOneStep) {
  DrawModel model;
  // Gives margin_left the value 3 beforehand, so that the same value in the group below is no
  // change. Undoing the group must therefore leave the 3 standing.
  ASSERT_TRUE(model.set_model_property(PropertyId::margin_left, 3));
  // The first action has set the flag already; cleared here, it shows that the grouped action sets
  // it by itself.
  model.set_modified_flag(false);
  ASSERT_TRUE(model.set_model_properties({{PropertyId::model_caption, std::string("Feeder 1")},
                                          {PropertyId::margin_left, 3},
                                          {PropertyId::margin_top, 40},
                                          {PropertyId::margin_bottom, 35}}));
  EXPECT_TRUE(model.is_modified());
  EXPECT_EQ(model.settings().caption, "Feeder 1");
  EXPECT_EQ(model.settings().margins, (Margins{3, 40, 0, 35}));
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(model.settings().caption, "");
  EXPECT_EQ(model.settings().margins, (Margins{3, 0, 0, 0}));
  ASSERT_TRUE(model.redo());
  EXPECT_EQ(model.settings().margins, (Margins{3, 40, 0, 35}));
  ASSERT_TRUE(model.undo());
  ASSERT_TRUE(model.undo()); // the earlier single margin
  EXPECT_FALSE(model.can_undo());
  // Brings margin_left back to 3. The next call then has no effect, since 3 is no change and
  // line_width is not the model's, and the one after it offers a text for a number. A single undo
  // empties the history afterwards, so neither refusal left a step.
  model.redo();
  EXPECT_FALSE(model.set_model_properties({{PropertyId::margin_left, 3}, {PropertyId::line_width, 2}}));
  EXPECT_FALSE(model.set_model_properties({{PropertyId::margin_top, std::string("wrong kind")}}));
  ASSERT_TRUE(model.undo());
  EXPECT_FALSE(model.can_undo());
}

TEST(DrawModelState, ModifiedFlagAndObservers) {
  DrawModel model;
  Recorder recorder;
  model.add_observer(&recorder);
  EXPECT_FALSE(model.is_modified());
  const ShapeId id = model.insert(box(0));
  EXPECT_TRUE(model.is_modified());
  // The order matters as well as the content: the notice about the shape comes first, then the one
  // about the flag.
  EXPECT_EQ(recorder.codes, (std::vector<int>{notice::shape_added, notice::modified_changed}));
  // modified_changed is expected only when the flag turns, so it has to be false again before the
  // move.
  model.set_modified_flag(false);
  recorder.codes.clear();
  model.move({id}, 1, 0);
  EXPECT_TRUE(model.is_modified());
  EXPECT_EQ(recorder.codes, (std::vector<int>{notice::shape_changed, notice::modified_changed}));
  model.remove_observer(&recorder);
  // After its removal the observer no longer hears anything, so the two codes of the move remain
  // the only ones.
  model.notify_observer(1000);
  EXPECT_EQ(recorder.codes.size(), 2u);
}

// Refuses every shape named "no".
class PickyModel : public DrawModel {
protected:
  // Notes how many shapes batch holds at each call, which lets the test see both how often the
  // model asks and what it passes along.
  bool accept_new_shape(Shape& shape, const std::vector<Shape*>& batch) override {
    seen_batch_sizes.push_back(batch.size());
    return shape.props().name != "no";
  }

public:
  std::vector<std::size_t> seen_batch_sizes;
};

TEST(DrawModelInsert, APasteWithOneRefusedShapeInsertsNothing) {
  PickyModel model;
  std::vector<std::unique_ptr<Shape>> paste;
  paste.push_back(box(0, "yes"));
  paste.push_back(box(10, "no"));
  paste.push_back(box(20, "yes"));
  EXPECT_FALSE(model.insert_all(std::move(paste)));
  EXPECT_TRUE(model.shapes().empty());
  EXPECT_FALSE(model.can_undo());
  EXPECT_FALSE(model.is_modified());
  // The model asks about "yes" with an empty batch, then about "no" with one shape in it. The
  // refusal ends the paste, so the third shape is never asked about and the first is not kept.
  EXPECT_EQ(model.seen_batch_sizes, (std::vector<std::size_t>{0, 1}));
  // A single insertion passes the same check and answers 0 when refused. It adds to
  // seen_batch_sizes too, so it has to follow the comparison above.
  EXPECT_EQ(model.insert(box(0, "no")), 0u);
}

TEST(DrawModelInsert, APasteIsOneStep) {
  DrawModel model;
  std::vector<std::unique_ptr<Shape>> paste;
  paste.push_back(box(0, "a"));
  paste.push_back(box(10, "b"));
  std::vector<ShapeId> ids;
  ASSERT_TRUE(model.insert_all(std::move(paste), &ids));
  EXPECT_EQ(ids.size(), 2u);
  model.undo();
  EXPECT_TRUE(model.shapes().empty());
}

TEST(DrawModelNames, UniqueNamesTakeTheFirstFreeNumber) {
  DrawModel model;
  model.insert(box(0, "Line1"));
  auto group = std::make_unique<CompositeShape>();
  group->add(box(0, "Line2"));
  model.insert(std::move(group));
  model.insert(box(0, "Line4"));
  // A child's name counts as taken, so Line2 is not free although no top-level shape has it. The
  // search fills the gap at 3 instead of going on after the highest number, 4.
  EXPECT_EQ(model.unique_name("Line"), "Line3");
  // No shape has a caption of this kind, so numbering starts at 1.
  EXPECT_EQ(model.unique_caption("Text"), "Text1");
}

// A paste or drop of a symbol the drawing holds already must not share its name: the device
// library finds symbols by name.
TEST(DrawModelNames, InsertedShapesGetNamesNoOtherShapeHasWithoutRegardToCase) {
  DrawModel model;
  auto symbol = std::make_unique<CompositeShape>();
  symbol->add(box(0, "SWG,ConfigStatus=0"));
  symbol->props().name = "Breaker";
  model.insert(std::move(symbol));
  std::vector<std::unique_ptr<Shape>> paste;
  // Each name is settled against the drawing and the names given earlier in the same paste.
  // "breaker" finds Breaker held and then Breaker1, just given, so it becomes breaker2 in its own
  // spelling. The pasted "Breaker1" loses its digit and finds 3 free, and the empty name becomes
  // Rectangle1.
  for (const char* name : {"Breaker", "breaker", "Breaker1", "", "Other"})
    paste.push_back(box(0, name));
  // The clone carries the symbol's name and its child. Coming last, it finds the numbers 1 to 3
  // used and becomes Breaker4.
  auto copy = model.shapes()[0]->clone();
  paste.push_back(std::move(copy));
  ASSERT_TRUE(model.insert_all(std::move(paste)));
  EXPECT_EQ(names(model), (std::vector<std::string>{"Breaker", "Breaker1", "breaker2", "Breaker3", "Rectangle1",
                                                    "Other", "Breaker4"}));
  // The children keep theirs: the label's name is its configuration.
  EXPECT_EQ(model.shapes()[6]->children()[0]->props().name, "SWG,ConfigStatus=0");
  // Redo must bring back the names already given and not work them out anew.
  model.undo();
  model.redo();
  EXPECT_EQ(names(model).back(), "Breaker4");
  const ShapeId one = model.insert(box(0, "OTHER"));
  EXPECT_EQ(model.find(one)->props().name, "OTHER1");
}

// The names a paste gives, worked out the plain way: a name held already (without regard to
// case, children's names included) or none becomes its base with the lowest free number.
std::vector<std::string> names_given(std::vector<std::string> taken, const std::vector<std::string>& pasted) {
  const auto lower = [](std::string text) {
    for (char& c : text)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::unordered_set<std::string> held;
  for (const std::string& name : taken)
    held.insert(lower(name));
  // Names are only added during a paste, so a number once found held stays held. Remembering where
  // each base stopped saves counting from 1 for every shape.
  std::unordered_map<std::string, int> tried; // by base: the numbers below are held
  std::vector<std::string> out;
  for (const std::string& name : pasted) {
    std::string given = name;
    if (name.empty() || held.contains(lower(name))) {
      // Cuts the digits at the end: "Breaker5" gives "Breaker". For an empty name or one of digits
      // alone the search answers npos, and npos + 1 wraps to 0, so the base is empty and the
      // rectangle's name steps in.
      std::string base = name.substr(0, name.find_last_not_of("0123456789") + 1);
      if (base.empty())
        base = kit_base_name(shape_type::rectangle);
      // An existing entry is left as it is, and n refers to it, so the counting below is kept for
      // the next name with this base.
      int& n = tried.try_emplace(lower(base), 1).first->second;
      // The condition also builds the candidate, so given holds the free name when the loop ends.
      // n is not advanced past it; the next search finds that name held and moves on.
      while (held.contains(lower(given = base + std::to_string(n))))
        ++n;
    }
    held.insert(lower(given));
    out.push_back(given);
  }
  return out;
}

TEST(DrawModelNames, AThousandPastedShapesGetTheLowestFreeNamesAndKeepThemThroughUndo) {
  DrawModel model;
  std::vector<std::string> taken;
  for (int i = 1; i <= 300; i += i % 7 == 0 ? 2 : 1) // gaps at 8, 15, 22, ...
    taken.push_back("Breaker" + std::to_string(i));
  for (const char* name : {"Text5", "LINE2", "rectangle1", "Same"})
    taken.push_back(name);
  std::vector<std::unique_ptr<Shape>> content;
  for (const std::string& name : taken)
    content.push_back(box(0, name));
  auto symbol = std::make_unique<CompositeShape>();
  symbol->add(box(0, "breaker16")); // a child's name is taken too
  symbol->props().name = "Symbol";
  content.push_back(std::move(symbol));
  taken.insert(taken.end(), {"Symbol", "breaker16"});
  model.replace_content(std::move(content), model.settings());

  // Mixes held names in their own and in other spellings, bases without a number, numbers past the
  // held ones and the empty name, so that all branches of names_given are used.
  const char* const patterns[] = {"Breaker5", "breaker7", "BREAKER", "", "Text", "text5", "Line2", "Same", "same3", "Symbol"};
  std::vector<std::string> pasted;
  for (int i = 0; i < 1000; ++i)
    pasted.push_back(i % 11 == 10 ? "Fresh" + std::to_string(i) : patterns[i % 10]);
  std::vector<std::unique_ptr<Shape>> paste;
  for (const std::string& name : pasted)
    paste.push_back(box(0, name));
  std::vector<ShapeId> ids;
  ASSERT_TRUE(model.insert_all(std::move(paste), &ids));

  const std::vector<std::string> expected = names_given(taken, pasted);
  std::vector<std::string> given;
  for (ShapeId id : ids)
    given.push_back(model.find(id)->props().name);
  EXPECT_EQ(given, expected);
  // These fixed values guard against a mistake shared by the model and names_given. Breaker5 is
  // held and 1 to 7 are too, so the gap at 8 is taken; rectangle1 is held, so the empty name gets
  // 2; same3 is free and stays.
  EXPECT_EQ(given[0], "Breaker8");
  EXPECT_EQ(given[3], "Rectangle2");
  EXPECT_EQ(given[8], "same3");
  ASSERT_TRUE(model.undo());
  ASSERT_TRUE(model.redo());
  given.clear();
  // The old ids must find the shapes again after undo and redo, with the names they had.
  for (ShapeId id : ids)
    given.push_back(model.find(id)->props().name);
  EXPECT_EQ(given, expected);
}

TEST(DrawModelNames, ADrawingReadWithTwiceHeldNamesOpensWithThemDistinct) {
  DrawModel model;
  std::vector<std::unique_ptr<Shape>> content;
  for (const char* name : {"Breaker", "Breaker", "Other", "BREAKER", "Breaker1"}) {
    auto symbol = std::make_unique<CompositeShape>();
    symbol->add(box(0, "INSERT_POINT"));
    symbol->props().name = name;
    content.push_back(std::move(symbol));
  }
  model.replace_content(std::move(content), model.settings());
  // Names are settled from first to last. The second Breaker takes Breaker1 although a later shape
  // was read with that name, and that later one then has to move on to Breaker3. BREAKER finds 1
  // held in another spelling and becomes BREAKER2.
  EXPECT_EQ(names(model), (std::vector<std::string>{"Breaker", "Breaker1", "Other", "BREAKER2", "Breaker3"}));
  // All five symbols have a child of this name, and none is renamed: only top-level names are made
  // distinct.
  EXPECT_EQ(model.shapes()[1]->children()[0]->props().name, "INSERT_POINT");
  // Renaming while the content is replaced does not count as a change by the user.
  EXPECT_FALSE(model.is_modified());
}

TEST(DrawModelIndex, FindReachesEveryDepthAndForgetsWhatLeft) {
  DrawModel model;
  auto group = std::make_unique<CompositeShape>();
  group->add(box(0, "inner"));
  const ShapeId outer = model.insert(std::move(group));
  // Ids are handed out in sequence, a composite before its children, so the only child has the
  // next number.
  const ShapeId inner = outer + 1;
  const ShapeId other = model.insert(box(20, "other"));
  ASSERT_NE(model.find(inner), nullptr);
  EXPECT_EQ(model.find(inner)->props().name, "inner");
  // Removing the group must take its child out of the index as well, and the undo must enter both
  // again.
  ASSERT_TRUE(model.remove({outer}));
  EXPECT_EQ(model.find(outer), nullptr);
  EXPECT_EQ(model.find(inner), nullptr);
  EXPECT_NE(model.find(other), nullptr);
  model.undo();
  ASSERT_NE(model.find(inner), nullptr);
  EXPECT_EQ(model.find(inner)->props().name, "inner");
  // Reshaping must leave the child reachable by its old id, at its new place: left goes from 0 to
  // 3.
  ASSERT_TRUE(model.reshape({outer}, [](Shape& s) { s.move_by(3, 0); }));
  EXPECT_EQ(model.find(inner)->rect().left, 3);
  // Empties the drawing outright; an index entry left behind would still find the other shape.
  model.reset_content();
  EXPECT_EQ(model.find(other), nullptr);
  EXPECT_EQ(model.find(0), nullptr);
}

// Each action tells its observers once, however many shapes it changes; a model of many
// shapes would otherwise update every window once per shape.
TEST(DrawModelState, AnActionOverManyShapesNotifiesOnce) {
  DrawModel model;
  Recorder recorder;
  model.add_observer(&recorder);
  std::vector<std::unique_ptr<Shape>> paste;
  for (int i = 0; i < 50; ++i)
    paste.push_back(box(i));
  std::vector<ShapeId> ids;
  ASSERT_TRUE(model.insert_all(std::move(paste), &ids));
  // The thirty shapes at positions 10 to 39, so that shapes stay on both sides and undoing the
  // removal has to fill the middle.
  const std::vector<ShapeId> some(ids.begin() + 10, ids.begin() + 40);
  struct Step {
    const char* what;
    std::function<bool()> run;
    int code;
  };
  // The steps run in this order and build on each other: each undo takes back the action just
  // before it. The lambdas refer to the locals above and run while these still exist.
  const Step steps[] = {
      {"move", [&] { return model.move(ids, 1, 1); }, notice::shape_changed},
      {"undo move", [&] { return model.undo(); }, notice::shape_changed},
      {"property", [&] { return model.set_property(ids, PropertyId::line_width, 3); }, notice::shape_changed},
      {"reshape", [&] { return model.reshape(some, [](Shape& s) { s.move_by(1, 0); }); }, notice::shape_changed},
      {"remove", [&] { return model.remove(some); }, notice::shape_removed},
      {"undo remove", [&] { return model.undo(); }, notice::shape_added},
  };
  for (const Step& step : steps) {
    recorder.codes.clear();
    ASSERT_TRUE(step.run()) << step.what;
    EXPECT_EQ(std::count(recorder.codes.begin(), recorder.codes.end(), step.code), 1) << step.what;
    // Besides the one notice of its kind an action may send one more, such as modified_changed,
    // but not one per shape.
    EXPECT_LE(recorder.codes.size(), 2u) << step.what;
  }
  EXPECT_EQ(model.shapes().size(), 50u);
  for (std::size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(model.shapes()[i]->id(), ids[i]) << "the order after undoing the removal";
}

TEST(DrawModelGrid, SnapMovesToTheNearestGridPointOnlyWhenOn) {
  DrawModel model;
  model.set_grid(5, 5);
  EXPECT_EQ(model.snap({12, 13}), (Point{12, 13}));
  model.set_snap_to_grid(true);
  // The nearest multiple of 5 is taken for each coordinate: 12 is 2 from 10 and 3 from 15, while
  // 13 is nearer to 15.
  EXPECT_EQ(model.snap({12, 13}), (Point{10, 15}));
  // Negative values go to the nearest point too: -3 becomes -5, where cutting towards zero would
  // give 0.
  EXPECT_EQ(model.snap({-3, 2}), (Point{-5, 0}));
}

TEST(DrawModelReshape, AChangeKeepsIdsAndPlaceAndUndoesAsOneStep) {
  DrawModel model;
  model.insert(box(0, "a"));
  const ShapeId b = model.insert(box(20, "b"));
  model.insert(box(40, "c"));
  model.clear_undo_history();
  // Turns b about its own centre, (25, 5).
  ASSERT_TRUE(model.reshape({b}, [](Shape& s) { s.rotate(900, 25, 5); }));
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_NE(model.find(b), nullptr);
  EXPECT_EQ(model.find(b)->angle(), 900);
  EXPECT_TRUE(model.undo());
  EXPECT_EQ(model.find(b)->angle(), 0);
  EXPECT_FALSE(model.can_undo());
  EXPECT_TRUE(model.redo());
  EXPECT_EQ(model.find(b)->angle(), 900);
  // No shape has this id, so there is nothing to change and the call is refused.
  EXPECT_FALSE(model.reshape({999}, [](Shape&) {}));
}

TEST(DrawModelReshape, ChildrenOfAChangedGroupKeepTheirIds) {
  DrawModel model;
  auto group = std::make_unique<CompositeShape>();
  group->add(box(0, "inner"));
  const ShapeId id = model.insert(std::move(group));
  const ShapeId inner = model.find(id)->children().front()->id();
  ASSERT_TRUE(model.reshape({id}, [](Shape& s) { s.move_by(3, 0); }));
  ASSERT_NE(model.find(inner), nullptr);
  // The child moved with its group, so the id leads to the changed shape and not to a stale one
  // from before.
  EXPECT_EQ(model.find(inner)->rect().left, 3);
}

TEST(DrawModelPresence, ScatteredDeletionsOfALargeDrawingUndoAndRedoInPlace) {
  DrawModel model;
  std::vector<std::unique_ptr<Shape>> content;
  for (int i = 0; i < 1000; ++i)
    content.push_back(box(i, "s" + std::to_string(i)));
  std::vector<ShapeId> all;
  ASSERT_TRUE(model.insert_all(std::move(content), &all));
  const std::vector<std::string> whole = names(model);
  std::vector<ShapeId> every_third{0, 0xFFFFFFFFu}; // ids no shape has are passed over
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Takes the positions 1, 4, ... 997, which are 333 shapes; 667 stay, among them the first and
    // the last.
    if (i % 3 == 1)
      every_third.push_back(all[i]);
    else
      kept.push_back(whole[i]);
  }
  std::reverse(every_third.begin(), every_third.end()); // the order named does not matter
  ASSERT_TRUE(model.remove(every_third));
  EXPECT_EQ(names(model), kept);
  // Removes both ends of what is left as a second step, so that undo has to restore places at the
  // very front and back.
  ASSERT_TRUE(model.remove({all[0], all[999]}));
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(names(model), kept);
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(names(model), whole);
  EXPECT_EQ(model.find(all[1])->props().name, "s1");
  ASSERT_TRUE(model.redo());
  EXPECT_EQ(names(model), kept);
  EXPECT_EQ(model.find(all[1]), nullptr);
  ASSERT_TRUE(model.redo());
  // s0 and s1 are gone by now, one with each removal, so s2 leads; s999 went with the second,
  // which leaves s998 at the end.
  EXPECT_EQ(names(model).front(), "s2");
  EXPECT_EQ(names(model).back(), "s998");
  // Both ids belonged to shapes once but are out of the drawing now, so they count as unknown.
  EXPECT_FALSE(model.remove({all[1], all[0]}));
}

TEST(DrawModelReplace, GroupingReplacesTheShapesWhereTheFirstStoodAndUndoesAsOneStep) {
  DrawModel model;
  model.insert(box(0, "a"));
  const ShapeId b = model.insert(box(20, "b"));
  model.insert(box(40, "c"));
  const ShapeId d = model.insert(box(60, "d"));
  model.clear_undo_history();
  auto group = std::make_unique<CompositeShape>();
  group->props().name = "g";
  // Clones go into the group because the model still owns the originals, which it needs for undo.
  group->add(model.find(b)->clone());
  group->add(model.find(d)->clone());
  std::vector<ShapeId> ids;
  std::vector<std::unique_ptr<Shape>> replacements;
  replacements.push_back(std::move(group));
  ASSERT_TRUE(model.replace({b, d}, std::move(replacements), &ids));
  // The group stands at position 1, where b was, and the place of d closes up.
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "g", "c"}));
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_NE(model.find(ids.front()), nullptr);
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_FALSE(model.can_undo());
  // Redo must put the group back at the same position and take out both originals again.
  ASSERT_TRUE(model.redo());
  EXPECT_EQ(names(model), (std::vector<std::string>{"a", "g", "c"}));
}

} // namespace
} // namespace draw
