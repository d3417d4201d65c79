// The drawing view driven by mouse and keys on the offscreen platform: every tool draws,
// zoom stops at 400 %, the clipboard keeps switchgear symbols out, hovering names the symbol,
// key resizing spares symbols, in-place text editing, rotate and group as single undo steps.

#include "editor/view/c_zov_plonder_view.h"

#include "common/controls/field_refusal_tip.h"
#include "common/controls/tests/text_fields.h"
#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "editor/model/tests/view_fixtures.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace pentrix {
namespace {

class PlonderView : public ::testing::Test {
protected:
  PlonderView() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
    view = std::make_unique<CZOV_PlonderView>(model);
    view->OnInitialUpdate();
    view->resize(600, 700);
    view->on_status = [this](int pane, const QString& text) { panes[pane] = text; };
    view->show();
    QApplication::clipboard()->clear();
  }

  QPoint at(draw::Point p) const { return view->mapFromScene(QPointF(p.x, p.y)); }
  void drag(draw::Point from, draw::Point to, Qt::KeyboardModifiers mods = {}) {
    QWidget* port = view->viewport();
    QTest::mousePress(port, Qt::LeftButton, mods, at(from));
    QTest::mouseMove(port, at(to));
    QTest::mouseRelease(port, Qt::LeftButton, mods, at(to));
  }
  const draw::Shape& last() const { return *model.shapes().back(); }

  CExtDataModel model;
  std::unique_ptr<CZOV_PlonderView> view;
  std::map<int, QString> panes;
};

TEST_F(PlonderView, EveryToolDrawsItsShapeAndReturnsToSelect) {
  struct Case {
    unsigned tool;
    draw::ShapeKind kind;
  } const cases[] = {{cmd::tool_line, draw::ShapeKind::line},
                     {cmd::tool_rectangle, draw::ShapeKind::rectangle},
                     {cmd::tool_circle, draw::ShapeKind::ellipse},
                     {cmd::tool_semicircle, draw::ShapeKind::bezier},
                     {cmd::tool_text, draw::ShapeKind::text}};
  std::int32_t y = 50;
  for (const Case& c : cases) {
    const std::size_t before = model.shapes().size();
    view->set_tool(c.tool);
    drag({10, y}, {40, y + 20});
    view->end_text_editing();
    ASSERT_EQ(model.shapes().size(), before + 1) << c.tool;
    EXPECT_EQ(last().kind(), c.kind) << c.tool;
    EXPECT_EQ(view->tool(), 0u);
    EXPECT_EQ(view->selection(), view_rules::Selection{last().id()});
    y += 30;
  }
  // The circle is as wide as high although the drag was not.
  const draw::Rect circle = model.shapes()[2]->rect();
  EXPECT_EQ(circle.width(), circle.height());
  // With snapping on, the rectangle's corners lie on the grid.
  model.undo();
  view->set_tool(cmd::tool_rectangle);
  drag({11, 201}, {32, 224});
  EXPECT_EQ(last().rect(), (draw::Rect{10, 200, 30, 225}));
}

// A click without dragging makes the tool's default size centred on the click.
TEST_F(PlonderView, AClickWithoutDraggingMakesTheDefaultSizeAroundTheClick) {
  struct Case {
    unsigned tool;
    draw::Rect made;
  } const cases[] = {{cmd::tool_text, {25, 90, 95, 110}},
                     {cmd::tool_rectangle, {45, 90, 75, 110}},
                     {cmd::tool_circle, {50, 90, 70, 110}}};
  for (const Case& c : cases) {
    view->set_tool(c.tool);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at({60, 100}));
    view->end_text_editing();
    ASSERT_FALSE(model.shapes().empty()) << c.tool;
    EXPECT_EQ(last().rect(), c.made) << c.tool;
  }
}

// Symbols inserted from the toolbox by key land one beside the other, not on one spot; a
// full row goes on below.
TEST_F(PlonderView, SymbolsInsertedOneAfterAnotherLandBesideEachOther) {
  std::vector<std::uint8_t> bytes;
  draw::StreamWriter writer(bytes);
  const auto symbol = testing::line({0, 0}, {20, 0});
  draw::write_shapes({symbol.get()}, writer);
  const QByteArray contents(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  std::vector<draw::Rect> placed;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(view->insert_next(contents));
    placed.push_back(last().rect());
  }
  EXPECT_EQ(placed[0], (draw::Rect{64, 120, 84, 120})); // the page's centre
  EXPECT_EQ(placed[1], (draw::Rect{89, 120, 109, 120}));
  EXPECT_EQ(placed[2], (draw::Rect{0, 125, 20, 125})); // 114 + 20 would leave the page
  EXPECT_EQ(placed[3], (draw::Rect{25, 125, 45, 125}));
  std::set<std::string> names;
  for (const auto& shape : model.shapes())
    names.insert(shape->props().name);
  EXPECT_EQ(names.size(), 4u);
}

TEST_F(PlonderView, ZoomStopsAtFourHundredAndOneHundredPercent) {
  EXPECT_EQ(view->zoom(), 200);
  for (int i = 0; i < 20; ++i)
    view->zoom_in();
  EXPECT_EQ(view->zoom(), 400);
  EXPECT_DOUBLE_EQ(view->transform().m11(), 4.0);
  for (int i = 0; i < 20; ++i)
    view->zoom_out();
  EXPECT_EQ(view->zoom(), 100);
  view->set_zoom(1000);
  EXPECT_EQ(view->zoom(), 400);
}

TEST_F(PlonderView, SwitchgearSymbolsAloneStayOffTheClipboard) {
  const draw::ShapeId symbol = model.insert(testing::switchgear_symbol(20, 60));
  const draw::ShapeId line = model.insert(testing::line({10, 150}, {40, 150}));
  view->select({symbol});
  EXPECT_FALSE(view->can_copy());
  EXPECT_FALSE(view->copy());
  const QMimeData* held = QApplication::clipboard()->mimeData();
  EXPECT_TRUE(!held || !held->hasFormat(shapes_mime_type));
  EXPECT_FALSE(view->can_paste());
  view->select({symbol, line});
  ASSERT_TRUE(view->copy());
  ASSERT_TRUE(view->paste());
  ASSERT_EQ(model.shapes().size(), 3u);
  EXPECT_EQ(last().kind(), draw::ShapeKind::line); // only the line was copied
  EXPECT_EQ(view->selection(), view_rules::Selection{last().id()});
}

TEST_F(PlonderView, PasteOfDamagedContentsChangesNothing) {
  auto* data = new QMimeData;
  data->setData(shapes_mime_type, QByteArray("PXDW\x01\x00garbage", 13));
  QApplication::clipboard()->setMimeData(data);
  EXPECT_FALSE(view->paste());
  EXPECT_TRUE(model.shapes().empty());
  EXPECT_FALSE(model.can_undo());
}

TEST_F(PlonderView, HoveringASymbolShowsItsLabelInPaneThree) {
  model.insert(testing::switchgear_symbol(20, 60, "SWG,#S1SFCQ0,3"));
  QTest::mouseMove(view->viewport(), at({25, 70}));
  EXPECT_EQ(panes[CZOV_PlonderView::LabelPane], QStringLiteral("SWG,#S1SFCQ0,3"));
  QTest::mouseMove(view->viewport(), at({100, 200}));
  EXPECT_EQ(panes[CZOV_PlonderView::LabelPane], QStringLiteral("-SWG-Info.-"));
}

TEST_F(PlonderView, ShiftArrowResizesALineButNotASymbol) {
  const draw::ShapeId symbol = model.insert(testing::switchgear_symbol(20, 60));
  const draw::Rect symbol_rect = model.find(symbol)->rect();
  view->select({symbol});
  view->setFocus();
  QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(model.find(symbol)->rect(), symbol_rect);
  QTest::keyClick(view.get(), Qt::Key_Right);
  EXPECT_EQ(model.find(symbol)->rect(), symbol_rect.moved(1, 0));
  const draw::ShapeId line = model.insert(testing::line({10, 150}, {40, 150}));
  view->select({line});
  QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(model.find(line)->rect().width(), 31);
}

TEST_F(PlonderView, TextEditedInPlaceIsOneUndoStep) {
  view->set_tool(cmd::tool_text);
  drag({10, 50}, {50, 60});
  ASSERT_TRUE(view->is_editing());
  auto* editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("text_editor"));
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Feld 1 \u00C4"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(view->is_editing());
  const draw::ShapeId id = last().id();
  EXPECT_EQ(last().props().caption, "Feld 1 \xC4"); // stored as Windows-1252
  EXPECT_TRUE(model.is_modified());
  ASSERT_TRUE(view->undo());
  EXPECT_EQ(model.find(id)->props().caption, "Text");
}

// The horizontal extent of the dark pixels of image within area: a text's ink.
std::pair<int, int> ink_extent(const QImage& image, const QRect& area) {
  int left = area.right() + 1, right = area.left() - 1;
  for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
    for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
      if (qGray(image.pixel(x, y)) < 100) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

// The text being edited is written as the drawing shows it, in the text's font at the zoom,
// so that a person sees whether it fits: its ink as wide as the drawn text's at every zoom.
// And it refuses a character the drawing cannot keep, with its tip, as typed.
TEST_F(PlonderView, TheTextBeingEditedIsWrittenAsDrawnAndKeepsOnlyWhatTheDrawingCan) {
  const draw::ShapeId id = model.insert(std::make_unique<draw::TextShape>(draw::Rect{10, 50, 70, 60}, "Feeder 12"));
  for (const int zoom : {100, 200, 400}) {
    SCOPED_TRACE(zoom);
    view->set_zoom(zoom);
    view->centerOn(QPointF(40, 55));
    QCoreApplication::processEvents();
    const QRect drawn_area = QRect(at({10, 50}), at({70, 60})).adjusted(-2, -2, 2, 2);
    view->select({}); // no selection marks at the text's ends
    QCoreApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    const auto [drawn_left, drawn_right] = ink_extent(shown, drawn_area);
    ASSERT_LT(drawn_left, drawn_right) << "the text is drawn";
    view->select({id});
    view->begin_text_edit(id);
    auto* editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("text_editor"));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End); // no selection's colours
    const QImage written = editor->grab().toImage();
    const auto [written_left, written_right] = ink_extent(written, written.rect().adjusted(4, 4, -4, -4));
    const int drawn_width = drawn_right - drawn_left, written_width = written_right - written_left;
    EXPECT_NEAR(written_width, drawn_width, std::max(3, drawn_width / 10));
    zov::controls::testing::type_character(*editor, QChar(0x03A9)); // Ω
    EXPECT_EQ(editor->text().toStdString(), "Feeder 12");
    EXPECT_NE(zov::controls::shown_refusal_tip(*editor), nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(model.find(id)->props().caption, "Feeder 12");
  }
}

// A tool chosen while a new text is still being edited draws with its first click; the
// edited text is kept.
TEST_F(PlonderView, TheToolChosenWhileATextIsEditedDrawsWithItsFirstClick) {
  view->set_tool(cmd::tool_text);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at({60, 60}));
  ASSERT_TRUE(view->is_editing());
  view->viewport()->findChild<QLineEdit*>(QStringLiteral("text_editor"))->setText(QStringLiteral("Feld"));
  const std::size_t before = model.shapes().size();
  for (const unsigned tool : {cmd::tool_rectangle, cmd::tool_line}) {
    view->set_tool(tool);
    EXPECT_FALSE(view->is_editing());
    EXPECT_EQ(view->tool(), tool);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at({60, 150}));
  }
  ASSERT_EQ(model.shapes().size(), before + 2);
  EXPECT_EQ(model.shapes()[before]->kind(), draw::ShapeKind::rectangle);
  EXPECT_EQ(model.shapes()[before + 1]->kind(), draw::ShapeKind::line);
  EXPECT_EQ(model.shapes()[before - 1]->props().caption, "Feld");
}

TEST_F(PlonderView, RotateAndGroupAreSingleUndoSteps) {
  const draw::ShapeId a = model.insert(testing::line({10, 50}, {30, 50}));
  const draw::ShapeId b = model.insert(testing::line({10, 60}, {30, 60}));
  model.clear_undo_history();
  view->select({a});
  ASSERT_TRUE(view->can_rotate());
  ASSERT_TRUE(view->rotate(900));
  EXPECT_EQ(model.find(a)->angle(), 900);
  EXPECT_EQ(model.find(a)->rect().width(), 0); // now upright
  view->select({a, b});
  ASSERT_TRUE(view->group());
  ASSERT_EQ(model.shapes().size(), 1u);
  EXPECT_EQ(model.shapes().front()->kind(), draw::ShapeKind::composite);
  ASSERT_TRUE(view->ungroup());
  EXPECT_EQ(model.shapes().size(), 2u);
  view->undo();
  view->undo();
  EXPECT_EQ(model.shapes().size(), 2u);
  EXPECT_NE(model.find(a), nullptr);
  view->undo();
  EXPECT_EQ(model.find(a)->angle(), 0);
  EXPECT_FALSE(model.can_undo());
}

TEST_F(PlonderView, ADroppedSymbolLandsOnTheGridAndASixthSwitchgearIsRefused) {
  zov::ScriptedUiPort ui;
  zov::UiPort* previous = zov::install_ui_port(&ui);
  std::vector<std::uint8_t> bytes;
  draw::StreamWriter writer(bytes);
  const auto symbol = testing::switchgear_symbol(0, 0);
  draw::write_shapes({symbol.get()}, writer);
  auto drop_at = [&](draw::Point p) {
    QMimeData data;
    data.setData(shapes_mime_type, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    const QPoint pos = at(p);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
  };
  ASSERT_TRUE(drop_at({41, 52}));
  EXPECT_EQ(last().rect().left, 40);
  EXPECT_EQ(last().rect().top, 50);
  for (std::int32_t i = 0; i < 4; ++i)
    ASSERT_TRUE(drop_at({10 + 20 * i, 120}));
  ASSERT_EQ(model.shapes().size(), 5u);
  // Each dropped copy of the one toolbox symbol has a name of its own.
  std::set<std::string> names;
  for (const auto& shape : model.shapes())
    names.insert(shape->props().name);
  EXPECT_EQ(names, (std::set<std::string>{"Breaker", "Breaker1", "Breaker2", "Breaker3", "Breaker4"}));
  EXPECT_FALSE(drop_at({10, 170}));
  EXPECT_EQ(model.shapes().size(), 5u);
  EXPECT_EQ(ui.boxes().size(), 1u);
  zov::install_ui_port(previous);
}

TEST_F(PlonderView, DraggingMovesTheSelectionOnTheGridAndLockedShapesStay) {
  const draw::ShapeId a = model.insert(testing::line({10, 50}, {30, 50}));
  drag({20, 50}, {33, 62});
  EXPECT_EQ(model.find(a)->rect(), (draw::Rect{25, 60, 45, 60}));
  view->select({a});
  ASSERT_TRUE(view->set_locked(true));
  drag({30, 60}, {50, 80});
  EXPECT_EQ(model.find(a)->rect(), (draw::Rect{25, 60, 45, 60}));
  EXPECT_FALSE(view->nudge(1, 0));
}

// Names and captions are Windows-1252 bytes: assistive tools read them as the characters they
// stand for, the bytes 0x80..0x9F (the euro sign, quotes) too.
TEST_F(PlonderView, ShapesReadByAssistiveToolsCarryTheirNamesInWindows1252) {
  struct Case {
    std::string name, caption;
    QString shown_name, shown_caption;
  } const cases[] = {
      {"Breaker1", "Q1", "Breaker1", "Q1"},
      {"Schalter \xE4\xF6\xFC", "\xB0" "C", QString::fromUtf8("Schalter \u00E4\u00F6\u00FC"), QString::fromUtf8("\u00B0C")},
      {"\x80 Preis", "\x84Zitat\x93", QString::fromUtf8("\u20AC Preis"), QString::fromUtf8("\u201EZitat\u201C")},
  };
  for (const Case& c : cases) {
    auto text = std::make_unique<draw::TextShape>(draw::Rect{10, 50, 40, 60}, c.caption);
    text->props().name = c.name;
    ASSERT_NE(model.insert(std::move(text)), 0u);
  }
  ASSERT_EQ(view->accessible_part_count(), 3);
  for (int i = 0; i < 3; ++i) {
    const std::optional<zov::gui::AccessiblePart> part = view->accessible_part(i);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->name, cases[i].shown_name) << i;
    EXPECT_EQ(part->value, cases[i].shown_caption) << i;
  }
}

// The view keeps a picture of the drawing: shapes added at its end extend it, shapes that come
// back between others (an undone deletion) paint it anew; either way it shows what a picture
// painted afresh shows.
TEST_F(PlonderView, ThePictureShowsTheDrawingAfterShapesAreAddedAtItsEndOrBetweenOthers) {
  const auto shown = [&] { return view->viewport()->grab().toImage(); };
  const auto painted_afresh = [&] {
    view->set_look(view->look());
    return shown();
  };
  model.insert(testing::line({10, 50}, {60, 50}));
  const draw::ShapeId middle = model.insert(std::make_unique<draw::EllipseShape>(draw::Rect{20, 60, 50, 90}));
  model.insert(testing::switchgear_symbol(70, 60));
  const QImage before = shown();

  auto text = std::make_unique<draw::TextShape>(draw::Rect{10, 100, 60, 110}, "Added");
  model.insert(std::move(text));
  model.insert(std::make_unique<draw::RectShape>(draw::Rect{15, 95, 45, 125}));
  const QImage extended = shown();
  EXPECT_NE(extended, before);
  EXPECT_EQ(extended, painted_afresh());

  ASSERT_TRUE(model.remove({middle}));
  const QImage without = shown();
  EXPECT_NE(without, extended);
  ASSERT_TRUE(model.undo());
  const QImage restored = shown();
  EXPECT_EQ(restored, painted_afresh());
  EXPECT_EQ(restored, extended);
}

// With port snapping on, a line drawn with the mouse ends on a symbol's port and the pointer
// over the port is the port pointer; each tool shows its own pointer, the arrow once it ends.
TEST_F(PlonderView, ALineDrawnToAPortEndsOnItUnderThePortPointer) {
  auto symbol = std::make_unique<draw::CompositeShape>();
  symbol->props().name = "Breaker";
  symbol->add(std::make_unique<draw::RectShape>(draw::Rect{61, 66, 81, 86}));
  symbol->add_default_port(0.5, 0.0); // at (71, 66), off the grid
  model.insert(std::move(symbol));
  auto pointer_image = [this] { return view->viewport()->cursor().pixmap().toImage(); };
  view->set_port_snapping(true);
  EXPECT_TRUE(view->look().ports) << "the marks show with the snapping";
  view->set_tool(cmd::tool_line);
  EXPECT_EQ(pointer_image(), tool_cursor(Pointer::drawing).pixmap().toImage());
  QTest::mouseMove(view->viewport(), at({72, 67}));
  EXPECT_EQ(pointer_image(), tool_cursor(Pointer::port).pixmap().toImage());
  EXPECT_NE(tool_cursor(Pointer::port).pixmap().toImage(), tool_cursor(Pointer::drawing).pixmap().toImage());
  drag({30, 25}, {72, 67});
  ASSERT_EQ(last().kind(), draw::ShapeKind::line);
  EXPECT_EQ(static_cast<const draw::LineShape&>(last()).points().back(), (draw::Point{71, 66}));
  EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);

  view->set_port_snapping(false);
  EXPECT_FALSE(view->look().ports);
  view->set_tool(cmd::tool_line);
  drag({30, 25}, {72, 67});
  EXPECT_EQ(static_cast<const draw::LineShape&>(last()).points().back(), (draw::Point{70, 65}));
  for (const auto& [tool, pointer] : {std::pair{cmd::tool_text, Pointer::text},
                                      std::pair{cmd::tool_semicircle, Pointer::semicircle}}) {
    view->set_tool(tool);
    EXPECT_EQ(pointer_image(), tool_cursor(pointer).pixmap().toImage()) << tool;
  }
}

} // namespace
} // namespace pentrix
