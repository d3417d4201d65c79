// The sort tabs of the routing dialogs: two tabs over the list of device functions, which
// shows the plug-in's function names in the order of their positions or of their names, each
// entry with its position; placeholders never shown; the names loaded once and shared by every
// dialog until freed.

#include "plugin/dialogs/c_sort_tab.h"

#include "language/builtin_strings.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/tests/gui_test_app.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/text_device.h"

#include <QDialog>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::testing::process_pending;

// A routing dialog as the plug-in's dialogs use the sort tabs: it lists the functions of one
// kind and, on a click on a tab, lists them in the tab's order and chooses the same function
// again.
class routing_dialog final : public QDialog, public c_sort_tab {
public:
  // The tab bar and the list are attached before insert_tabs and fill_function_list, which work on
  // them. Adding both to the layout gives them the dialog as parent, so it deletes them.
  explicit routing_dialog(int kind) : m_kind(kind) {
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(tabs);
    rows->addWidget(functions);
    attach_tab_control(tabs);
    set_list_box(functions);
    insert_tabs();
    fill_function_list(kind);
    QObject::connect(tabs, &QTabBar::tabBarClicked, this, [this](int tab) {
      // Qt emits tabBarClicked before the bar changes its current tab. Without this line get_order
      // would still answer the order of the tab being left.
      tabs->setCurrentIndex(tab);
      // The choice is remembered by function position, since filling replaces the rows:
      // "Auslösung" is row 2 in numeric order but row 1 in alphabetic order.
      const QVariant chosen = functions->currentItem() ? functions->currentItem()->data(Qt::UserRole) : QVariant();
      fill_list_box(m_kind, get_order());
      for (int row = 0; row < functions->count(); ++row)
        if (functions->item(row)->data(Qt::UserRole) == chosen)
          functions->setCurrentRow(row);
    });
  }

  // The entries shown: text and function position.
  std::vector<std::pair<QString, int>> entries() const {
    std::vector<std::pair<QString, int>> result;
    for (int row = 0; row < functions->count(); ++row)
      result.emplace_back(functions->item(row)->text(), functions->item(row)->data(Qt::UserRole).toInt());
    return result;
  }

  void click_tab(int tab) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    process_pending();
  }

  QTabBar* tabs = new QTabBar;
  QListWidget* functions = new QListWidget;

private:
  int m_kind;
};

// The digital-input names in the relay's cache file (Windows-1252): placeholders at 1 and 4.
const std::vector<std::string> input_names = {"\xDC" "berstrom", " Reserve", "abschalten", "Ausl\xF6sung", " ", "Zeit"};

// Gives each test a device whose input names lie in a cache file, with no names loaded yet. The
// names, the host and the resources are shared by the whole process, so they are set up and taken
// down around every test.
class SortTab : public ::testing::Test {
protected:
  SortTab() {
    zov::gui::testing::test_app();
    c_plugin_resources::set(&zov::language::halvane_dll_strings(), &zov::language::halvane_dll_strings());
    // Names left loaded by an earlier test would otherwise be shown without reading the file
    // written below.
    c_function_names::free_function_names();
    host.client = &device;
    c_exe_interface_holder::attach(&host);
    fct_header header = device.header; // the digital-input texts
    zov::test::write_file(cache.path(fct_file_name(header)), make_fct_image(header, input_names));
  }
  ~SortTab() override {
    c_function_names::free_function_names();
    // The holder points to host, a member that is destroyed after this body; it must let go of it
    // first.
    c_exe_interface_holder::forget();
    c_plugin_resources::set(nullptr, nullptr);
  }

  // The resource scope is needed only while the constructor builds the tabs and the list; it ends
  // on return, before the test uses the dialog.
  std::unique_ptr<routing_dialog> open(int kind) {
    const c_res_scope scope;
    return std::make_unique<routing_dialog>(kind);
  }

  zov::ScriptedUiPort port;
  // Refers to port and so is declared after it; members are destroyed in reverse order, which
  // removes the installation first.
  zov::ScopedUiPort installed{port};
  test_cache cache;
  text_device device;
  fake_exe_interface host{2};
};

// A position is the index in input_names. The placeholders at 1 and 4 leave gaps instead of moving
// later names up, so "Zeit" keeps 5.
const std::vector<std::pair<QString, int>> numeric_entries = {
    {QString::fromUtf8("Überstrom"), 0}, {"abschalten", 2}, {QString::fromUtf8("Auslösung"), 3}, {"Zeit", 5}};
// The order ignores case and places "Ü" with "U": "abschalten" precedes "Auslösung", and
// "Überstrom" comes before "Zeit" rather than after it.
const std::vector<std::pair<QString, int>> alphabetic_entries = {
    {"abschalten", 2}, {QString::fromUtf8("Auslösung"), 3}, {QString::fromUtf8("Überstrom"), 0}, {"Zeit", 5}};

TEST_F(SortTab, TheNumericTabIsSelectedFirst) {
  const std::unique_ptr<routing_dialog> dialog = open(function_kind::input);
  ASSERT_EQ(dialog->tabs->count(), 2);
  EXPECT_EQ(dialog->tabs->tabText(0), "numerisch");
  EXPECT_EQ(dialog->tabs->tabText(1), "alphabetisch");
  EXPECT_EQ(dialog->get_order(), function_order::numeric);
  EXPECT_EQ(zov::gui::find_control(dialog.get(), c_sort_tab::tab_control_id), dialog->tabs);
  EXPECT_EQ(dialog->entries(), numeric_entries);

  dialog->tabs->setCurrentIndex(1);
  EXPECT_EQ(dialog->get_order(), function_order::alphabetic);
  // Without a tab bar the order falls back to numeric, whereas an attached bar without tabs gives
  // 0, which is no order at all.
  c_sort_tab without_tabs;
  EXPECT_EQ(without_tabs.get_order(), function_order::numeric);
  QTabBar empty;
  without_tabs.attach_tab_control(&empty);
  EXPECT_EQ(without_tabs.get_order(), 0) << "no tab selected";
}

TEST_F(SortTab, SwitchingTabsShowsTheSameEntriesInTheOtherOrderAndKeepsTheChoice) {
  const std::unique_ptr<routing_dialog> dialog = open(function_kind::input);
  dialog->show();
  process_pending();
  dialog->functions->setCurrentRow(2); // Auslösung, position 3
  dialog->click_tab(1);
  EXPECT_EQ(dialog->entries(), alphabetic_entries);
  EXPECT_EQ(dialog->functions->currentItem()->data(Qt::UserRole), 3);
  dialog->click_tab(0);
  EXPECT_EQ(dialog->entries(), numeric_entries);
  EXPECT_EQ(dialog->functions->currentItem()->data(Qt::UserRole), 3);
}

TEST_F(SortTab, NotAssignedEmptiesTheListAndLoadsNothing) {
  // Kind 0 stands for "not assigned". The empty name list and the untouched wait cursor show that
  // no loading was begun.
  const std::unique_ptr<routing_dialog> dialog = open(0);
  EXPECT_TRUE(dialog->entries().empty());
  EXPECT_TRUE(c_function_names::names(function_kind::input).empty());
  EXPECT_TRUE(host.wait_cursor_calls.empty());

  dialog->fill_function_list(function_kind::input);
  EXPECT_EQ(dialog->entries(), numeric_entries);
  dialog->fill_list_box(0, function_order::numeric);
  EXPECT_TRUE(dialog->entries().empty()) << "a later choice of 'not assigned' empties it";
  dialog->fill_list_box(function_kind::input, 0);
  EXPECT_TRUE(dialog->entries().empty()) << "no order shows nothing";
}

TEST_F(SortTab, DialogsShareTheLoadedNamesUntilTheyAreFreed) {
  const std::unique_ptr<routing_dialog> first = open(function_kind::input);
  // With the cache folder gone and the device no longer identifying itself, the second dialog can
  // get its entries only from the names already in memory.
  std::filesystem::remove_all(cache.folder());
  device.identifies = false;
  const std::unique_ptr<routing_dialog> second = open(function_kind::input);
  EXPECT_EQ(second->entries(), numeric_entries) << "no file or relay is asked again";
  EXPECT_EQ(c_sort_tab::get_function_name(function_kind::input, 3), "Ausl\xF6sung");

  // Freeing through one dialog frees the names for all, so the third has to load again and fails.
  // The first is unaffected because its list items hold their own texts.
  second->free_function_names();
  const std::unique_ptr<routing_dialog> third = open(function_kind::input);
  EXPECT_TRUE(third->entries().empty()) << "the relay cannot be identified now";
  EXPECT_EQ(c_sort_tab::get_function_name(function_kind::input, 3), "---");
  EXPECT_TRUE(port.boxes().empty()) << "and nothing is reported";
  EXPECT_EQ(first->entries(), numeric_entries) << "a dialog keeps what it shows";
}

} // namespace
} // namespace plugin_test
