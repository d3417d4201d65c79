// The program-tree sink over the host's QTreeWidget, reached as the plug-in reaches it: through
// the factory that the installation makes the core's. Items are appended in order below the
// given parent with their text, the icon of their image index and their item code.

#include "interfaces/c_dll_interface.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/ui_handles.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/views/c_tree_images.h"
#include "plugin/views/c_tree_widget_sink.h"
#include "plugin/views/tests/icon_pixels.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>
#include <optional>

namespace plugin_test {
namespace {

using zov::gui::testing::test_app;

// The sink deals in opaque item handles, and static_cast checks nothing, so this holds only for
// handles that a sink over a QTreeWidget has given out.
QTreeWidgetItem* as_item(c_tree_sink::item item) { return static_cast<QTreeWidgetItem*>(item); }

// Members are built in the order they are declared and destroyed in reverse. So the application
// exists before the tree, and the sink goes before the tree it fills and before the installation
// whose factory made it.
class TreeWidgetSink : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests use sink without
    // checking it again.
    sink = make_sink(host_root);
    ASSERT_NE(sink, nullptr);
  }

  // Looks the factory up at each call instead of keeping it. With none installed the result is
  // null, which the ASSERT in SetUp reports instead of a crash.
  std::unique_ptr<c_tree_sink> make_sink(QTreeWidgetItem* parent) {
    c_tree_sink_factory* factory = tree_sink_factory();
    return factory ? factory->make(zov::gui::handle(&tree), zov::gui::handle(parent)) : nullptr;
  }

  static int code_of(const QTreeWidgetItem* item) {
    const QVariant code = item->data(0, c_tree_item_code_role);
    // toInt() also gives 0 for a missing value, and 0 is a code that the tests insert. The type
    // check tells a stored 0 from no code at all.
    EXPECT_EQ(code.typeId(), QMetaType::Int);
    return code.toInt();
  }

  zov::gui::Application& app = test_app(); // before the first widget
  c_tree_sink_installation installation;
  QTreeWidget tree;
  QTreeWidgetItem* host_root = new QTreeWidgetItem(&tree, QStringList{"Programm"}); // the tree owns it
  // The test's own image list, the source of the expected icons. They are compared by pixels,
  // which does not depend on the factory's list sharing icon objects with this one.
  const c_tree_images images;
  std::unique_ptr<c_tree_sink> sink; // below the host's root
};

TEST_F(TreeWidgetSink, InsertAppendsItemsBelowTheGivenParentWithTextIconAndCode) {
  // A null parent stands for the item the sink was made with, here host_root.
  QTreeWidgetItem* root = as_item(sink->insert(nullptr, "KUV1 -T", 3, 0));
  QTreeWidgetItem* values = as_item(sink->insert(root, "Messwerte", 14, 5));
  QTreeWidgetItem* folder = as_item(sink->insert(root, "I/O Status", 0, 0));
  QTreeWidgetItem* inputs = as_item(sink->insert(folder, "Digitale Eing\xC3\xA4nge", 31, 4));
  QTreeWidgetItem* recorder = as_item(sink->insert(root, "St\xC3\xB6rschreiber", 7, 3));
  // Goes below folder after recorder went below root, so the order checks show that appending
  // counts per parent. The literal is split because a hex escape takes every hex digit that
  // follows: the b and e of "berstrom" would become part of \x9C.
  QTreeWidgetItem* set_item = as_item(sink->insert(folder, "\xC3\x9C" "berstrom I>", 25, 4106));

  ASSERT_EQ(host_root->childCount(), 1);
  EXPECT_EQ(host_root->child(0), root);
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(0), values);
  EXPECT_EQ(root->child(1), folder);
  EXPECT_EQ(root->child(2), recorder);
  ASSERT_EQ(folder->childCount(), 2);
  EXPECT_EQ(folder->child(0), inputs);
  EXPECT_EQ(folder->child(1), set_item);

  struct expected {
    QTreeWidgetItem* item;
    QString text;
    int image;
    int code;
  };
  // The texts went in as UTF-8 bytes and are compared here as QString, so a wrong decoding of the
  // umlauts shows up.
  for (const expected& e : {expected{root, "KUV1 -T", 3, 0}, expected{values, "Messwerte", 14, 5},
                            expected{folder, "I/O Status", 0, 0}, expected{inputs, QStringLiteral("Digitale Eingänge"), 31, 4},
                            expected{recorder, QStringLiteral("Störschreiber"), 7, 3},
                            expected{set_item, QStringLiteral("Überstrom I>"), 25, 4106}}) {
    SCOPED_TRACE(e.text.toStdString());
    EXPECT_EQ(e.item->text(0), e.text);
    EXPECT_EQ(code_of(e.item), e.code);
    const QImage wanted = icon_pixels(images.icon(e.image));
    EXPECT_EQ(icon_pixels(e.item->icon(0)), wanted);
    // QIcon lets the style derive a pixmap for a mode that has none of its own, so this equality
    // needs an icon that brings its own Selected picture.
    EXPECT_EQ(icon_pixels(e.item->icon(0), QIcon::Selected), wanted); // not the style's tint
  }
  EXPECT_EQ(tree.topLevelItemCount(), 1); // nothing beside the host's root
}

TEST_F(TreeWidgetSink, ExpandOpensTheItemAndNullOpensTheGivenParent) {
  c_tree_sink::item root = sink->insert(nullptr, "KUV1 -T", 3, 0);
  c_tree_sink::item parameters = sink->insert(root, "Parameter", 0, 0);
  sink->insert(parameters, "Feldparameter", 46, 4101);

  sink->expand(parameters);
  EXPECT_TRUE(as_item(parameters)->isExpanded());
  // Opening an item must not open its ancestors: both levels above it stay closed.
  EXPECT_FALSE(as_item(root)->isExpanded());
  EXPECT_FALSE(host_root->isExpanded());

  sink->expand(nullptr);
  EXPECT_TRUE(host_root->isExpanded());
  // Nor does opening the host's item run down to its children.
  EXPECT_FALSE(as_item(root)->isExpanded());
}

TEST_F(TreeWidgetSink, WithoutAParentItemTheItemsGoToTheTopLevel) {
  const std::unique_ptr<c_tree_sink> top_level = make_sink(nullptr);
  ASSERT_NE(top_level, nullptr);
  QTreeWidgetItem* first = as_item(top_level->insert(nullptr, "KUV1 -T", 3, 0));
  QTreeWidgetItem* second = as_item(top_level->insert(nullptr, "Parameter", 28, 0));
  QTreeWidgetItem* child = as_item(top_level->insert(first, "Feldparameter", 46, 4101));
  // Three, not two: the fixture's host_root is already top-level item 0, so the new items take
  // places 1 and 2.
  ASSERT_EQ(tree.topLevelItemCount(), 3);
  EXPECT_EQ(tree.topLevelItem(0), host_root);
  EXPECT_EQ(tree.topLevelItem(1), first);
  EXPECT_EQ(tree.topLevelItem(2), second);
  EXPECT_EQ(child->parent(), first);

  top_level->expand(nullptr); // no parent item to open
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    EXPECT_FALSE(tree.topLevelItem(i)->isExpanded());
}

TEST_F(TreeWidgetSink, AnImageIndexOutsideTheListGivesAnItemWithoutIcon) {
  // The valid indexes run from 0 to Count - 1. The first two values lie just outside either end,
  // the third far beyond it. A bad index costs only the icon, as the item still gets its code and
  // its place.
  for (int image : {-1, c_tree_images::Count, 4096}) {
    QTreeWidgetItem* item = as_item(sink->insert(nullptr, "Test", image, 4219));
    EXPECT_TRUE(item->icon(0).isNull()) << "image " << image;
    EXPECT_EQ(code_of(item), 4219);
  }
  EXPECT_EQ(host_root->childCount(), 3);
}

TEST_F(TreeWidgetSink, UseImagesGivesTheTreeTheListsIconSize) {
  // Starts from a size other than the list's, so that 16 x 16 can only come from use_images.
  tree.setIconSize(QSize(32, 32));
  sink->use_images();
  EXPECT_EQ(tree.iconSize(), QSize(16, 16));
}

TEST_F(TreeWidgetSink, EveryFillOfTheFactoryUsesItsOneImageList) {
  c_tree_sink::item first = sink->insert(nullptr, "KUV1 -T", 3, 0);
  // This sink is a temporary and is gone at the end of the statement. Its item stays valid because
  // the tree owns it.
  c_tree_sink::item second = make_sink(host_root)->insert(nullptr, "KUV1 -T", 3, 0);
  // Copies of one QIcon share their cache key, while icons built separately get different keys
  // even from equal pictures. Equal keys therefore show one shared list, which comparing pixels
  // could not.
  EXPECT_EQ(as_item(first)->icon(0).cacheKey(), as_item(second)->icon(0).cacheKey());
  EXPECT_EQ(icon_pixels(as_item(first)->icon(0)), icon_pixels(images.icon(3)));
}

TEST_F(TreeWidgetSink, NoSinkWithoutATreeOrForAParentOfAnotherTree) {
  c_tree_sink_factory* factory = tree_sink_factory();
  ASSERT_NE(factory, nullptr);
  QTreeWidget other;
  auto* foreign = new QTreeWidgetItem(&other);
  // Belongs to no tree, so nothing else frees it and the test deletes it at the end; foreign is
  // freed by other.
  auto* loose = new QTreeWidgetItem;
  EXPECT_EQ(factory->make(nullptr, nullptr), nullptr);
  EXPECT_EQ(factory->make(nullptr, zov::gui::handle(host_root)), nullptr);
  EXPECT_EQ(factory->make(zov::gui::handle(&tree), zov::gui::handle(foreign)), nullptr);
  EXPECT_EQ(factory->make(zov::gui::handle(&tree), zov::gui::handle(loose)), nullptr);
  delete loose;
}

// Does without the fixture, whose own installation would already be in place. The previous factory
// may be null, so it is only compared and never used.
TEST(TreeSinkInstallation, InstallsItsFactoryForItsLifetimeAndPutsBackThePreviousOne) {
  c_tree_sink_factory* const before = tree_sink_factory();
  // Held in an optional so that reset() can end its life in the middle of the test, before the
  // last check.
  std::optional<c_tree_sink_installation> outer(std::in_place);
  c_tree_sink_factory* const outer_factory = tree_sink_factory();
  EXPECT_NE(outer_factory, nullptr);
  EXPECT_NE(outer_factory, before);
  {
    const c_tree_sink_installation inner;
    EXPECT_NE(tree_sink_factory(), outer_factory);
  }
  // Installations nest like a stack: the end of the inner one brings back the outer factory, not
  // the one from before both.
  EXPECT_EQ(tree_sink_factory(), outer_factory);
  outer.reset();
  EXPECT_EQ(tree_sink_factory(), before);
}

} // namespace
} // namespace plugin_test
