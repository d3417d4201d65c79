// XStatusBar: creation, owner drawing of the panes, the marquee timer, save and restore,
// hit tests, temporary texts, mouse forwarding and the checks that keep late calls harmless.

#include "common/statusbar/x_pane_text.h"
#include "common/statusbar/x_status_bar.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/progress_ctrl.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/recording_canvas.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QBuffer>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zov::gui;
using namespace zov::gui::testing;
using Op = RecordingCanvas::Op;

namespace {

// Drives a bar inside a frame and judges it by the operations it paints into a recording canvas,
// by its getters and, for the progress pane, by grabbed pixels. These ids become panes 0 to 3 in
// this order; the separator is the message pane, and the others need a string in the table that
// SetUp registers. Painting changes state: it starts and stops the marquee timer, moves scrolling
// text by a pixel and makes missing progress controls, so the number of paints in a test matters.
// XStatusBar::aktBar is shared by all bars and follows the one constructed last.
constexpr unsigned Indicators[] = {SeparatorId, 10000, 61216, 59152};

// Encodes a plain red picture as PNG in memory, so a bitmap resource can be registered without a
// file. Its size matters to the tests: the alignment checks count on 8 by 6 pixels.
std::string png_of(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

struct Bar : ::testing::Test {
  // The strings must be in the chain before CreateStatusBar, which fails when an indicator has no
  // string. The frame is not shown here, since painting into the canvas works without a visible
  // window; tests that need the final layout or real repaints call show().
  void SetUp() override {
    test_app();
    strings.add(10000, "XXXXXXXXXXXXXXXXXXX");
    strings.add(61216, "Schutzparametersatz 1");
    strings.add(59152, "X KUV-XXX / XXX.XXX X");
    strings.add_bitmap("IDB_LED", png_of(8, 6));
    ResourceChain::add(&strings);
    frame = std::make_unique<QMainWindow>();
    frame->resize(900, 300);
    bar = new XStatusBar;
    ASSERT_TRUE(bar->CreateStatusBar(frame.get(), Indicators, 4, sbps::Stretch));
  }
  // Destroys the bar with its frame before the string table leaves the chain.
  void TearDown() override {
    frame.reset();
    ResourceChain::remove(&strings);
  }
  void show() { ASSERT_TRUE(show_exposed(*frame)); }
  // Paints the bar into a recording canvas and answers its operations.
  std::vector<Op> paint() {
    canvas.clear();
    bar->paint(canvas);
    return canvas.ops();
  }
  // Finds a pane's texts by their clip, which lies strictly inside the pane's rectangle. The
  // text's own rectangle would not do, because a scrolling or repeated text may reach beyond the
  // pane. Each call paints the bar once, so it also advances a marquee, and the operations of that
  // paint stay in the canvas for further checks.
  std::vector<Op> texts_in(int pane) {
    std::vector<Op> out;
    const Rect r = bar->item_rect(pane);
    for (const Op& op : paint())
      if (op.kind == RecordingCanvas::Kind::Text && op.clip && op.clip->left > r.left && op.clip->right < r.right)
        out.push_back(op);
    return out;
  }

  WindowTimers::ManualTime manual_time; // the marquee timer ticks when a test fires it
  StringTable strings;
  std::unique_ptr<QMainWindow> frame;
  XStatusBar* bar = nullptr;
  RecordingCanvas canvas;
};

TEST_F(Bar, AFramesBarHasItsIndicatorsAndTheStretchStyleOnPaneZero) {
  EXPECT_EQ(frame->statusBar(), bar);
  EXPECT_EQ(XStatusBar::aktBar, bar);
  ASSERT_EQ(bar->pane_count(), 4);
  EXPECT_EQ(bar->GetStyle(0), sbps::Stretch);
  for (int pane = 1; pane < 4; ++pane) {
    EXPECT_EQ(bar->GetStyle(pane), 0u);
    EXPECT_EQ(bar->GetID(pane), Indicators[pane]);
    EXPECT_GT(bar->GetWidth(pane), 0);
    EXPECT_EQ(bar->GetMode(pane), pane_mode::Text);
  }
  show();
  EXPECT_GT(bar->item_rect(0).width(), bar->item_rect(2).width()); // pane 0 takes the free width
  EXPECT_GT(bar->item_rect(2).width(), bar->GetWidth(2));
}

TEST_F(Bar, AMissingIndicatorStringFailsTheCreationWithAMessage) {
  // Collects the message boxes instead of opening them, so the failing creations do not wait for
  // an answer.
  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope(port);
  // 4711 has no string in the table, which makes the first creation fail; the second fails for
  // want of a parent. Each reports with its own box.
  const unsigned ids[] = {SeparatorId, 4711};
  QMainWindow window;
  EXPECT_FALSE((new XStatusBar)->CreateStatusBar(&window, ids, 2, sbps::Stretch)); // owned by window
  auto orphan = std::make_unique<XStatusBar>();
  EXPECT_FALSE(orphan->CreateStatusBar(nullptr, Indicators, 4, sbps::Stretch));
  ASSERT_EQ(port.boxes().size(), 2u);
  EXPECT_EQ(port.boxes()[0].text, "Unable to create Statusbar.");
  EXPECT_EQ(port.boxes()[0].flags, zov::mb::Ok);
}

TEST_F(Bar, ATextPaneWithoutTextsShowsTheFrameworksPaneText) {
  const std::vector<Op> texts = texts_in(2);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Schutzparametersatz 1");
  // A single blank is a text of its own, so it clears the pane; only empty texts let the
  // framework's text through.
  bar->SetText(2, " ", "");
  EXPECT_EQ(texts_in(2)[0].text, " ");
}

TEST_F(Bar, ADisabledPaneIsDrawnWithItsOffColoursAndText) {
  bar->SetText(3, "KUV-T 3.00", "offline");
  bar->SetFgColor(3, rgb(0, 0, 0), rgb(200, 0, 0));
  bar->SetBkColor(3, rgb(255, 255, 255), rgb(0, 0, 100));
  bar->EnablePane(3, false);
  EXPECT_EQ(bar->GetStyle(3), sbps::Disabled);
  std::vector<Op> texts = texts_in(3);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "offline");
  EXPECT_EQ(texts[0].color, rgb(200, 0, 0));
  // Looks through the paint that texts_in() just made, so the background and the text come from
  // the same drawing.
  bool off_background = false;
  for (const Op& op : canvas.ops())
    off_background |= op.kind == RecordingCanvas::Kind::Fill && op.color == rgb(0, 0, 100);
  EXPECT_TRUE(off_background);

  // Disabling only chooses the off set and keeps the on set, so enabling needs no new text or
  // colour.
  bar->EnablePane(3, true);
  texts = texts_in(3);
  EXPECT_EQ(texts[0].text, "KUV-T 3.00");
  EXPECT_EQ(texts[0].color, rgb(0, 0, 0));
}

TEST_F(Bar, TheMarqueeTimerRunsExactlyWhileAPaneScrolls) {
  bar->SetText(3, "Verbunden mit KUV-T", "");
  paint();
  EXPECT_EQ(bar->animation_timer(), 0u);
  bar->SetMode(3, pane_mode::Text | pane_mode::HScroll);
  EXPECT_EQ(bar->animation_timer(), 0u); // found by the next paint
  // How far the text has moved left of the pane's inner edge.
  auto offset = [&] { return bar->item_rect(3).left + 1 - texts_in(3)[0].rect.left; };
  // This call paints, and that paint is the one that finds the scrolling pane and starts the
  // timer.
  const int first = offset();
  EXPECT_EQ(bar->animation_timer(), XStatusBar::AnimationTimerId);
  EXPECT_EQ(bar->timers().period(XStatusBar::AnimationTimerId), XStatusBar::AnimationPeriodMs);
  EXPECT_EQ(offset(), first + 1); // one pixel per paint

  show();
  // Each pass moves the text by two pixels: one for the repaint that the tick asks for and
  // process_pending() delivers, one for the paint inside offset(). A tick that repainted twice
  // would show up as three.
  for (int tick = 0; tick < 4; ++tick) {
    const int before = offset();
    ASSERT_TRUE(bar->timers().fire(XStatusBar::AnimationTimerId));
    process_pending();
    EXPECT_EQ(offset(), before + 2) << "each tick repaints the shown bar once, and so does offset()";
  }

  // Stopping works like starting: the mode change alone leaves the timer running until a paint
  // finds no scrolling pane.
  bar->SetMode(3, pane_mode::Text);
  paint();
  EXPECT_EQ(bar->animation_timer(), 0u);
  EXPECT_FALSE(bar->timers().running(XStatusBar::AnimationTimerId));
}

// The widest text a pane was given fits it in its own font: a status text of either language
// in the centred parameter pane is never cut at both ends.
TEST_F(Bar, TextPanesGrowToTheirWidestTextAndNeverShrink) {
  bar->SetMode(2, pane_mode::Text | dt::Center);
  bar->SetFont(2, "Arial", 12);
  // Measured in the pane's own font and after SetFont, because the pane's width follows that font.
  const QFontMetrics metrics(to_qfont(bar->GetFont(2)));
  const auto width_of = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
  // The lower bound for every case below: the pane already has at least the width of its indicator
  // text.
  const int indicator = std::max(bar->GetWidth(2), width_of("Schutzparametersatz 1"));
  EXPECT_EQ(bar->GetWidth(2), indicator) << "the indicator text fits in the pane's font";
  // The cases run in order on one pane. The blank of the second keeps the width that the first
  // text reached, and the third grows through its off text although "?" is short, so both texts
  // count even while only one is shown.
  const struct {
    const char* on;
    const char* off;
    int width;
  } cases[] = {
      {"Parametersatz ist geladen", "", std::max(indicator, width_of("Parametersatz ist geladen"))},
      {" ", "", std::max(indicator, width_of("Parametersatz ist geladen"))},
      {"?", "Parametersatz wird bearbeitet", std::max(indicator, width_of("Parametersatz wird bearbeitet"))},
  };
  for (const auto& c : cases) {
    bar->SetText(2, c.on, c.off);
    EXPECT_EQ(bar->GetWidth(2), c.width) << c.on << "|" << c.off;
  }
  const std::vector<Op> drawn = texts_in(2);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_GE(drawn[0].rect.width(), width_of("Parametersatz wird bearbeitet"));

  const int message = bar->GetWidth(0);
  bar->SetText(0, "Ein sehr langer Hinweis des Menüs, der den Rest der Leiste nimmt und nicht mehr");
  EXPECT_EQ(bar->GetWidth(0), message) << "the message pane takes what the others leave";
  const int scrolling = bar->GetWidth(3);
  // The scrolling mode is set before the long text, since a text set in plain text mode would
  // widen the pane.
  bar->SetMode(3, pane_mode::Text | pane_mode::HScroll);
  bar->SetText(3, "Verbunden mit KUV-T 3.0.2 auf CAN-Device-Nummer 10, Parametersatz 1");
  EXPECT_EQ(bar->GetWidth(3), scrolling) << "a scrolling text moves through its pane";
}

TEST_F(Bar, ARepeatedTextIsTiledAcrossThePane) {
  bar->SetText(1, "ab", "");
  bar->SetMode(1, pane_mode::Text | pane_mode::Repeat | pane_mode::HScroll);
  const std::vector<Op> texts = texts_in(1);
  const Rect pane = bar->item_rect(1);
  ASSERT_GE(texts.size(), 2u);
  // Two blanks are added as the gap between copies. The recording canvas counts 6 pixels a
  // character, so copies start 4 * 6 = 24 pixels apart.
  EXPECT_EQ(texts[0].text, "ab  ");
  EXPECT_EQ(texts[1].rect.left - texts[0].rect.left, 4 * 6); // the width of "ab  "
  EXPECT_LE(texts.back().rect.left, pane.right);
  // Enough copies to leave no hole: a pane 100 pixels wide needs at least 100 / 24 = 4.
  EXPECT_GE(int(texts.size()), pane.width() / 24);
}

TEST_F(Bar, BitmapPanesAlignStretchAndTileTheirPicture) {
  bar->SetBitmap(2, "IDB_LED", "");
  // A count of -1 marks the tiled case, whose number of pictures depends on the pane's width and
  // is checked after the loop.
  struct Case {
    int mode;
    RecordingCanvas::Kind kind;
    int count;
  } cases[] = {
      {pane_mode::Bitmap, RecordingCanvas::Kind::Image, 1},
      {pane_mode::Bitmap | dt::Right | dt::Bottom, RecordingCanvas::Kind::Image, 1},
      {pane_mode::Bitmap | pane_mode::Stretch, RecordingCanvas::Kind::StretchImage, 1},
      {pane_mode::Bitmap | pane_mode::Repeat | pane_mode::HScroll, RecordingCanvas::Kind::Image, -1},
  };
  Rect inner = bar->item_rect(2);
  // Pictures are placed inside a border of one pixel, so the expected edges come from the deflated
  // rectangle.
  inner.deflate(1);
  std::vector<std::vector<Op>> drawn;
  for (const Case& c : cases) {
    bar->SetMode(2, c.mode);
    std::vector<Op> images;
    for (const Op& op : paint())
      if (op.kind == c.kind)
        images.push_back(op);
    if (c.count > 0) {
      ASSERT_EQ(int(images.size()), c.count) << c.mode;
    }
    drawn.push_back(images);
  }
  EXPECT_EQ(drawn[0][0].rect.left, inner.left);
  // Right and bottom alignment put the picture's far edges on the inner edges, hence the 8 and 6
  // of its size.
  EXPECT_EQ(drawn[1][0].rect.left, inner.right - 8);
  EXPECT_EQ(drawn[1][0].rect.top, inner.bottom - 6);
  EXPECT_EQ(drawn[2][0].rect, inner);
  EXPECT_GE(int(drawn[3].size()), inner.width() / 8);
  // A name without a resource draws no picture, and the paint still runs through.
  bar->SetBitmap(2, "IDB_MISSING", "");
  bar->SetMode(2, pane_mode::Bitmap);
  for (const Op& op : paint())
    EXPECT_NE(op.kind, RecordingCanvas::Kind::Image);
}

TEST_F(Bar, TheSizeGripIsDrawnUnlessTheWindowIsMaximised) {
  // Counts every line of the whole paint, so the 13 also means that nothing else in the bar, such
  // as a pane border, is drawn with lines.
  int lines = 0;
  for (const Op& op : paint())
    lines += op.kind == RecordingCanvas::Kind::Line;
  EXPECT_EQ(lines, 13); // 17 diagonals, every fourth left out
}

TEST_F(Bar, ThePaneOfTheFirstSaveComesBackOnce) {
  // A pane has one place for a backup. The first save fills it and later saves leave it alone
  // until RestorePane empties it, so "first" comes back here and not "second".
  bar->SetText(2, "first", "");
  bar->SavePane(2);
  bar->SetText(2, "second", "");
  bar->SavePane(2); // ignored: a backup is kept already
  bar->SetText(2, "third", "");
  bar->RestorePane(2);
  EXPECT_EQ(bar->GetText(2, true), "first");
  bar->SetText(2, "fourth", "");
  bar->RestorePane(2); // nothing kept any more
  EXPECT_EQ(bar->GetText(2, true), "fourth");
}

TEST_F(Bar, APaneTextShowsForItsScopeInTheOnColours) {
  bar->SetMode(1, pane_mode::Progress | pane_mode::Smooth);
  bar->SetFgColor(1, rgb(1, 1, 1), rgb(2, 2, 2));
  bar->SetBkColor(1, rgb(3, 3, 3), rgb(4, 4, 4));
  {
    // Saves the pane, turns it into a text pane and gives both states the text and the on colours,
    // so the message looks the same whether the pane is enabled or not.
    XPaneText outer("Lese Parameter", 1);
    EXPECT_EQ(bar->GetMode(1), pane_mode::Text);
    EXPECT_EQ(bar->GetProgressCtrl(1), nullptr);
    EXPECT_EQ(bar->GetText(1, false), "Lese Parameter");
    EXPECT_EQ(bar->GetFgColor(1, false), rgb(1, 1, 1));
    EXPECT_EQ(bar->GetBkColor(1, false), rgb(3, 3, 3));
    {
      // The save made by this inner text is ignored because the outer one already holds the
      // backup. Its end therefore brings back the original progress pane, not "Lese Parameter",
      // and the end of the outer text finds nothing left to restore.
      XPaneText inner("Schreibe", 1);
      EXPECT_EQ(bar->GetText(1, true), "Schreibe");
    } // restores the backup of the first save
    EXPECT_EQ(bar->GetMode(1), pane_mode::Progress | pane_mode::Smooth);
    EXPECT_EQ(bar->GetFgColor(1, false), rgb(2, 2, 2));
  }
  paint(); // a progress pane restored from a copy gets its control again
  EXPECT_NE(bar->GetProgressCtrl(1), nullptr);
}

TEST_F(Bar, HitTestsFindThePaneUnderAPoint) {
  show();
  const Rect r = bar->item_rect(3);
  // A named variable, because GetPaneAtPosition may change the point it is given.
  Point inside = r.center();
  EXPECT_EQ(bar->GetPaneAtPosition(inside), 3);
  Point outside{-5, -5};
  EXPECT_EQ(bar->GetPaneAtPosition(outside), -1);

  QDialog dialog; // a dialog's bar takes points in the dialog's coordinates
  dialog.resize(400, 200);
  auto* dialog_bar = new XStatusBar;
  ASSERT_TRUE(dialog_bar->CreateStatusBar(&dialog, Indicators, 2, sbps::Stretch));
  dialog_bar->setGeometry(0, 170, 400, 30);
  // The bar lies 170 pixels down in the dialog, so that is added to reach the dialog's
  // coordinates. The call takes it off again in the caller's point, as the last check shows.
  Point in_dialog{dialog_bar->item_rect(1).center().x, 170 + dialog_bar->item_rect(1).center().y};
  EXPECT_EQ(dialog_bar->GetPaneAtPosition(in_dialog), 1);
  EXPECT_EQ(in_dialog.y, dialog_bar->item_rect(1).center().y);
}

TEST_F(Bar, MouseMessagesGoToTheWindowThatOwnsTheBar) {
  // Stands in for the owning window and keeps each forwarded message with its position, passing
  // all other events to QWidget so that the window works as usual.
  struct Target : QWidget {
    std::vector<std::pair<unsigned, unsigned>> got; // message, position word
    bool event(QEvent* e) override {
      if (e->type() == StatusBarMouseEvent::event_type()) {
        auto* m = static_cast<StatusBarMouseEvent*>(e);
        got.emplace_back(m->message(), m->position_word());
        return true;
      }
      return QWidget::event(e);
    }
  } target;
  auto* own = new XStatusBar;
  ASSERT_TRUE(own->CreateStatusBar(&target, Indicators, 4, sbps::Stretch));
  own->setGeometry(0, 0, 600, 24);
  target.show();
  // The position word holds y in the upper 16 bits and x in the lower: the point (12, 7) becomes 7
  // * 65536 + 12 = 458764.
  QTest::mouseClick(own, Qt::LeftButton, {}, QPoint(12, 7));
  QTest::mouseDClick(own, Qt::RightButton, {}, QPoint(3, 4));
  ASSERT_GE(target.got.size(), 3u);
  EXPECT_EQ(target.got[0], std::make_pair(0x201u, (7u << 16) | 12u));
  EXPECT_EQ(target.got[1].first, 0x202u);
  // Searched for instead of read at a fixed index, because a double click also brings presses and
  // releases.
  bool right_double = false;
  for (const auto& [message, word] : target.got)
    right_double |= message == 0x206u && word == ((4u << 16) | 3u);
  EXPECT_TRUE(right_double);
}

TEST_F(Bar, AProgressPaneFillsFromZeroToOneHundred) {
  bar->SetMode(1, pane_mode::Progress | pane_mode::Smooth);
  bar->SetRange(1, 0, 100);
  show();
  ProgressCtrl* control = bar->GetProgressCtrl(1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->parentWidget(), bar);
  Rect expected = bar->item_rect(1);
  EXPECT_EQ(control->geometry(), QRect(expected.left, expected.top, expected.width(), expected.height()));

  // The empty bar is the reference picture, so the test needs no knowledge of the colours the
  // control is drawn in.
  bar->SetPos(1, 0);
  const QImage empty = control->grab().toImage();
  // Columns whose middle pixel differs clearly from the empty bar's.
  auto filled_columns = [&] {
    const QImage image = control->grab().toImage();
    const int y = image.height() / 2;
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QColor a(image.pixel(x, y));
      const QColor b(empty.pixel(x, y));
      // The differences of the three channels are added and must exceed 60, so slight shading does
      // not count: 15 in each channel gives 45 and is ignored, 25 gives 75 and counts.
      columns += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60;
    }
    return columns;
  };
  std::vector<int> columns;
  for (int pos : {0, 25, 50, 75, 100}) {
    bar->SetPos(1, pos);
    columns.push_back(filled_columns());
  }
  EXPECT_EQ(columns.front(), 0);
  for (std::size_t i = 1; i < columns.size(); ++i)
    EXPECT_GT(columns[i], columns[i - 1]);
  // Four fifths and not the full width, which leaves room for a frame around the filling.
  EXPECT_GT(columns.back(), control->width() * 8 / 10);
  EXPECT_EQ(bar->SetPos(1, 150), 100); // answers the previous position; clamped
  EXPECT_EQ(control->pos(), 100);
}

TEST_F(Bar, TheLatestBarOwnsNewProgressControlsAndIsForgottenWhenItGoes) {
  // Constructing a bar is enough to make it the latest; it has no panes or frame yet. The first
  // bar's progress pane then gets a control whose parent is this second bar.
  auto second = std::make_unique<XStatusBar>();
  EXPECT_EQ(XStatusBar::aktBar, second.get());
  bar->SetMode(1, pane_mode::Progress);
  ASSERT_NE(bar->GetProgressCtrl(1), nullptr);
  EXPECT_EQ(bar->GetProgressCtrl(1)->parentWidget(), second.get());

  second.reset(); // the control went with its parent bar
  // The pointer becomes null and does not go back to the first bar, although that one still
  // exists. New progress controls and temporary texts have no bar from here on.
  EXPECT_EQ(XStatusBar::aktBar, nullptr);
  EXPECT_EQ(bar->GetProgressCtrl(1), nullptr);
  EXPECT_EQ(bar->SetPos(1, 10), -1);
  {
    XPaneText late("spät", 1); // no bar to show it on: nothing happens
  }
  EXPECT_EQ(bar->GetMode(1), pane_mode::Progress);
}

TEST_F(Bar, PaneIndexesOutsideTheBarChangeNothing) {
  const std::string before = bar->GetText(3, true);
  // One below the first pane, one past the last (3) and one far outside.
  for (int pane : {-1, 4, 1000}) {
    bar->SetText(pane, "x", "y");
    bar->SetMode(pane, pane_mode::Progress);
    bar->SetFgColor(pane, rgb(1, 2, 3));
    bar->SavePane(pane);
    bar->RestorePane(pane);
    bar->EnablePane(pane, false);
    EXPECT_EQ(bar->Increment(pane, true), 0);
    EXPECT_EQ(bar->SetPos(pane, 5), -1);
    EXPECT_EQ(bar->GetText(pane, true), "");
    EXPECT_EQ(bar->GetID(pane), 0u);
    EXPECT_EQ(bar->GetProgressCtrl(pane), nullptr);
    // A bad index still yields a usable pane in its default state, untouched by the SetMode call
    // above.
    EXPECT_EQ(bar->GetXPaneInfo(pane).GetMode(), pane_mode::Text);
  }
  // The progress mode asked for on a bad index must not leave a stray control on the bar either.
  EXPECT_TRUE(bar->findChildren<ProgressCtrl*>().isEmpty());
  EXPECT_EQ(bar->GetText(3, true), before);
  EXPECT_EQ(bar->pane_count(), 4);
  // A last paint shows that the bar can still be drawn after all the ignored calls.
  paint();
}

} // namespace
