// The view's rules: zoom bounds, when rotate, copy and key resizing are allowed, aligning,
// hit testing, the hover label and handle geometry.

#include "editor/model/view_rules.h"

#include "editor/model/tests/view_fixtures.h"

#include <gtest/gtest.h>

namespace pentrix {
namespace {

using namespace view_rules;

// A whole step has to fit: 390 is below the upper bound of 400 and still cannot zoom in, while 375
// and 125 land exactly on a bound and may.
TEST(ViewZoom, StepsStayWithinOneToFourHundredPercent) {
  struct Case {
    int zoom;
    bool in, out;
  } const cases[] = {{100, true, false}, {125, true, true}, {375, true, true}, {400, false, true}, {390, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(can_zoom_in(c.zoom), c.in) << c.zoom;
    EXPECT_EQ(can_zoom_out(c.zoom), c.out) << c.zoom;
  }
  EXPECT_EQ(clamp_zoom(50), 100);
  EXPECT_EQ(clamp_zoom(700), 400);
  EXPECT_EQ(clamp_zoom(250), 250);
}

// A window of 600 x 400 pixels: the rectangle fills it on its tighter side, and the zoom
// stays within its bounds for a large rectangle, a small one and a mere click.
TEST(ViewZoom, ARectangleIsShownWholeWithinTheBounds) {
  // The first area is 200 by 100: 600/200 gives 300% and 400/100 gives 400%, so 300 is taken. 128
  // by 240 gives 468% and 166.7%, cut down to 166 because rounding up would push the area out of
  // the window. 1000 by 1000 would need 40% and is held at 100.
  struct Case {
    draw::Rect area;
    int zoom;
  } const cases[] = {{{0, 0, 200, 100}, 300},  {{10, 10, 160, 210}, 200}, {{0, 0, 128, 240}, 166},
                     {{0, 0, 1000, 1000}, 100}, {{20, 20, 40, 30}, 400},   {{50, 50, 50, 50}, 400}};
  for (const Case& c : cases)
    EXPECT_EQ(zoom_to_show(c.area, 600, 400), c.zoom) << c.area.width() << "x" << c.area.height();
  // A room of 0 is counted as one pixel, which gives 1% and is raised to the lower bound.
  EXPECT_EQ(zoom_to_show({0, 0, 100, 100}, 0, 0), 100); // a window not shown yet
}

class ViewRulesModel : public ::testing::Test {
protected:
  draw::ShapeId add(std::unique_ptr<draw::Shape> shape) { return model.insert(std::move(shape)); }
  CExtDataModel model;
};

// The order of the selection matters, because its last shape can refuse the command by being a
// text. Beyond that, one shape free to turn is enough, which is why rect with line passes and
// locked with rect does not.
TEST_F(ViewRulesModel, RotateNeedsDesignModeAFreeShapeAndNoTextLast) {
  const draw::ShapeId line = add(testing::line({10, 50}, {30, 50}));
  const draw::ShapeId rect = model.DoCreateShapeByType(tool_type::rectangle, {10, 60, 30, 80});
  const draw::ShapeId text = model.DoCreateShapeByType(tool_type::text, {10, 90, 50, 100});
  const draw::ShapeId locked = add(testing::line({10, 110}, {30, 110}));
  model.set_property({locked}, draw::PropertyId::lock, std::int32_t{1});
  struct Case {
    Selection selection;
    bool allowed;
  } const cases[] = {
      {{}, false},
      {{line}, true},
      {{rect}, false},          // rectangles carry rotation protection
      {{line, text}, false},    // the last selected is a text
      {{text, line}, true},
      {{locked}, false},
      {{locked, rect}, false},
      {{rect, line}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(can_rotate(model, c.selection), c.allowed) << ::testing::PrintToString(c.selection);
  // rotatable picks the shapes that would really turn, so the protected and the locked ones drop
  // out of a selection that can_rotate accepts.
  EXPECT_EQ(rotatable(model, {rect, line, locked}), Selection{line});
  model.set_design_mode(false);
  EXPECT_FALSE(can_rotate(model, {line}));
}

// One copyable shape enables the command for the whole selection. copyable then leaves the symbol
// out, so what is copied can be less than what is selected.
TEST_F(ViewRulesModel, SwitchgearSymbolsAloneCannotBeCopied) {
  const draw::ShapeId symbol = add(testing::switchgear_symbol(20, 60));
  ASSERT_NE(symbol, 0u);
  const draw::ShapeId line = add(testing::line({10, 50}, {30, 50}));
  EXPECT_FALSE(can_copy(model, {symbol}));
  EXPECT_TRUE(can_copy(model, {symbol, line}));
  EXPECT_EQ(copyable(model, {symbol, line}), Selection{line});
  EXPECT_FALSE(can_copy(model, {}));
}

// The enabling of the commands over a large selection: the shape that decides may stand last,
// and ids the model does not hold count for nothing.
TEST_F(ViewRulesModel, CommandStatesOfALargeSelectionSeeEveryShapeAndOnlyShapesThatAreThere) {
  // Each list holds 200 shapes that must not count for its command. The shape that decides is
  // appended behind them, so a check that gave up early would answer wrongly.
  Selection locked, protected_from_copy;
  for (std::int32_t i = 0; i < 200; ++i) {
    locked.push_back(add(testing::line({10, 50 + i % 100}, {30, 50 + i % 100})));
    protected_from_copy.push_back(add(testing::line({40, 50 + i % 100}, {60, 50 + i % 100})));
  }
  model.set_property(locked, draw::PropertyId::lock, std::int32_t{1});
  model.set_property(protected_from_copy, draw::PropertyId::protection, static_cast<std::int32_t>(draw::protect::copy));
  const draw::ShapeId free_line = add(testing::line({70, 50}, {90, 50}));
  const draw::ShapeId symbol = add(testing::switchgear_symbol(20, 160));
  // This composite holds two lines and no label, which is what lets it be ungrouped, unlike the
  // switchgear symbol.
  auto plain = std::make_unique<draw::CompositeShape>();
  plain->add(testing::line({10, 200}, {30, 200}));
  plain->add(testing::line({10, 210}, {30, 210}));
  const draw::ShapeId group = add(std::move(plain));
  const draw::ShapeId missing = 0xFFFFFFF0u;
  ASSERT_NE(symbol, 0u);
  ASSERT_NE(group, 0u);
  // The selection is taken by value, so the long lists stay unchanged from one expectation to the
  // next.
  const auto with = [](Selection selection, std::initializer_list<draw::ShapeId> more) {
    selection.insert(selection.end(), more);
    return selection;
  };
  EXPECT_TRUE(can_rotate(model, with(locked, {free_line})));
  EXPECT_FALSE(can_rotate(model, with(locked, {missing, free_line + 1000})));
  EXPECT_TRUE(can_copy(model, with(protected_from_copy, {free_line})));
  EXPECT_FALSE(can_copy(model, with(protected_from_copy, {symbol, missing})));
  EXPECT_TRUE(can_ungroup(model, with(locked, {symbol, group})));
  EXPECT_FALSE(can_ungroup(model, with(locked, {symbol, missing})));
  // Grouping needs two shapes that exist. Id 0 and the missing id do not count, which leaves one
  // here and two in the next line.
  EXPECT_FALSE(can_group(model, {0, missing, free_line}));
  EXPECT_TRUE(can_group(model, {missing, free_line, symbol}));
  // The same group could be ungrouped a moment ago, so the lock alone makes the difference.
  model.set_property({group}, draw::PropertyId::lock, std::int32_t{1});
  EXPECT_FALSE(can_ungroup(model, {group}));
}

TEST_F(ViewRulesModel, KeyResizingSkipsSymbolsLockedAndNarrowShapes) {
  const draw::ShapeId symbol = add(testing::switchgear_symbol(20, 60));
  const draw::ShapeId line = add(testing::line({10, 50}, {30, 50}));
  // One unit wide and ten high: it is the width that counts, and it is below the 2 that resizing
  // by key needs.
  const draw::ShapeId narrow = add(testing::line({10, 50}, {11, 60}));
  const draw::ShapeId locked = add(testing::line({10, 70}, {30, 70}));
  model.set_property({locked}, draw::PropertyId::lock, std::int32_t{1});
  EXPECT_FALSE(can_resize_by_key(*model.find(symbol)));
  EXPECT_TRUE(can_resize_by_key(*model.find(line)));
  EXPECT_FALSE(can_resize_by_key(*model.find(narrow)));
  EXPECT_FALSE(can_resize_by_key(*model.find(locked)));
  EXPECT_FALSE(offers_handles(true, true, *model.find(symbol)));
  EXPECT_TRUE(offers_handles(true, true, *model.find(line)));
  // The two flags stand for design mode and the select tool, and either one being off takes the
  // handles away.
  EXPECT_FALSE(offers_handles(false, true, *model.find(line)));
  EXPECT_FALSE(offers_handles(true, false, *model.find(line)));
}

// Shapes already on the target edge are left out of the result. The left edges are 10, 15 and 10,
// so only b moves, by -5. The right edges are 30, 40 and 20, so a moves by 10 and c by 20.
TEST_F(ViewRulesModel, AlignLinesUpWithTheOutermostEdge) {
  const draw::ShapeId a = add(testing::line({10, 50}, {30, 50}));
  const draw::ShapeId b = add(testing::line({15, 60}, {40, 60}));
  const draw::ShapeId c = add(testing::line({10, 70}, {20, 70}));
  using Offsets = std::vector<std::pair<draw::ShapeId, draw::Point>>;
  EXPECT_EQ(align_offsets(model, {a, b, c}, Side::left), (Offsets{{b, {-5, 0}}}));
  EXPECT_EQ(align_offsets(model, {a, b, c}, Side::right), (Offsets{{a, {10, 0}}, {c, {20, 0}}}));
  EXPECT_EQ(align_offsets(model, {a, b, c}, Side::top), (Offsets{{b, {0, -10}}, {c, {0, -20}}}));
  // A single shape has nothing to line up with, so the result is empty and not a shift of zero.
  EXPECT_TRUE(align_offsets(model, {a}, Side::left).empty());
}

// The symbol has two texts, and the one added last gives the hover label, whatever the first is
// named.
TEST_F(ViewRulesModel, HoverShowsTheLastTextOfTheSymbolUnderThePoint) {
  auto symbol = testing::switchgear_symbol(20, 60, "SWG,#S1");
  auto second = std::make_unique<draw::TextShape>(draw::Rect{20, 60, 30, 65}, "x");
  second->props().name = "SWG_LAST";
  symbol->add(std::move(second));
  add(std::move(symbol));
  add(testing::line({60, 50}, {80, 50}));
  EXPECT_EQ(hover_label(model, {25, 65}), std::optional<std::string>("SWG_LAST"));
  EXPECT_EQ(hover_label(model, {70, 50}), std::nullopt); // a line is no symbol
  EXPECT_EQ(hover_label(model, {100, 200}), std::nullopt);
  // One unit beside the line is still a hit within the default tolerance, eight units is not.
  ASSERT_NE(hit(model, {70, 51}), nullptr);
  EXPECT_EQ(hit(model, {70, 58}), nullptr);
}

// A caption of two characters comes back whole; taking the last character again would make "ABB"
// of "AB".
TEST(ViewText, CaptionExcerptTakesTwoFirstAndTheLastCharacter) {
  EXPECT_EQ(caption_excerpt("Q1 Breaker"), "Q1r");
  EXPECT_EQ(caption_excerpt("AB"), "AB");
  EXPECT_EQ(caption_excerpt(""), "");
}

// A handle moves just its own sides, so the 99 in the left handle's drag is ignored. The squares
// take the larger distance: 20 and 5 give a side of 20, and 5 and 10 to the upper left give 10 in
// that direction.
TEST(ViewGeometry, HandlesAndSquaresFollowThePointer) {
  const draw::Rect r{10, 10, 30, 20};
  EXPECT_EQ(drag_handle(r, Handle::bottom_right, {40, 35}), (draw::Rect{10, 10, 40, 35}));
  EXPECT_EQ(drag_handle(r, Handle::left, {35, 99}), (draw::Rect{30, 10, 35, 20})); // crossing over normalizes
  EXPECT_EQ(handle_point(r, Handle::bottom), (draw::Point{20, 20}));
  EXPECT_EQ(square_from({10, 10}, {30, 15}), (draw::Rect{10, 10, 30, 30}));
  EXPECT_EQ(square_from({10, 10}, {5, 0}), (draw::Rect{0, 0, 10, 10}));
  auto box = std::make_unique<draw::RectShape>(r);
  fit_to(*box, {0, 0, 40, 40});
  EXPECT_EQ(box->rect(), (draw::Rect{0, 0, 40, 40}));
}

// A rectangle turned upright has its handles where it stands, and its lower handle dragged down
// makes it longer where it stands (its frame, which keeps the turn, longer).
TEST(ViewGeometry, ATurnedShapesHandlesStandWhereItIsShown) {
  // The frame is 100 by 10 around the centre (70, 125). Turned by 900, a right angle, it shows 10
  // wide and 100 high, from 65 to 75 and from 75 to 175.
  draw::RectShape box({20, 120, 120, 130});
  box.rotate(900, 70, 125);
  EXPECT_EQ(handle_box(box), (draw::Rect{65, 75, 75, 175}));
  EXPECT_EQ(handle_point(handle_box(box), Handle::top), (draw::Point{70, 75}));
  // Dragging the lower handle from 175 to 185 stretches the shown height from 100 to 110. The
  // frame lies crosswise to that, so its width is what grows to 110.
  fit_to(box, drag_handle(handle_box(box), Handle::bottom, {70, 185}));
  EXPECT_EQ(handle_box(box), (draw::Rect{65, 75, 75, 185}));
  EXPECT_EQ(box.rect().width(), 110);
}

} // namespace
} // namespace pentrix
