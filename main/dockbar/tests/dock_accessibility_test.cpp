// The docking bar as assistive tools see it: named by its active tab, its row of tabs, and the
// sizing edge it draws as a grip while it is docked.

#include "main/dockbar/c_tab_bar.h"
#include "main/dockbar/tests/dock_test_support.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/main_frame.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace zov::gui;

namespace {

class NamedView : public View {};
const ClassRegistration<View, NamedView> g_named_view("c_accessible_test_view");

struct AccessibleDock : ::testing::Test {
  void SetUp() override {
    bar = new c_tab_bar;
    dock_test::dock(frame, *bar, dock_bar_ids::Left);
    ASSERT_TRUE(bar->add_view("Programm", "c_accessible_test_view"));
    ASSERT_TRUE(bar->add_view("Geräte", "c_accessible_test_view"));
    ASSERT_TRUE(dock_test::show_frame(frame));
  }
  QAccessibleInterface* interface_of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

  Application& app = zov::gui::testing::test_app(); // before the frame
  MainFrame frame;
  c_tab_bar* bar = nullptr;
};

TEST_F(AccessibleDock, TheBarIsNamedByItsActiveTabAndItsTabsByTheirLabels) {
  EXPECT_EQ(interface_of(bar)->text(QAccessible::Name), "Programm");
  QAccessibleInterface* tabs = interface_of(bar->tab_row());
  EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
  QStringList tab_names;
  for (int i = 0; i < tabs->childCount(); ++i)
    if (tabs->child(i)->role() == QAccessible::PageTab)
      tab_names << tabs->child(i)->text(QAccessible::Name);
  EXPECT_EQ(tab_names, QStringList({"Programm", QString::fromUtf8("Geräte")}));

  bar->tab_row()->setCurrentIndex(1); // the user picks the tab
  EXPECT_EQ(interface_of(bar)->text(QAccessible::Name), "Geräte");
}

TEST_F(AccessibleDock, TheSizingEdgeIsAGripWhileTheBarIsDocked) {
  bar->set_edge_name("Leistenbreite ändern");
  ASSERT_FALSE(bar->border_rect().is_empty());
  QAccessibleInterface* dock = interface_of(bar);
  ASSERT_GE(dock->childCount(), 2) << "the edge, then the bar's widgets";
  QAccessibleInterface* edge = dock->child(0);
  EXPECT_EQ(edge->role(), QAccessible::Grip);
  EXPECT_EQ(edge->text(QAccessible::Name), QString::fromUtf8("Leistenbreite ändern"));
  const QRect drawn = to_qrect(bar->border_rect());
  EXPECT_EQ(edge->rect(), QRect(bar->bar_window()->mapToGlobal(drawn.topLeft()), drawn.size()));
  EXPECT_GT(dock->indexOfChild(interface_of(bar->bar_window())), 0);

  bar->setFloating(true);
  ASSERT_TRUE(bar->border_rect().is_empty());
  for (int i = 0; i < dock->childCount(); ++i)
    EXPECT_NE(dock->child(i)->role(), QAccessible::Grip) << "a floating bar has no edge";
}

// Qt keeps a close and a float button in every dock widget, hidden behind the bar's own (empty)
// title. The program tree's bar is neither closable nor floatable: pressing them through the
// accessibility interface, or closing the bar, leaves it where it is.
TEST_F(AccessibleDock, TheBarCannotBeClosedOrFloatedByHiddenTitleButtons) {
  QList<QAbstractButton*> hidden;
  for (QAbstractButton* button : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (!button->isVisibleTo(bar))
      hidden << button;
  ASSERT_FALSE(hidden.isEmpty()) << "Qt's title buttons are there";
  for (QAbstractButton* button : hidden) {
    QAccessibleActionInterface* actions = interface_of(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().isEmpty()) << "nothing a person could click";
    actions->doAction(QAccessibleActionInterface::pressAction());
  }
  zov::gui::testing::process_pending();
  EXPECT_FALSE(bar->close());
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(bar->isFloating());
}

} // namespace
