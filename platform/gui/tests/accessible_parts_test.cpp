// Accessible parts of an owner-drawn widget: what assistive tools see of a widget that draws a
// row of things itself, with a child widget standing for one of them and another beside them;
// a widget of many parts answers for each one without building them all.

#include "platform/gui/accessible_parts.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace zov::gui;

namespace {

// Two drawn parts (a text and a button), a progress bar drawn in the place of the third, and a
// label that is no part.
class Lamps : public QWidget, public AccessibleParts {
public:
  // The member initialisers below have already made progress and label when this body runs, so the
  // third part can hold a valid pointer.
  Lamps() : AccessibleParts(QAccessible::Grouping) {
    // The offset from the screen's corner makes local and screen coordinates differ, so a mix-up
    // of the two would show in the position test.
    setGeometry(40, 30, 200, 20);
    progress->setGeometry(120, 0, 50, 20);
    label->setGeometry(170, 0, 30, 20);
    // The rectangles are in the widget's own coordinates and lie side by side. The third part
    // leaves its texts empty because its widget is what the interface hands out.
    parts = {{QRect(0, 0, 60, 20), QAccessible::StaticText, "Bereit", "Bereit", "Meldung", nullptr},
             {QRect(60, 0, 60, 20), QAccessible::Button, "Slot 1", "", "", nullptr},
             {QRect(120, 0, 50, 20), QAccessible::ProgressBar, "", "", "", progress}};
  }

  // Answers the list as it is at the moment of the call, so a test changes what is reported just
  // by editing parts.
  std::vector<AccessiblePart> accessible_parts() const override { return parts; }

  QProgressBar* progress = new QProgressBar(this);
  QLabel* label = new QLabel(QStringLiteral("x"), this);
  std::vector<AccessiblePart> parts;
};

class Parts : public ::testing::Test {
protected:
  // The application must exist before the widget is made. owner belongs to the widget and is valid
  // only as long as lamps is.
  void SetUp() override {
    zov::gui::testing::test_app();
    lamps = std::make_unique<Lamps>();
    lamps->show();
    owner = QAccessible::queryAccessibleInterface(lamps.get());
    ASSERT_NE(owner, nullptr);
  }

  std::unique_ptr<Lamps> lamps;
  QAccessibleInterface* owner = nullptr;
};

TEST_F(Parts, ThePartsAreTheChildrenInTheirOrderThenTheOtherChildWidgets) {
  EXPECT_EQ(owner->role(), QAccessible::Grouping);
  // The progress bar is both a part and a child widget, yet counts once: 3 parts + 1 label = 4.
  ASSERT_EQ(owner->childCount(), 4) << "three parts, the label";

  QAccessibleInterface* text = owner->child(0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->role(), QAccessible::StaticText);
  EXPECT_EQ(text->text(QAccessible::Name), "Bereit");
  EXPECT_EQ(text->text(QAccessible::Value), "Bereit");
  EXPECT_EQ(text->text(QAccessible::Description), "Meldung");
  EXPECT_EQ(text->object(), nullptr) << "drawn, no widget";
  EXPECT_EQ(owner->child(0), text) << "one interface per part";
  // A non-zero id means the part is registered with QAccessible, so it can be looked up by id
  // later.
  EXPECT_NE(QAccessible::uniqueId(text), 0u);

  EXPECT_EQ(owner->child(1)->role(), QAccessible::Button);
  EXPECT_EQ(owner->child(1)->text(QAccessible::Name), "Slot 1");
  EXPECT_EQ(owner->child(2)->object(), lamps->progress) << "the widget drawn in the part's place";
  EXPECT_EQ(owner->child(3)->object(), lamps->label);
  EXPECT_EQ(owner->child(4), nullptr);
  EXPECT_EQ(owner->child(-1), nullptr);

  // Index to child and back must agree for drawn parts, for the widget standing for a part and for
  // the label alike.
  for (int i = 0; i < owner->childCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(owner->indexOfChild(owner->child(i)), i);
    EXPECT_EQ(owner->child(i)->parent(), owner);
  }
}

TEST_F(Parts, APartIsFoundWhereItIsDrawn) {
  QAccessibleInterface* button = owner->child(1);
  const QRect on_screen(lamps->mapToGlobal(QPoint(60, 0)), QSize(60, 20));
  EXPECT_EQ(button->rect(), on_screen);
  EXPECT_EQ(owner->childAt(on_screen.center().x(), on_screen.center().y()), button);
  // x = 130 lies in the progress bar's 120 to 170, and x = 185 below in the label's 170 to 200.
  const QPoint in_progress = lamps->mapToGlobal(QPoint(130, 10));
  EXPECT_EQ(owner->childAt(in_progress.x(), in_progress.y()), owner->child(2));
  const QPoint in_label = lamps->mapToGlobal(QPoint(185, 10));
  EXPECT_EQ(owner->childAt(in_label.x(), in_label.y()), owner->child(3));
}

TEST_F(Parts, WhatThePartsSayFollowsTheDrawing) {
  QAccessibleInterface* text = owner->child(0);
  // No update call is made: the interface fetched earlier must read the part anew each time it is
  // asked.
  lamps->parts[0].name = QStringLiteral("Verbunden");
  EXPECT_EQ(text->text(QAccessible::Name), "Verbunden");

  // Takes away the progress bar's part, then the button's. One part is left, followed by the two
  // child widgets, so the progress bar moves from index 2 to 1.
  lamps->parts.pop_back();
  lamps->parts.pop_back();
  EXPECT_EQ(owner->childCount(), 3) << "the text, the progress bar and the label are left";
  EXPECT_EQ(owner->child(1)->object(), lamps->progress) << "no longer a part: one of the other children";
}

TEST_F(Parts, ThePartsGoWithTheirWidget) {
  // The id is kept instead of the pointer, which would dangle once the widget is gone; looking up
  // an id that is no longer registered gives null.
  const QAccessible::Id text = QAccessible::uniqueId(owner->child(0));
  ASSERT_NE(QAccessible::accessibleInterface(text), nullptr);
  lamps.reset();
  EXPECT_EQ(QAccessible::accessibleInterface(text), nullptr);
}

} // namespace

namespace {

// Many drawn parts, answered one by one; building them all is counted.
class Canvas : public QWidget, public AccessibleParts {
public:
  Canvas() : AccessibleParts(QAccessible::Canvas) { resize(400, 300); }

  // Goes through accessible_part, so building the whole list raises one_built for each part as
  // well as all_built once.
  std::vector<AccessiblePart> accessible_parts() const override {
    ++all_built;
    std::vector<AccessiblePart> all;
    for (int i = 0; i < count; ++i)
      all.push_back(*accessible_part(i));
    return all;
  }
  int accessible_part_count() const override { return count; }
  std::optional<AccessiblePart> accessible_part(int index) const override {
    // An index past the end can be asked for after count has shrunk, and nullopt says that the
    // part is gone.
    if (index < 0 || index >= count)
      return std::nullopt;
    ++one_built;
    AccessiblePart part;
    // One pixel wide and wrapped at the widget's width of 400: part 405 lies at x = 5, the same
    // place as part 5.
    part.rect = QRect(index % 400, 0, 1, 1);
    part.role = QAccessible::Graphic;
    part.name = QStringLiteral("Shape%1").arg(index);
    return part;
  }
  // No part stands for a widget, so a child widget is listed after the parts.
  int accessible_part_of(const QWidget*) const override { return -1; }

  int count = 5000;
  // Mutable because the const readers do the counting.
  mutable int all_built = 0;
  mutable int one_built = 0;
};

// Parts of one role that never stand for a widget.
class UniformCanvas final : public Canvas {
public:
  // One role for the whole set lets a reader learn it without building a part.
  std::optional<QAccessible::Role> accessible_parts_role() const override { return QAccessible::Graphic; }
  bool accessible_parts_may_be_widgets() const override { return false; }
};

TEST(ManyParts, AnAssistiveToolReadsEachPartWithoutAllBeingBuilt) {
  zov::gui::testing::test_app();
  Canvas canvas;
  auto* label = new QLabel(QStringLiteral("x"), &canvas);
  canvas.show();
  QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(&canvas);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(owner->childCount(), canvas.count + 1);
  // Every seventh part is enough to show that access by index works, from 0 up to 4998.
  for (int i = 0; i < canvas.count; i += 7) {
    QAccessibleInterface* part = owner->child(i);
    ASSERT_NE(part, nullptr) << i;
    EXPECT_EQ(part->text(QAccessible::Name), QStringLiteral("Shape%1").arg(i));
    EXPECT_EQ(part->role(), QAccessible::Graphic);
    EXPECT_EQ(owner->indexOfChild(part), i);
  }
  QAccessibleInterface* other = owner->child(canvas.count);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->object(), label);
  EXPECT_EQ(owner->indexOfChild(other), canvas.count);
  // Checked before the count changes, so it covers the child, name, role and index queries made
  // above.
  EXPECT_EQ(canvas.all_built, 0);
  canvas.count = 3; // the drawing changed: the parts follow it
  EXPECT_EQ(owner->childCount(), 4);
  // Part 7 was read in the loop, so an interface once handed out for it must not be returned
  // again.
  EXPECT_EQ(owner->child(7), nullptr);
}

TEST(ManyParts, PartsOfOneRoleAndNoWidgetsAreBuiltOnceForEachReading) {
  zov::gui::testing::test_app();
  UniformCanvas canvas;
  canvas.show();
  QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(&canvas);
  ASSERT_NE(owner, nullptr);
  for (int i = 0; i < canvas.count; ++i) {
    QAccessibleInterface* part = owner->child(i);
    ASSERT_NE(part, nullptr) << i;
    EXPECT_EQ(part->role(), QAccessible::Graphic);
    EXPECT_EQ(part->text(QAccessible::Name), QStringLiteral("Shape%1").arg(i));
  }
  // 5000 reads of the role and 5000 of the name cost 5000 builds: fetching the child and its role
  // builds nothing.
  EXPECT_EQ(canvas.one_built, canvas.count) << "once each, for its name";
  // Fetched while part 4999 still exists, to see how an interface answers after its part has gone.
  // The common role must not be given then, although it is known without building the part.
  QAccessibleInterface* last = owner->child(canvas.count - 1);
  canvas.count = 10; // the drawing changed: a part that is gone has no role
  EXPECT_EQ(last->role(), QAccessible::NoRole);
  EXPECT_EQ(owner->child(20), nullptr);
  EXPECT_EQ(canvas.all_built, 0);
}

} // namespace
