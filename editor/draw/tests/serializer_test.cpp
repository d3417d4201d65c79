// The serializer: every kind of shape round-trips through a drawing, the clipboard and a
// toolbox page; what follows a container is left for the caller; damaged input is refused
// with its reason and leaves the target as it was.

#include "editor/draw/draw_model.h"
#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/draw/texts.h"
#include "platform/core/tests/string_table_port.h"

#include <gtest/gtest.h>

namespace draw {
namespace {

using bytes = std::vector<std::uint8_t>;

// One shape of every kind, with properties off their defaults and ports.
void fill_sample(DrawModel& model) {
  // The insertion order at the end of this function fixes the indexes other tests rely on: the
  // text is record 0, which the offsets in the refusal tests assume, the line is 1 and the group
  // is 6, which the clipboard tests pick.
  auto text = std::make_unique<TextShape>(Rect{-6, 5, 128, 15}, "IL1  0 A");
  text->props().font = {"Lucida Console", 8, 400, 0xFFFFFF};
  text->props().name = "PLONDER_COMMENT";
  auto line = std::make_unique<LineShape>(std::vector<Point>{{20, 80}, {20, 60}});
  line->props().line_width = 2;
  // A turn about the line's own middle. The offsets (0, 10) and (0, -10) become about (7.07, 7.07)
  // and (-7.07, -7.07), so the stored points are the rounded (27, 77) and (13, 63), next to an
  // angle of -450.
  line->rotate(-450, 20, 70);
  auto polyline = std::make_unique<LineShape>(std::vector<Point>{{0, 0}, {10, 5}, {20, 0}, {30, -5}});
  auto ellipse = std::make_unique<EllipseShape>(Rect{10, 10, 30, 30});
  ellipse->props().brush_type = 0;
  // The two numbers are fractions of the rectangle: a tenth of 20 units in from (10, 10) puts the
  // port at (12, 12).
  ellipse->add_default_port(0.1, 0.1);
  auto rect = std::make_unique<RectShape>(Rect{1, 2, 3, 4});
  rect->props().protection = protect::rotation | protect::copy;
  rect->props().locked = true;
  auto curve = std::make_unique<BezierShape>(std::vector<Point>{{0, 0}, {0, 40}, {30, 40}, {30, 0}});
  auto group = std::make_unique<CompositeShape>();
  group->add(std::make_unique<TextShape>(Rect{0, 50, 20, 60}, "SWG"));
  auto inner = std::make_unique<CompositeShape>();
  inner->add(std::make_unique<LineShape>(std::vector<Point>{{0, 70}, {5, 70}}));
  group->add(std::move(inner));
  // The port comes after the children because its place derives from their joint rectangle: (0,
  // 50) to (20, 70) has its middle at (10, 60). It counts among the group's ports, not its
  // children.
  group->add_default_port(0.5, 0.5);
  group->props().name = "Q1";
  auto port = std::make_unique<PortShape>(Point{64, 100}, 6, 4, 2);
  model.insert(std::move(text));
  model.insert(std::move(line));
  model.insert(std::move(polyline));
  model.insert(std::move(ellipse));
  model.insert(std::move(rect));
  model.insert(std::move(curve));
  model.insert(std::move(group));
  model.insert(std::move(port));
  model.set_caption("Panel");
  model.set_margins({0, 40, 0, 35});
  model.set_snap_to_grid(true);
}

// The writer fills the caller's vector, so out must outlive it. The bytes are complete as soon as
// write_drawing returns, with no closing call.
bytes drawing_bytes(const DrawModel& model) {
  bytes out;
  StreamWriter writer(out);
  write_drawing(model, writer);
  return out;
}

// Each call reads from the first byte with a reader of its own, so the position reached is lost. A
// test that needs it builds its own reader.
ReadResult read_into(const bytes& data, DrawModel& model) {
  StreamReader reader(data.data(), data.size());
  return read_drawing(reader, ShapeClasses::standard(), model);
}

TEST(SerializerRoundTrip, EveryShapeKindComesBackAsItWasWritten) {
  DrawModel model;
  fill_sample(model);
  const bytes written = drawing_bytes(model);
  DrawModel loaded;
  const ReadResult result = read_into(written, loaded);
  ASSERT_TRUE(result.ok()) << static_cast<int>(result.error) << " " << result.detail;
  // Writing the loaded model again compares everything the format holds in one step. It cannot
  // notice a property that the writer itself leaves out, which is why the loop below also compares
  // the shapes field by field.
  EXPECT_EQ(drawing_bytes(loaded), written);
  EXPECT_EQ(loaded.settings(), model.settings());
  // An assertion that stops the test, since the loop indexes both lists by the first one's size.
  ASSERT_EQ(loaded.shapes().size(), model.shapes().size());
  for (std::size_t i = 0; i < model.shapes().size(); ++i) {
    const Shape& a = *model.shapes()[i];
    const Shape& b = *loaded.shapes()[i];
    EXPECT_EQ(a.kind(), b.kind()) << i;
    EXPECT_EQ(a.rect(), b.rect()) << i;
    EXPECT_EQ(a.props(), b.props()) << i;
    EXPECT_EQ(a.angle(), b.angle()) << i;
    EXPECT_EQ(a.ports().size(), b.ports().size()) << i;
  }
  // Inserting a shape normally leaves something to undo, as expect_refused relies on. A successful
  // read must not, or the user could undo the loading itself.
  EXPECT_FALSE(loaded.is_modified());
  EXPECT_FALSE(loaded.can_undo());
}

TEST(SerializerRoundTrip, ShapesAndToolboxPagesUseTheSameRecords) {
  DrawModel model;
  fill_sample(model);
  // These are borrowed pointers into the model, which has to stay alive and unchanged until
  // write_shapes is done.
  std::vector<const Shape*> chosen{model.shapes()[1].get(), model.shapes()[6].get()};
  bytes clip;
  StreamWriter writer(clip);
  write_shapes(chosen, writer);
  std::vector<std::unique_ptr<Shape>> pasted;
  StreamReader reader(clip.data(), clip.size());
  ASSERT_TRUE(read_shapes(reader, ShapeClasses::standard(), pasted).ok());
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[1]->props().name, "Q1");
  // The text and the inner group. The group's port is written inside its record as well but does
  // not appear here.
  EXPECT_EQ(pasted[1]->children().size(), 2u);

  ToolboxPage page{"Switchgears", {}};
  // The page takes the shapes over and pasted is left without them, so the checks on pasted have
  // to come before this line.
  page.items = std::move(pasted);
  bytes stored;
  StreamWriter page_writer(stored);
  write_toolbox_page(page, page_writer);
  ToolboxPage loaded;
  StreamReader page_reader(stored.data(), stored.size());
  ASSERT_TRUE(read_toolbox_page(page_reader, ShapeClasses::standard(), loaded).ok());
  EXPECT_EQ(loaded.caption, "Switchgears");
  EXPECT_EQ(loaded.items.size(), 2u);

  // A clipboard content is not a drawing, nor a page.
  DrawModel other;
  EXPECT_EQ(read_into(clip, other).error, StreamError::wrong_content);
}

// Two lowercase digits a byte, the high half first: 0x4F becomes "4f". Leading zeros stay, so the
// offset of a byte in the data is half its offset in the text.
std::string hex_of(const bytes& data) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : data) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The clipboard's bytes are what other copies of the program read: a line and a group with a
// nested group and a port, byte for byte as the program has always written them.
TEST(SerializerRoundTrip, TheClipboardKeepsItsBytes) {
  DrawModel model;
  fill_sample(model);
  bytes clip;
  StreamWriter writer(clip);
  // The records follow the order of this list. Because the expected bytes include the sample's
  // line and group, changing either of them in fill_sample changes the result here without any
  // change to the format.
  write_shapes({model.shapes()[1].get(), model.shapes()[6].get()}, writer);
  EXPECT_EQ(hex_of(clip),
            "50584457010002008402000002000000094c696e6553686170655f000000050000004c696e6531000000001800000002"
            "000000000000000000000001000000ffffff000000000005000000417269616c08000000900100000000000000000000"
            "003efeffff020000001b0000004d0000000d0000003f000000000000000e436f6d706f73697465536861706500020000"
            "020000005131000000001a00000001000000000000000000000001000000ffffff000000000005000000417269616c08"
            "000000900100000000000000000000000000000000000000320000001400000046000000020000000954657874536861"
            "70655900000000000000030000005357471400000001000000000000000000000001000000ffffff0000000000050000"
            "00417269616c0800000090010000000000000000000000000000000000000032000000140000003c000000000000000e"
            "436f6d706f736974655368617065c200000000000000000000001a00000001000000000000000000000001000000ffff"
            "ff000000000005000000417269616c080000009001000000000000000000000000000000000000004600000005000000"
            "4600000001000000094c696e6553686170655a0000000000000000000000180000000100000000000000000000000100"
            "0000ffffff000000000005000000417269616c0800000090010000000000000000000000000000000200000000000000"
            "46000000050000004600000000000000000000000100000009506f727453686170655a00000000000000000000001b00"
            "000001000000000000000000000001000000ffffff000000000005000000417269616c08000000900100000000000000"
            "000000000000000006000000380000000e000000400000000100000000000000");
}

TEST(SerializerRoundTrip, TheReaderStopsAtTheEndOfTheDrawing) {
  DrawModel model;
  fill_sample(model);
  bytes data = drawing_bytes(model);
  const std::size_t end = data.size();
  // Bytes of a following section. The reader must neither consume them nor refuse the drawing
  // because of them.
  data.insert(data.end(), {'t', 'a', 'i', 'l'});
  DrawModel loaded;
  StreamReader reader(data.data(), data.size());
  ASSERT_TRUE(read_drawing(reader, ShapeClasses::standard(), loaded).ok());
  EXPECT_EQ(reader.position(), end);
  // Reading on with the same reader shows that it is still usable and stands exactly on the first
  // byte after the drawing.
  EXPECT_EQ(reader.bytes(4), "tail");
}

// A model with one shape, to see that a refused read leaves it alone.
void expect_refused(const bytes& data, StreamError error, const std::string& detail = {}) {
  // The target holds one shape and one undo step before the read. Both must still be there
  // afterwards, so a reader that clears the model first, or fills it as it goes, fails here.
  DrawModel model;
  model.insert(std::make_unique<RectShape>(Rect{0, 0, 5, 5}));
  const ReadResult result = read_into(data, model);
  EXPECT_EQ(result.error, error);
  // An empty detail means that the caller does not check it, not that the detail has to be empty.
  if (!detail.empty()) {
    EXPECT_EQ(result.detail, detail);
  }
  EXPECT_EQ(model.shapes().size(), 1u);
  EXPECT_TRUE(model.can_undo());
}

// The offset of the first record's class-name length in a drawing of fill_sample.
std::size_t first_record(const DrawModel& model) {
  const std::size_t head = 4 + 2 + 2 + 4;
  const std::size_t settings = 4 + model.settings().caption.size() + 10 * 4 + 1;
  return head + settings + 4; // after the shape count
}

TEST(SerializerRefusal, DamagedDrawingsAreRefusedWithTheirReason) {
  DrawModel model;
  fill_sample(model);
  const bytes good = drawing_bytes(model);
  const std::size_t record = first_record(model);

  bytes magic = good;
  magic[0] = 'X';
  expect_refused(magic, StreamError::not_a_drawing);

  bytes newer = good;
  // The low byte of the two-byte version that follows the four magic bytes.
  newer[4] = 2;
  expect_refused(newer, StreamError::unsupported_version, "2");

  bytes unknown = good;
  unknown[record + 1] = 'Z'; // "TextShape" becomes "ZextShape"
  expect_refused(unknown, StreamError::unknown_record, "ZextShape");

  bytes count = good;
  // The count is stored low byte first, so 8 shapes become 0x7F0000FF, or 2130706687. With 0x7F on
  // top the number stays positive even as a signed 32-bit value, so it is refused for its size and
  // not for its sign.
  count[record - 4] = 0xFF;
  count[record - 1] = 0x7F;
  expect_refused(count, StreamError::absurd_count);

  bytes longer = good; // the first record claims a byte more than its data
  // One length byte and the nine letters of "TextShape" lead to the low byte of the record's own
  // length.
  longer[record + 1 + 9] += 1;
  expect_refused(longer, StreamError::bad_record);

  bytes text = good; // the name's length runs past the record
  // Four bytes further, past the record's length, begins the name. Its length of 15 for
  // "PLONDER_COMMENT" becomes 255. The drawing goes on after this record, so the refusal shows
  // that a text is held to the end of its record and not to the end of the data.
  text[record + 1 + 9 + 4] = 0xFF;
  expect_refused(text, StreamError::truncated);
}

TEST(SerializerRefusal, EveryTruncationIsRefused) {
  DrawModel model;
  fill_sample(model);
  const bytes good = drawing_bytes(model);
  // Every length from nothing up to one byte short of the whole. The reason is left open, because
  // it may depend on where the cut falls; what counts is that there is a refusal and that the
  // target stays as it was.
  for (std::size_t size = 0; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    const bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    DrawModel target;
    // A fresh target for each cut, so that one failing length cannot spoil the checks of the next.
    target.insert(std::make_unique<RectShape>(Rect{0, 0, 5, 5}));
    const ReadResult result = read_into(cut, target);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(target.shapes().size(), 1u);
  }
}

TEST(SerializerRefusal, NestingDeeperThanTheLimitIsRefused) {
  // Wraps a text in the given number of groups, from the inside out, and returns the drawing's
  // bytes. The writer sets no limit of its own, so it can produce the drawing that the reader has
  // to refuse.
  auto make_nested = [](int levels) {
    std::unique_ptr<Shape> shape = std::make_unique<TextShape>(Rect{0, 0, 1, 1}, "x");
    for (int i = 0; i < levels; ++i) {
      auto group = std::make_unique<CompositeShape>();
      group->add(std::move(shape));
      shape = std::move(group);
    }
    DrawModel model;
    model.insert(std::move(shape));
    return drawing_bytes(model);
  };
  DrawModel target;
  // The limit itself is still allowed. The innermost text does not add a level: max_depth groups
  // around it are accepted and one group more is not.
  EXPECT_TRUE(read_into(make_nested(max_depth), target).ok());
  expect_refused(make_nested(max_depth + 1), StreamError::too_deep);
}

TEST(SerializerRefusal, CoordinatesBeyondTheLimitAreRefused) {
  // The first value beyond the limit on either side, and INT32_MIN, which has no positive
  // counterpart in 32 bits: a check that merely negates the value would overflow on it.
  for (std::int32_t far : {max_coordinate + 1, -max_coordinate - 1, INT32_MIN}) {
    DrawModel model;
    model.insert(std::make_unique<RectShape>(Rect{far, 0, 10, 10}));
    // The detail names the offending number, here the left edge of a rectangle and below the y of
    // a line's last point, so both ways of storing coordinates are covered.
    expect_refused(drawing_bytes(model), StreamError::bad_record, std::to_string(far));
    DrawModel lines;
    lines.insert(std::make_unique<LineShape>(std::vector<Point>{{0, 0}, {5, far}}));
    expect_refused(drawing_bytes(lines), StreamError::bad_record, std::to_string(far));
  }
  DrawModel edge;
  // Both limits belong to the permitted range.
  edge.insert(std::make_unique<RectShape>(Rect{-max_coordinate, 0, max_coordinate, 10}));
  DrawModel target;
  EXPECT_TRUE(read_into(drawing_bytes(edge), target).ok());
}

TEST(SerializerRefusal, TheMessageNamesTheReasonFromTheLanguageTable) {
  zov::test_support::StringTableSet table{{texts::unknown_record, "unknown record \"%s\""}};
  // The port serves the table for as long as it is in scope, so the table is declared first and
  // outlives it.
  zov::test_support::StringTablePort port(&table);
  EXPECT_EQ(error_text({StreamError::unknown_record, "Gadget"}), "unknown record \"Gadget\"");
  // A class name is the file's Windows-1252 bytes; the message is UTF-8.
  EXPECT_EQ(error_text({StreamError::unknown_record, "G\xE4" "dget"}), "unknown record \"G\xC3\xA4" "dget\"");
  // No error has no text: 0 stands for "none" and must not be looked up in the table.
  EXPECT_EQ(texts::stream_error_id(StreamError::none), 0u);
}

} // namespace
} // namespace draw
