// The editor's model: the shape factory with its default rectangles, names and settings; the
// new-shape check (protections, the switchgear maximum, port defaults); the placement check;
// the information shapes of a new drawing; drawings with semicircles.

#include "editor/model/c_ext_data_model.h"
#include "editor/model/c_plonder_circe_shape.h"
#include "editor/model/editor_ids.h"
#include "editor/model/tests/symbols.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"

#include <gtest/gtest.h>

namespace pentrix {
namespace {

using draw::protect::rotation;
using draw::protect::size;
using draw::Rect;

// Stands in for the editor's window. It counts the end-of-edit and accepted calls and keeps a copy
// of each status list in the order received, so a test can check how often the model reported as
// well as what it reported.
struct RecordingHost : EditorHost {
  int accepted = 0;
  int edits_ended = 0;
  std::vector<std::vector<dt_swg_objects_info>> lists;
  void end_text_editing() override { ++edits_ended; }
  void switchgear_accepted() override { ++accepted; }
  void AddStatusInfoOfSwgToViewDlg(const std::vector<dt_swg_objects_info>& list) override { lists.push_back(list); }
};

// Gives each test a fresh model wired to the recording host. The device name is set here because
// the message about too many switchgears quotes it.
class EditorModel : public ::testing::Test {
protected:
  EditorModel() {
    model.set_host(&host);
    model.set_device_name("KUV2-F5");
  }
  draw::Shape& created(draw::ShapeId id) {
    draw::Shape* shape = model.find(id);
    EXPECT_NE(shape, nullptr);
    return *shape;
  }

  // The order of these members matters: the text port holds the address of texts, ui_scope refers
  // to ui, and the model holds the address of host. Each is declared after what it points to, so
  // it is built later and destroyed earlier.
  zov::test_support::StringTableSet texts{
      {ids::switchgears_exceeded, "Active File Type: %s\nYou have exceeded the max. No. of switchgears <%d>\n"}};
  zov::test_support::StringTablePort text_port{&texts};
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  RecordingHost host;
  CExtDataModel model;
};

TEST_F(EditorModel, ThePageIsThePanelsDisplayWithSnapOn) {
  EXPECT_EQ(model.settings().page, (Rect{0, 0, 128, 240}));
  EXPECT_TRUE(model.settings().snap_to_grid);
  EXPECT_EQ(model.format_version(), "01.00.00");
}

// A drawn rectangle is replaced only when both sides are small: 10 x 19 is replaced, while 11 x 19
// and 10 x 20 are kept. The replacement is centred on the first corner drawn, so (60, 119) with
// the 30 x 20 default gives left 45, top 109, right 75 and bottom 129.
TEST_F(EditorModel, SmallRectanglesBecomeTheToolsDefault) {
  struct Case {
    std::int32_t type;
    Rect drawn;
    Rect expected;
  };
  const Case cases[] = {
      {tool_type::text, {50, 100, 50, 100}, {15, 90, 85, 110}},       // a click: 70 x 20 around it
      {tool_type::rectangle, {50, 100, 60, 119}, {35, 90, 65, 110}},  // 10 x 19 replaced
      {tool_type::rectangle, {50, 100, 61, 119}, {50, 100, 61, 119}}, // 11 x 19 kept
      {tool_type::rectangle, {50, 100, 60, 120}, {50, 100, 60, 120}}, // 10 x 20 kept
      {tool_type::rectangle, {60, 119, 50, 100}, {45, 109, 75, 129}}, // drawn backwards: its first corner
      {tool_type::circle, {20, 30, 20, 30}, {10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    const draw::ShapeId id = model.DoCreateShapeByType(c.type, c.drawn);
    ASSERT_NE(id, 0u) << c.type;
    EXPECT_EQ(created(id).rect(), c.expected) << c.type;
  }
  // A type that belongs to no tool creates nothing and answers 0, the same id that insert answers
  // for a refused shape.
  EXPECT_EQ(model.DoCreateShapeByType(99, {0, 0, 50, 50}), 0u);
}

// Numbers run separately for each kind of shape: the second circle is CIRCLE2 although a box, an
// arc and a text were created in between. The drawn rectangles are large enough to escape the
// default sizes, so the port positions follow directly from them.
TEST_F(EditorModel, EachToolsShapeHasItsNamesAndSettings) {
  draw::Shape& circle = created(model.DoCreateShapeByType(tool_type::circle, {0, 50, 40, 90}));
  EXPECT_EQ(circle.kind(), draw::ShapeKind::ellipse);
  EXPECT_EQ(circle.props().name, "CIRCLE1");
  EXPECT_EQ(circle.props().caption, "Circle1");
  EXPECT_EQ(circle.props().line_width, 2);
  EXPECT_EQ(circle.props().brush_type, 0);
  EXPECT_TRUE(circle.is_protected(rotation));
  ASSERT_EQ(circle.ports().size(), 1u);
  // The circle's port lies 4 in from the left and top of its rectangle (0 + 4, 50 + 4); the box
  // below has its port in the middle instead.
  EXPECT_EQ(circle.ports()[0]->centre(), (draw::Point{4, 54}));

  draw::Shape& box = created(model.DoCreateShapeByType(tool_type::rectangle, {0, 50, 40, 90}));
  EXPECT_EQ(box.props().name, "Rectangle1");
  EXPECT_EQ(box.ports()[0]->centre(), (draw::Point{20, 70}));

  draw::Shape& arc = created(model.DoCreateShapeByType(tool_type::semicircle, {0, 50, 40, 90}));
  EXPECT_EQ(arc.class_name(), "CPlonderCirceShape");
  EXPECT_EQ(arc.props().name, "ARC1");
  EXPECT_EQ(arc.props().caption, "Arc1");
  EXPECT_EQ(arc.props().line_width, 2);
  EXPECT_EQ(arc.props().brush_type, 0);

  draw::Shape& text = created(model.DoCreateShapeByType(tool_type::text, {0, 50, 80, 80}));
  EXPECT_EQ(text.props().name, "TEXT1");
  EXPECT_EQ(text.props().caption, "Text");
  EXPECT_EQ(text.props().font, (draw::Font{"Lucida Console", 8, 400, 0}));
  EXPECT_TRUE(text.is_protected(rotation));
  // The text's port sits on the right edge at half height: x 80, y 50 + 30 / 2 = 65.
  EXPECT_EQ(text.ports()[0]->centre(), (draw::Point{80, 65}));

  EXPECT_EQ(created(model.DoCreateShapeByType(tool_type::circle, {0, 50, 40, 90})).props().name, "CIRCLE2");

  draw::Shape& line = created(model.CreateLine(tool_type::line, {{0, 100}, {50, 100}, {50, 120}}));
  EXPECT_EQ(line.props().type_id, draw::shape_type::line);
  EXPECT_EQ(line.props().line_width, 2);
  EXPECT_EQ(line.props().name, "Line1");
  EXPECT_TRUE(model.is_modified());
  // Five shapes by type and one line make six: each creation tells the host once to end text
  // editing.
  EXPECT_EQ(host.edits_ended, 6);
}

// Size protection is given to each symbol here, whatever its text is called. Rotation protection
// depends on a comparison that respects case and blanks, so the lower-case name and the one with a
// trailing blank do not count.
TEST_F(EditorModel, RotationProtectionNeedsTheExactMarkerName) {
  struct Case {
    const char* text_name;
    bool rotation_protected;
  };
  for (const Case& c : {Case{"PROTECT_ROTATE", true}, Case{"protect_rotate", false}, Case{"PROTECT_ROTATE ", false}}) {
    const draw::ShapeId id = model.insert(test::plain_symbol(c.text_name));
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(created(id).is_protected(size)) << c.text_name;
    EXPECT_EQ(created(id).is_protected(rotation), c.rotation_protected) << c.text_name;
  }
  // A shape that is size-protected already is left alone.
  auto protected_symbol = test::plain_symbol("PROTECT_ROTATE");
  // The protection must be set before the insert, because it is the check during the insert that
  // finds it and then skips the marker name.
  protected_symbol->set_protection(size);
  EXPECT_FALSE(created(model.insert(std::move(protected_symbol))).is_protected(rotation));
  // Simple shapes get no protection.
  EXPECT_EQ(created(model.insert(std::make_unique<draw::RectShape>(Rect{0, 0, 5, 5}))).props().protection, 0u);
}

TEST_F(EditorModel, NewPortsTakeTheDefaultsOnlyWhenSet) {
  draw::Shape& plain = created(model.insert(std::make_unique<draw::PortShape>(draw::Point{10, 10})));
  EXPECT_EQ(plain.property(draw::PropertyId::port_width), std::optional<draw::PropertyValue>(8));
  // The values are height 6, width 12 and type 3, followed by the flag that switches them on.
  // Until this call a new port keeps the width of 8 it was built with.
  model.set_port_defaults({6, 12, 3, true});
  auto& port = static_cast<draw::PortShape&>(created(model.insert(std::make_unique<draw::PortShape>(draw::Point{10, 10}))));
  EXPECT_EQ(port.port_type(), 3);
  EXPECT_EQ(port.rect().width(), 12);
  EXPECT_EQ(port.rect().height(), 6);
}

// Fills the drawing to its maximum of five and then tries a sixth. Each accepted symbol is
// protected, has its label coloured as unconfigured and causes exactly one new status list, with
// the newest switchgear last.
TEST_F(EditorModel, SwitchgearSymbolsEnterUpToTheMaximum) {
  for (int n = 1; n <= 5; ++n) {
    const draw::ShapeId id = model.insert(test::switchgear_symbol("Q" + std::to_string(n), "SWG" + std::to_string(n)));
    ASSERT_NE(id, 0u) << n;
    EXPECT_TRUE(created(id).is_protected(size | rotation | draw::protect::copy));
    // The symbol's first child is its label; it turns red on entry because the switchgear has no
    // configuration yet.
    EXPECT_EQ(created(id).children()[0]->props().font.colour, unconfigured_colour);
    ASSERT_EQ(host.lists.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(host.lists.back().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(host.lists.back().back(), (dt_swg_objects_info{"SWG" + std::to_string(n), "Q" + std::to_string(n), "Q1"}));
  }
  EXPECT_EQ(host.accepted, 5);
  EXPECT_TRUE(ui.box_texts().empty());
  EXPECT_FALSE(model.switchgear_refused());

  const std::size_t shapes_before = model.shapes().size();
  // The refusal must leave no trace beyond the flag and the message: id 0, the same number of
  // shapes, and no sixth status list.
  EXPECT_EQ(model.insert(test::switchgear_symbol("Q6", "SWG6")), 0u);
  EXPECT_TRUE(model.switchgear_refused());
  EXPECT_EQ(model.shapes().size(), shapes_before);
  EXPECT_EQ(ui.box_texts(),
            std::vector<std::string>{"Active File Type: KUV2-F5\nYou have exceeded the max. No. of switchgears <5>\n"});
  EXPECT_EQ(host.lists.size(), 5u);
  // The refused symbol never entered: undo takes out the fifth symbol, not a ghost.
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(model.shapes().size(), 4u);
  EXPECT_EQ(model.shapes().back()->props().name, "Q4");
}

// A paste is accepted or refused as a whole. Four switchgears are present and two more would make
// six, so even the plain symbol, which would be allowed by itself, stays out, and the user sees
// one message rather than one per symbol.
TEST_F(EditorModel, APasteOfSymbolsCountsEverySymbolItBrings) {
  for (int n = 1; n <= 4; ++n)
    model.insert(test::switchgear_symbol("Q" + std::to_string(n), "SWG" + std::to_string(n)));
  std::vector<std::unique_ptr<draw::Shape>> paste;
  paste.push_back(test::plain_symbol("x"));
  paste.push_back(test::switchgear_symbol("Q5", "SWG5"));
  paste.push_back(test::switchgear_symbol("Q6", "SWG6"));
  EXPECT_FALSE(model.insert_all(std::move(paste)));
  EXPECT_EQ(model.shapes().size(), 4u);
  EXPECT_TRUE(model.switchgear_refused());
  EXPECT_EQ(ui.box_texts().size(), 1u);
  // The status view was told of Q5 while the paste was checked; it gets the true list again.
  EXPECT_EQ(host.lists.back().size(), 4u);
}

// The area runs from 0 to 128 across and from 40 to 205 down, and the offset is corrected by just
// the overshoot. A symbol with right edge 130 moved by 5 reaches 135, which is 7 too far, so dx
// becomes 5 - 7 = -2. A symbol that cannot fit is refused instead.
TEST_F(EditorModel, PlacementKeepsSymbolsInsideTheUsableArea) {
  struct Case {
    Rect symbol;
    std::int32_t dx, dy;
    bool placed;
    std::int32_t expected_dx, expected_dy;
  };
  const Case cases[] = {
      {{10, 60, 30, 80}, 0, -50, true, 0, -20},    // dragged to top 10: lands at top 40
      {{110, 60, 130, 80}, 5, 0, true, -2, 0},     // right edge 135 pulled back to 128
      {{10, 190, 30, 210}, 0, 5, true, 0, -5},     // bottom 215 pulled back to 205
      {{-5, 60, 15, 80}, -3, 0, true, 5, 0},       // left edge -8 pushed to 0
      {{0, 60, 129, 80}, 0, 0, false, 0, 0},       // wider than the page
      {{0, 0, 20, 206}, 0, 0, false, 0, 0},        // higher than the usable height
  };
  for (const Case& c : cases) {
    draw::CompositeShape symbol;
    symbol.set_frame(c.symbol);
    // The check takes the offsets by reference and may change them, so it works on copies and the
    // table of cases stays constant.
    std::int32_t dx = c.dx, dy = c.dy;
    EXPECT_EQ(model.PlacementCheck({&symbol}, dx, dy), c.placed);
    if (c.placed) {
      EXPECT_EQ(dx, c.expected_dx);
      EXPECT_EQ(dy, c.expected_dy);
    }
  }
}

// One simple shape in the selection switches the correction off: dy stays -50 although the symbol
// alone would be pulled back to -20. The check only answers and adjusts the offset, so the drawing
// is not marked as modified.
TEST_F(EditorModel, AMixedSelectionIsPlacedWithoutCorrection) {
  draw::CompositeShape symbol;
  symbol.set_frame({10, 60, 30, 80});
  draw::RectShape box({0, 0, 5, 5});
  std::int32_t dx = 0, dy = -50;
  EXPECT_TRUE(model.PlacementCheck({&symbol, &box}, dx, dy));
  EXPECT_EQ(dy, -50);
  EXPECT_FALSE(model.is_modified());
}

// The information shapes belong to the empty drawing, so they must not be undoable: the user's
// first undo would otherwise remove them. They are fully protected for the same reason.
TEST_F(EditorModel, ANewDrawingGetsItsInformationShapes) {
  model.AddInformationShapes();
  ASSERT_EQ(model.shapes().size(), 4u);
  EXPECT_FALSE(model.can_undo());
  EXPECT_EQ(model.shapes()[0]->rect(), (Rect{-10, 207, 129, 240}));
  EXPECT_EQ(model.shapes()[3]->rect(), (Rect{-6, 27, 128, 37}));
  std::vector<std::string> captions;
  for (const auto& composite : model.shapes()) {
    EXPECT_TRUE(composite->is_protected(draw::protect::all));
    EXPECT_EQ(composite->ports().size(), 1u);
    for (draw::Shape* text : composite->children()) {
      // This name keeps the texts out of the panel picture: the export skips a text child or shape
      // that bears it.
      EXPECT_EQ(text->props().name, comment_text_name);
      captions.push_back(text->props().caption);
    }
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Operate ........................>", "< INFO .................. DATA >",
                                                "IL1            0  A", "IL2            0  A", "IL3            0  A"}));
  // The second text of the first shape is the INFO line, white on a filled black background.
  const draw::ShapeProperties& info = model.shapes()[0]->children()[1]->props();
  EXPECT_EQ(info.brush_type, 1);
  EXPECT_EQ(info.fill_colour, 0u);
  EXPECT_EQ(info.font.colour, 0xFFFFFFu);
  EXPECT_EQ(model.shapes()[1]->children()[0]->props().font.face, "Lucida Console");
}

// The drawing is written to memory and read back twice, once with the model's own class list and
// once with the standard one. The points must come back exactly, including the turn made at
// creation.
TEST_F(EditorModel, DrawingsWithSemicirclesRecreateThemByClassName) {
  model.DoCreateShapeByType(tool_type::semicircle, {10, 60, 30, 80});
  std::vector<std::uint8_t> data;
  draw::StreamWriter writer(data);
  draw::write_drawing(model, writer);

  CExtDataModel loaded;
  draw::StreamReader reader(data.data(), data.size());
  ASSERT_TRUE(draw::read_drawing(reader, CExtDataModel::shape_classes(), loaded).ok());
  ASSERT_EQ(loaded.shapes().size(), 1u);
  // The cast to a reference throws if the reader made some other class, so a wrong type fails the
  // test here.
  auto& arc = dynamic_cast<CPlonderCirceShape&>(*loaded.shapes()[0]);
  EXPECT_EQ(arc.points(), static_cast<CPlonderCirceShape&>(*model.shapes()[0]).points());

  // A reader that does not know the class refuses the drawing and names it.
  CExtDataModel plain;
  // The first reader has already consumed the data, so the second attempt needs a new one from the
  // start.
  draw::StreamReader again(data.data(), data.size());
  const draw::ReadResult result = draw::read_drawing(again, draw::ShapeClasses::standard(), plain);
  EXPECT_EQ(result.error, draw::StreamError::unknown_record);
  EXPECT_EQ(result.detail, "CPlonderCirceShape");
}

// Clearing sets the codes to zero and empties the version information but must not touch a block's
// header, here 4, which a plain reset of the whole matrix would lose.
TEST_F(EditorModel, ClearingKeepsTheMatrixHeaders) {
  model.interlocking().blocks[2].header = 4;
  model.interlocking().blocks[2].on[7] = 12;
  model.set_version_info({"me", "01.02.2026", "10:00", "c"});
  model.ClearInterlockingAndVersionInfo();
  EXPECT_EQ(model.interlocking().blocks[2].header, 4);
  EXPECT_EQ(model.interlocking().blocks[2].on[7], 0);
  EXPECT_EQ(model.version_info(), CExtDataModel::VersionInfo{});
}

} // namespace
} // namespace pentrix
