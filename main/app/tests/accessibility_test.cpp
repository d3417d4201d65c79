// The main window as assistive tools read it: walked from the frame through Qt's accessibility
// interface, child by child, as a screen reader does. Every part a person works with has its
// role and a name from the language tables, in the language the user chose.

#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/fake_plugin.h"
#include "main/app/tests/halvane_test_support.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/ui_handles.h"

#include <QAccessible>
#include <QTreeWidget>

#include <functional>

namespace {

using halvane_test::HalvaneTest;
using zov::gui::testing::test_app;

struct node {
  QAccessible::Role role;
  QString name;
  QString value;
  std::vector<node> children;
};

// What a screen reader finds under interface: the visible nodes, each with its children.
node read(QAccessibleInterface* interface) {
  node n{interface->role(), interface->text(QAccessible::Name), interface->text(QAccessible::Value), {}};
  for (int i = 0; i < interface->childCount(); ++i)
    if (QAccessibleInterface* child = interface->child(i); child && !child->state().invisible)
      n.children.push_back(read(child));
  return n;
}

void visit(const node& n, const std::function<void(const node&)>& see) {
  see(n);
  for (const node& child : n.children)
    visit(child, see);
}

std::vector<const node*> find_all(const node& root, QAccessible::Role role) {
  std::vector<const node*> found;
  visit(root, [&](const node& n) {
    if (n.role == role)
      found.push_back(&n);
  });
  return found;
}

QStringList names_of(const std::vector<node>& nodes, QAccessible::Role role) {
  QStringList names;
  for (const node& n : nodes)
    if (n.role == role)
      names << n.name;
  return names;
}

struct language_case {
  const char* language;
  const char* program;
  QStringList panes;
  const char* first_tool;
  const char* last_tool;
  const char* resize;
  const char* overview;
};

class Accessibility : public HalvaneTest {
protected:

  // The main window with a filled program tree, a message and the connection overview open.
  node started_window(const char* language) {
    choose_language(language);
    EXPECT_TRUE(start());
    app->set_plugin_source(&plugin);
    QTreeWidget* tree = frame().program_tree()->tree_ctrl();
    plugin.fill_tree(0, zov::gui::handle(tree), zov::gui::handle(frame().program_tree()->root()));
    tree->doItemsLayout(); // the rows are laid out before the next paint
    frame().set_message_text("KUV-T 3.00");
    EXPECT_TRUE(test_app().commands().execute(halvane::cmd::Overview));
    zov::gui::testing::flush_deletes();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&frame());
    EXPECT_NE(window, nullptr);
    return window ? read(window) : node{};
  }

  void TearDown() override {
    if (app)
      app->set_plugin_source(nullptr);
    HalvaneTest::TearDown();
  }

  fake_plugin plugin;
};

TEST_F(Accessibility, TheMainWindowNamesItsPartsInTheChosenLanguage) {
  const language_case cases[] = {
      {"DEU", "Programm", {"KUV-T 3.00", "Fortschritt", "", "-"}, "Verbinden", "Position speichern",
       "Leistenbreite ändern", "Schaubild"},
      {"ENG", "Program", {"KUV-T 3.00", "Progress", "", "-"}, "Connect", "Save position",
       "Resize the bar", "Diagram"},
  };
  for (const language_case& c : cases) {
    SCOPED_TRACE(c.language);
    const node window = started_window(c.language);
    EXPECT_EQ(window.role, QAccessible::Window);
    EXPECT_EQ(window.name, "Halvane Soft");

    const std::vector<const node*> bars = find_all(window, QAccessible::StatusBar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(names_of(bars[0]->children, QAccessible::StaticText) + names_of(bars[0]->children, QAccessible::ProgressBar),
              (QStringList{c.panes[0], c.panes[2], c.panes[3], c.panes[1]}));
    ASSERT_GE(bars[0]->children.size(), 4u);
    EXPECT_EQ(bars[0]->children[1].role, QAccessible::ProgressBar) << "the panes in their order";

    const std::vector<const node*> trees = find_all(window, QAccessible::Tree);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]->name, QString::fromUtf8(c.program));
    EXPECT_EQ(names_of(trees[0]->children, QAccessible::TreeItem), QStringList{"KUV-T"});

    const std::vector<const node*> tabs = find_all(window, QAccessible::PageTab);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0]->name, QString::fromUtf8(c.program));
    const std::vector<const node*> grips = find_all(window, QAccessible::Grip);
    ASSERT_EQ(grips.size(), 1u) << "the docking bar's sizing edge";
    EXPECT_EQ(grips[0]->name, QString::fromUtf8(c.resize));

    const std::vector<const node*> tool_bars = find_all(window, QAccessible::ToolBar);
    ASSERT_EQ(tool_bars.size(), 1u);
    const QStringList tools = names_of(tool_bars[0]->children, QAccessible::Button);
    ASSERT_FALSE(tools.isEmpty());
    EXPECT_EQ(tools.front(), QString::fromUtf8(c.first_tool));
    EXPECT_EQ(tools.back(), QString::fromUtf8(c.last_tool));
    EXPECT_FALSE(tools.contains(QString())) << tools.join(", ").toStdString();

    // The overview's window and its picture (a graphic once the language library has one).
    const QString overview = QString::fromUtf8(c.overview);
    const node* document = nullptr;
    for (const node* n : find_all(window, QAccessible::Window))
      document = n->name == overview ? n : document;
    ASSERT_NE(document, nullptr);
    int pictures = 0;
    visit(*document, [&](const node& n) {
      pictures += (n.role == QAccessible::Graphic || n.role == QAccessible::StaticText) && n.name == overview;
    });
    EXPECT_EQ(pictures, 1);
    stop();
  }
}

// Whatever a person can see or work with carries a name (a status pane that shows nothing, as
// the parameter-set pane before a set is loaded, is named by the nothing it shows).
TEST_F(Accessibility, NothingAPersonWorksWithIsNameless) {
  const node window = started_window("DEU");
  const QAccessible::Role named[] = {QAccessible::Button,     QAccessible::PageTab,    QAccessible::StaticText,
                                     QAccessible::ProgressBar, QAccessible::Tree,      QAccessible::TreeItem,
                                     QAccessible::Grip,        QAccessible::Graphic,   QAccessible::MenuItem,
                                     QAccessible::StatusBar,   QAccessible::ToolBar,   QAccessible::PageTabList};
  int checked = 0;
  visit(window, [&](const node& n) {
    if (std::find(std::begin(named), std::end(named), n.role) == std::end(named))
      return;
    if (n.role == QAccessible::StaticText && n.value.trimmed().isEmpty() && n.name.isEmpty())
      return; // blank on screen
    ++checked;
    EXPECT_FALSE(n.name.trimmed().isEmpty()) << "a nameless node of role " << int(n.role);
  });
  EXPECT_GT(checked, 30) << "the walk reached the bars, the tree and the tool buttons";
}

} // namespace
