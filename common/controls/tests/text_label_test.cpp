// CTextLabel: a new label's looks, its font weight, the blink of text and background on
// timer 1 and what stopping it brings back, and which clicks open an address.

#include "common/controls/text_label.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zov::controls::TextLabelModel;
using zov::gui::ColorRef;
using zov::gui::rgb;
using zov::gui::to_colorref;

namespace {

constexpr ColorRef Red = rgb(200, 0, 0);
// Yellow has to differ from the system's button colour, or the two phases of a background blink
// could not be told apart.
constexpr ColorRef Yellow = rgb(255, 255, 0);

class TextLabelTest : public ::testing::Test {
protected:
  // The application must exist before the first widget is made. The opener is replaced before any
  // click, so addresses land in opened instead of being launched.
  void SetUp() override {
    zov::gui::testing::test_app();
    label = std::make_unique<CTextLabel>();
    label->resize(120, 30);
    previous_opener = CTextLabel::set_url_opener([this](const QUrl& url) { opened.push_back(url.toString()); });
    ASSERT_TRUE(zov::gui::testing::show_exposed(*label));
  }
  // The opener is shared by all labels and the one set here captures this fixture, so it must be
  // put back before the fixture is destroyed.
  void TearDown() override { CTextLabel::set_url_opener(previous_opener); }

  ColorRef shown_background() const { return to_colorref(label->palette().color(QPalette::Window)); }
  // Asks the application's palette, not the label's own, so the answer holds when the label has a
  // colour set.
  ColorRef button_face() const { return to_colorref(QApplication::palette(label.get()).color(QPalette::Button)); }
  // The colour of a pixel of the label as painted, in its corner (no text there).
  ColorRef painted_corner() const { return to_colorref(label->grab().toImage().pixelColor(2, 2)); }
  // Ticks the blink by hand, so a test counts phases instead of waiting for them.
  bool fire_blink() { return label->timers().fire(TextLabelModel::BlinkTimerId); }

  // Declared before the label, so it is destroyed after it.
  zov::gui::WindowTimers::ManualTime manual_time;
  std::unique_ptr<CTextLabel> label;
  CTextLabel::UrlOpener previous_opener;
  std::vector<QString> opened;
};

TEST_F(TextLabelTest, ANewLabelShowsPlainTextInTheSystemColoursAndTheDefaultFont) {
  // The tags must come out as typed, on screen and in the accessible name, not as bold text.
  label->SetText("<b>12</b> entries");
  EXPECT_EQ(label->text(), "<b>12</b> entries");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->font().family(), QApplication::font().family());
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QApplication::palette(label.get()).color(QPalette::WindowText));
  EXPECT_EQ(shown_background(), button_face());
  EXPECT_EQ(painted_corner(), button_face());
  EXPECT_EQ(label->accessibleName(), "<b>12</b> entries");
}

TEST_F(TextLabelTest, BoldOnThenOffGivesWeight400) {
  label->SetText("Restart").SetBold(true);
  EXPECT_EQ(label->model().font().weight, 700);
  EXPECT_EQ(label->font().weight(), QFont::Bold);
  label->SetBold(false);
  // The model and the Qt font are checked separately, since the weight is held in both.
  EXPECT_EQ(label->model().font().weight, 400);
  EXPECT_EQ(label->font().weight(), QFont::Normal);

  label->SetHeight(20).SetItalic(true).SetUnderline(true);
  // The model keeps a height of 20 as -20, while the Qt font gets a pixel size of 20.
  EXPECT_EQ(label->model().font().height, -20);
  EXPECT_EQ(label->font().pixelSize(), 20);
  EXPECT_TRUE(label->font().italic());
  EXPECT_TRUE(label->font().underline());
  EXPECT_EQ(label->font().weight(), QFont::Normal);
}

TEST_F(TextLabelTest, ATextBlinkHidesTheTextEveryOtherTickAndStoppingItBringsTheTextBack) {
  label->SetText("Alarm").SetTextColor(Red);
  label->BlinkText(true);
  EXPECT_EQ(label->timers().period(TextLabelModel::BlinkTimerId), TextLabelModel::BlinkPeriodMs);
  // Starting a text blink leaves the text on; the first tick hides it. A background blink starts
  // the other way round, in its off phase.
  EXPECT_EQ(label->text(), "Alarm");
  const char* const shown[] = {"", "Alarm", "", "Alarm"};
  for (const char* expected : shown) {
    ASSERT_TRUE(fire_blink());
    EXPECT_EQ(label->text(), expected);
    // The accessible name keeps the text in the off phase too, so assistive tools do not lose it
    // with each tick.
    EXPECT_EQ(label->accessibleName(), "Alarm");
  }
  for (int ticks : {0, 1, 2}) { // stopped at once, in the off phase, in the on phase
    SCOPED_TRACE(ticks);
    // In the first pass the blink from above is still running, so this also covers a start on a
    // label that already blinks.
    label->BlinkText(true);
    for (int i = 0; i < ticks; ++i)
      fire_blink();
    label->BlinkText(false);
    EXPECT_EQ(label->text(), "Alarm");
    EXPECT_FALSE(label->timers().running(TextLabelModel::BlinkTimerId));
    EXPECT_EQ(to_colorref(label->palette().color(QPalette::WindowText)), Red);
  }

  // A text set while the label blinks is the one that comes back.
  label->BlinkText(true);
  // One tick brings the off phase, so the new text must stay hidden until the blink stops.
  fire_blink();
  label->SetText("Alarm 2");
  EXPECT_EQ(label->text(), "");
  label->BlinkText(false);
  EXPECT_EQ(label->text(), "Alarm 2");
}

TEST_F(TextLabelTest, ABackgroundBlinkAlternatesWithTheSystemColourAndStoppingItRestoresTheLabelsOwn) {
  label->SetText("Fault").SetBkColor(Yellow);
  EXPECT_EQ(painted_corner(), Yellow);
  label->BlinkBackground(true);
  EXPECT_EQ(painted_corner(), button_face()); // the off phase comes first
  ASSERT_TRUE(fire_blink());
  EXPECT_EQ(painted_corner(), Yellow);
  ASSERT_TRUE(fire_blink());
  EXPECT_EQ(painted_corner(), button_face());
  label->BlinkBackground(false); // stopped in the off phase
  EXPECT_EQ(painted_corner(), Yellow);
  EXPECT_FALSE(label->timers().running(TextLabelModel::BlinkTimerId));
  EXPECT_EQ(label->text(), "Fault");

  // Starting a background blink ends a text blink, text included.
  label->BlinkText(true);
  // The tick hides the text, so the background blink has to bring it back as it takes over.
  fire_blink();
  label->BlinkBackground(true);
  EXPECT_EQ(label->text(), "Fault");
  EXPECT_EQ(label->model().blink_kind(), zov::controls::BlinkKind::Background);
}

TEST_F(TextLabelTest, OnlyAClickableLabelOpensAnHttpAddressSetByCode) {
  struct Case {
    const char* name;
    const char* text;
    const char* link; // null: none set
    bool clickable;
    Qt::MouseButton button;
    const char* opened; // null: nothing opened
  };
  // The fixed part alone is 20 characters, so the address exceeds the limit by 20 and is refused
  // for its length, being well formed otherwise. The string must outlive the table, which keeps
  // only a pointer to it.
  const std::string too_long = "https://example.com/" + std::string(TextLabelModel::MaxLinkLength, 'a');
  const Case cases[] = {
      {"https, clickable", "Manual", "https://example.com/manual", true, Qt::LeftButton, "https://example.com/manual"},
      {"http, clickable", "Manual", "http://example.com", true, Qt::LeftButton, "http://example.com"},
      {"not clickable (the default)", "Manual", "https://example.com", false, Qt::LeftButton, nullptr},
      {"right button", "Manual", "https://example.com", true, Qt::RightButton, nullptr},
      {"an address only in the text", "https://example.com", nullptr, true, Qt::LeftButton, nullptr},
      {"a file", "Manual", "file:///etc/passwd", true, Qt::LeftButton, nullptr},
      {"a script", "Manual", "javascript:alert(1)", true, Qt::LeftButton, nullptr},
      {"a command line", "Manual", "xterm -e rm", true, Qt::LeftButton, nullptr},
      {"no host", "Manual", "https:///manual", true, Qt::LeftButton, nullptr},
      {"another scheme", "Manual", "ftp://example.com", true, Qt::LeftButton, nullptr},
      {"spaces in the host", "Manual", "https://exa mple.com", true, Qt::LeftButton, nullptr},
      {"too long", "Manual", too_long.c_str(), true, Qt::LeftButton, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    // A new label for each case keeps a link or a clickable state from reaching the next. It still
    // uses the fixture's opener, which is set for the class.
    CTextLabel fresh;
    fresh.resize(120, 30);
    fresh.SetText(c.text);
    // With null, SetLink is not called at all, so the case shows that an address in the text does
    // not serve as a link.
    if (c.link)
      fresh.SetLink(c.link);
    if (c.clickable)
      fresh.SetClickable(true);
    fresh.show();
    QTest::mouseClick(&fresh, c.button, Qt::NoModifier, QPoint(10, 10));
    if (c.opened) {
      // Stops here when nothing was opened, as the next line reads the first entry.
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].toStdString(), c.opened);
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }

  // A label made clickable and then not again ignores clicks.
  label->SetLink("https://example.com").SetClickable(true).SetClickable(false);
  QTest::mouseClick(label.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // The last case of the table cleared the list and opened nothing, so an entry here could only
  // come from this click.
  EXPECT_TRUE(opened.empty());
}

} // namespace
