// XStatusBar as assistive tools see it: every pane a child of the bar with the role, name and
// place of what the pane draws, following the texts as they change.

#include "common/statusbar/x_pane_text.h"
#include "common/statusbar/x_status_bar.h"
#include "platform/gui/progress_ctrl.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/recording_canvas.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/screen_texts.h"

#include <QAccessible>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace zov::gui;

namespace {

// A frame whose bar has a message pane, a progress pane, a parameter-set pane that shows a
// blank and a device pane that shows a picture.
class AccessibleBar : public ::testing::Test {
protected:
  // The order matters. The strings are registered before the bar is created, because creation
  // looks up the indicator texts by id. Modes, texts and names follow, and the bar is drawn once
  // so that the progress control lies over its pane before any place is compared. The accessible
  // interface is fetched last, from the finished bar.
  void SetUp() override {
    zov::gui::testing::test_app();
    strings.add(10000, "XXXXXXXXXX");
    strings.add(61216, "Parametersatz");
    strings.add(59152, "X KUV-XXX X");
    ResourceChain::add(&strings);
    frame = std::make_unique<QMainWindow>();
    frame->resize(700, 200);
    const unsigned indicators[] = {SeparatorId, 10000, 61216, 59152};
    bar = new XStatusBar;
    ASSERT_TRUE(bar->CreateStatusBar(frame.get(), indicators, 4, sbps::Stretch));
    bar->SetText(0, "Bereit");
    bar->SetMode(1, pane_mode::Progress | pane_mode::Smooth);
    bar->SetText(2, " ", "");
    bar->SetMode(3, pane_mode::Bitmap);
    bar->SetBitmap(3, "IDB_LED");
    for (const auto& [pane, name] : {std::pair{0, "Meldung"}, {1, "Fortschritt"}, {2, "Parametersatz"}, {3, "Gerät"}})
      bar->SetAccessibleName(pane, name);
    frame->show();
    draw();
    panes = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(panes, nullptr);
  }
  // The frame goes first and takes the bar with it while the strings are still registered. The
  // table then leaves the chain before the fixture destroys it.
  void TearDown() override {
    frame.reset();
    ResourceChain::remove(&strings);
  }

  // Drawing the bar places its progress control over its pane.
  void draw() {
    RecordingCanvas canvas;
    bar->paint(canvas);
  }

  // Asks for the child on every call, so the answer reflects the pane as it is now, even after its
  // control was replaced.
  QString name_of(int pane) const { return panes->child(pane)->text(QAccessible::Name); }

  StringTable strings;
  std::unique_ptr<QMainWindow> frame;
  // Owned by the frame; it must not be used after frame.reset().
  XStatusBar* bar = nullptr;
  // Qt owns this interface and drops it with the bar, so the fixture never deletes it.
  QAccessibleInterface* panes = nullptr;
};

TEST_F(AccessibleBar, EveryPaneIsAChildOfTheBarWithItsRoleNameAndPlace) {
  EXPECT_EQ(panes->role(), QAccessible::StatusBar);
  ASSERT_EQ(panes->childCount(), 4) << "the progress control stands for its pane, not beside it";

  struct expected_pane {
    QAccessible::Role role;
    const char* name;
    const char* value;
  };
  // A text pane is named by what it shows, so pane 0 is "Bereit" and not the "Meldung" it was
  // given. The progress and picture panes show no text and use the given name. Only the progress
  // pane has a position as its value.
  const expected_pane expected[] = {{QAccessible::StaticText, "Bereit", "Bereit"},
                                    {QAccessible::ProgressBar, "Fortschritt", "0"},
                                    {QAccessible::StaticText, "", ""}, // blank on screen
                                    {QAccessible::Graphic, "Gerät", ""}};
  for (int pane = 0; pane < 4; ++pane) {
    SCOPED_TRACE(pane);
    QAccessibleInterface* child = panes->child(pane);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->role(), expected[pane].role);
    EXPECT_EQ(child->text(QAccessible::Name), QString::fromUtf8(expected[pane].name));
    EXPECT_EQ(child->text(QAccessible::Value), QString::fromUtf8(expected[pane].value));
    // item_rect is in the bar's coordinates while accessible places are on the screen, hence the
    // mapping.
    const QRect drawn = to_qrect(bar->item_rect(pane));
    EXPECT_EQ(child->rect(), QRect(bar->mapToGlobal(drawn.topLeft()), drawn.size()));
    const QPoint middle = bar->mapToGlobal(drawn.center());
    EXPECT_EQ(panes->childAt(middle.x(), middle.y()), child);
    EXPECT_EQ(panes->indexOfChild(child), pane);
  }
  EXPECT_EQ(panes->child(1)->object(), bar->GetProgressCtrl(1));
  // The given name is not lost when the text takes its place: it becomes the description.
  EXPECT_EQ(panes->child(0)->text(QAccessible::Description), "Meldung");
}

TEST_F(AccessibleBar, WhatAPaneSaysFollowsItsTextTheTemporaryTextAndItsState) {
  bar->SetText(0, "Verbinde ...");
  EXPECT_EQ(name_of(0), "Verbinde ...");
  {
    // Replaces the pane's text until the end of the block, where the saved blank returns.
    XPaneText busy("Suche", 2);
    EXPECT_EQ(name_of(2), "Suche");
  }
  EXPECT_EQ(name_of(2), "") << "the blank text is back, and no name with it";
  EXPECT_EQ(panes->child(2)->text(QAccessible::Description), "Parametersatz");

  bar->SetText(2, "Satz 1", "kein Satz");
  bar->EnablePane(2, false);
  EXPECT_EQ(name_of(2), "kein Satz");
  bar->EnablePane(2, true);
  EXPECT_EQ(name_of(2), "Satz 1");

  // An empty text lets the framework's text through. The single blank in pane 2 is a text of its
  // own and does not, which is why that pane has no name. SetNumber then writes a text of its own,
  // and "42" wins over "Bereit.".
  bar->SetText(0, "");
  bar->set_pane_text(0, "Bereit.");
  EXPECT_EQ(name_of(0), "Bereit.") << "a pane without its own text shows the framework's";
  bar->SetNumber(0, 42);
  EXPECT_EQ(name_of(0), "42");
}

// The screen-text walk reads every pane's name against the text the bar draws in the pane.
TEST_F(AccessibleBar, TheScreenTextWalkFindsNoPaneNamedApartFromWhatItShows) {
  // The walk may report other kinds of fault too; only those that mention the accessibility bus
  // count here.
  const auto misnamed = [this] {
    std::vector<std::string> found;
    for (const std::string& fault : zov::gui::testing::cut_texts(*frame))
      if (fault.find("accessibility bus") != std::string::npos)
        found.push_back(fault);
    return found;
  };
  EXPECT_EQ(misnamed(), std::vector<std::string>{}) << "a blank pane and a message";
  bar->SetText(2, "Satz 1", "");
  EXPECT_EQ(misnamed(), std::vector<std::string>{}) << "a pane with a text";
}

TEST_F(AccessibleBar, AProgressControlMadeAgainKeepsThePanesName) {
  // Leaving the progress mode destroys the control, and RestorePane brings back the mode but not
  // the control. The name must therefore be kept by the pane and handed to the control that the
  // next paint makes.
  bar->SavePane(1);
  bar->SetMode(1, pane_mode::Text);
  EXPECT_EQ(bar->GetProgressCtrl(1), nullptr);
  bar->RestorePane(1);
  draw(); // drawing the pane makes its control again
  ProgressCtrl* control = bar->GetProgressCtrl(1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(panes->child(1)->object(), control);
  EXPECT_EQ(name_of(1), "Fortschritt");
}

} // namespace
