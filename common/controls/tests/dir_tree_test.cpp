// The drive and folder tree on temporary folders: its two roots, what an expanded folder
// lists, selecting a path and the path of a chosen item. The file-system model reads folders
// on a worker thread, so a test waits until the folder it looks at has been read.

#include "common/controls/c_dir_tree.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QFile>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using zov::controls::FolderRootsModel;
using zov::gui::testing::process_pending;
using zov::gui::testing::run_until;

// The model behind the tree's view.
FolderRootsModel& roots_of(const c_dir_tree& tree) {
  // The tree must stand on a sorting and filtering proxy directly over the FolderRootsModel; both
  // casts rely on that.
  auto* listed = qobject_cast<QSortFilterProxyModel*>(tree.model());
  return *qobject_cast<FolderRootsModel*>(listed->sourceModel());
}

// Runs action, then waits until the tree's file models have read folder (a path without a
// separator at its end) and shows what they read.
bool read_after(c_dir_tree& tree, const QString& folder, const std::function<void()>& action) {
  FolderRootsModel& roots = roots_of(tree);
  bool read = false;
  std::vector<QMetaObject::Connection> connections;
  // Each root has its own file model and any of them may be the one that reads the folder, so all
  // are listened to. The connections are made before action runs, so that no report of a finished
  // read is missed.
  for (int root = 0; root < roots.root_count(); ++root)
    connections.push_back(QObject::connect(roots.files(root), &QFileSystemModel::directoryLoaded,
                                           [&](const QString& path) { read = read || path == folder; }));
  action();
  const bool done = run_until([&] { return read; });
  // The slots hold a reference to the local read, so they must be gone before the function
  // returns.
  for (const auto& connection : connections)
    QObject::disconnect(connection);
  // Lets the models and the view above take in the rows that were read before the caller looks at
  // them.
  process_pending();
  return done;
}

// Goes through the tree's own model, so the texts come filtered and in the order the user sees.
QStringList child_texts(const c_dir_tree& tree, const QModelIndex& item) {
  QStringList texts;
  for (int row = 0; row < tree.model()->rowCount(item); ++row)
    texts << tree.model()->index(row, 0, item).data().toString();
  return texts;
}

// Gives an invalid index when no child shows that name, for instance because the filter hides it.
QModelIndex child_named(const c_dir_tree& tree, const QModelIndex& item, const QString& name) {
  for (int row = 0; row < tree.model()->rowCount(item); ++row)
    if (tree.model()->index(row, 0, item).data().toString() == name)
      return tree.model()->index(row, 0, item);
  return {};
}

// A folder for home and one for work, HOME pointing to the first while a test runs.
class DirTreeTest : public ::testing::Test {
protected:
  // HOME is redirected here because the tests build their trees in the test body, after SetUp. The
  // old value is kept for TearDown, as the environment outlives the single test.
  void SetUp() override {
    zov::gui::testing::test_app();
    ASSERT_TRUE(home.isValid() && work.isValid());
    saved_home = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
  }

  void TearDown() override { qputenv("HOME", saved_home); }

  // A failed assertion in a helper ends the helper only; the test is marked as failed but runs on.
  static void make_folder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString(); }

  static void make_file(const QString& path, bool executable) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("#!/bin/sh\n");
    file.close();
    // The owner's execute bit is the one difference between a program and a plain file here; the
    // content is the same for both.
    const auto readable = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(file.setPermissions(executable ? readable | QFile::ExeOwner : readable));
  }

  // In home: two subfolders, two programs and two files that are no programs (one of them
  // named as a Windows program).
  void fill_home() {
    // The leading letters a to f give the expected order, and the entries are made in a different
    // one, so a listing in order of creation would be noticed.
    make_folder(home.filePath("b_ünter"));
    make_folder(home.filePath("a ordner"));
    make_file(home.filePath("f ütool"), true);
    make_file(home.filePath("d notes.txt"), false);
    make_file(home.filePath("c prog"), true);
    make_file(home.filePath("e setup.exe"), false);
  }

  QTemporaryDir home;
  QTemporaryDir work;
  QByteArray saved_home;
};

TEST_F(DirTreeTest, TheTopLevelHoldsTheFileSystemRootAndTheHome) {
  c_dir_tree tree;
  ASSERT_EQ(tree.model()->rowCount(), 2);
  EXPECT_EQ(tree.file_system_item(), tree.model()->index(0, 0));
  EXPECT_EQ(tree.home_item(), tree.model()->index(1, 0));
  EXPECT_EQ(tree.get_path(tree.file_system_item()), "/");
  // A folder's path ends with a separator, a file's does not; the tests below tell the two apart
  // by this.
  EXPECT_EQ(tree.get_path(tree.home_item()), home.path() + "/");
  EXPECT_EQ(tree.home_item().data().toString(), QFileInfo(home.path()).fileName());
  for (const QModelIndex& root : {tree.file_system_item(), tree.home_item()}) {
    // Both roots report children before anything has been read, so they can be expanded.
    EXPECT_TRUE(tree.model()->hasChildren(root));
    EXPECT_FALSE(root.data(Qt::DecorationRole).value<QIcon>().isNull());
  }

  tree.set_root_captions("Dateisystem", "Persönlicher Ordner");
  EXPECT_EQ(tree.file_system_item().data().toString(), "Dateisystem");
  EXPECT_EQ(tree.home_item().data().toString(), "Persönlicher Ordner");
  // Captions change only the shown text; the paths stay as they were.
  EXPECT_EQ(tree.get_path(tree.file_system_item()), "/");
  EXPECT_EQ(tree.get_path(tree.home_item()), home.path() + "/");
}

TEST_F(DirTreeTest, AnExpandedFolderListsItsSubfoldersThenTheFilesTheFilterLetsThrough) {
  fill_home();
  c_dir_tree tree;
  ASSERT_EQ(tree.file_filter(), c_dir_tree::FileFilter::Programs);
  ASSERT_TRUE(read_after(tree, home.path(), [&] { tree.expand(tree.home_item()); }));

  // Programs comes first and last, to show that files hidden by another filter return. "e
  // setup.exe" has no execute bit and is listed only under AllFiles, whatever its name says.
  const struct {
    c_dir_tree::FileFilter filter;
    QStringList listed;
  } cases[] = {
      {c_dir_tree::FileFilter::Programs, {"a ordner", "b_ünter", "c prog", "f ütool"}},
      {c_dir_tree::FileFilter::FoldersOnly, {"a ordner", "b_ünter"}},
      {c_dir_tree::FileFilter::AllFiles, {"a ordner", "b_ünter", "c prog", "d notes.txt", "e setup.exe", "f ütool"}},
      {c_dir_tree::FileFilter::Programs, {"a ordner", "b_ünter", "c prog", "f ütool"}},
  };
  for (const auto& c : cases) {
    // There is no waiting in this loop: the folder has been read, and a new filter has to work on
    // those entries at once.
    tree.set_file_filter(c.filter);
    EXPECT_EQ(child_texts(tree, tree.home_item()), c.listed) << int(c.filter);
  }

  const QModelIndex folder = child_named(tree, tree.home_item(), "a ordner");
  const QModelIndex program = child_named(tree, tree.home_item(), "f ütool");
  // The folder is empty and has not been opened, yet it reports children; a program never does.
  EXPECT_TRUE(tree.model()->hasChildren(folder));
  EXPECT_FALSE(tree.model()->hasChildren(program));
  EXPECT_FALSE(program.data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(DirTreeTest, APathBelowACaptionedRootIsBuiltFromFileNames) {
  fill_home();
  c_dir_tree tree;
  tree.set_root_captions("Dateisystem", "Persönlicher Ordner");
  ASSERT_TRUE(read_after(tree, home.path(), [&] { tree.expand(tree.home_item()); }));

  // The root shows "Persönlicher Ordner", which must not turn up in the path of anything below it.
  EXPECT_EQ(tree.get_path(child_named(tree, tree.home_item(), "b_ünter")), home.filePath("b_ünter") + "/");
  EXPECT_EQ(tree.get_path(child_named(tree, tree.home_item(), "c prog")), home.filePath("c prog"));
}

TEST_F(DirTreeTest, SelectingAPathOpensTheTreeAlongItAndSelectsItsItem) {
  const QString folder = work.filePath("x Ördner");
  const QString program = folder + "/y Prog";
  make_folder(folder);
  make_file(program, true);
  c_dir_tree tree;

  // No read is awaited here: the item must be current as soon as select_path returns.
  ASSERT_TRUE(tree.select_path(program));
  const QModelIndex item = tree.currentIndex();
  EXPECT_EQ(item.data().toString(), "y Prog");
  EXPECT_EQ(tree.get_path(item), program);
  EXPECT_TRUE(tree.selectionModel()->isSelected(item));
  EXPECT_EQ(tree.get_path(item.parent()), folder + "/");
  // Climbs from the item to its root. Each ancestor must be expanded, and the last one reached
  // must be the file-system root, since work is not below home.
  QModelIndex top = item;
  for (; top.parent().isValid(); top = top.parent())
    EXPECT_TRUE(tree.isExpanded(top.parent())) << tree.get_path(top.parent()).toStdString();
  EXPECT_EQ(top, tree.file_system_item()) << "opened from the file-system root";

  // All four spell the same folder, with and without the final separator, with doubled ones, with
  // "." and with "..". The last steps back out of a file, which works only if the path is tidied
  // as text first.
  for (const QString& same : {folder, folder + "/", "/" + folder + "//./", folder + "/y Prog/.."}) {
    ASSERT_TRUE(tree.select_path(same)) << same.toStdString();
    EXPECT_EQ(tree.get_path(tree.currentIndex()), folder + "/") << same.toStdString();
  }
}

TEST_F(DirTreeTest, SelectPathAnswersFalseForWhatTheTreeDoesNotList) {
  const QString folder = work.filePath("x Ördner");
  make_folder(folder);
  make_file(folder + "/notes.txt", false);
  make_file(folder + "/y Prog", true);
  c_dir_tree tree;
  ASSERT_TRUE(tree.select_path(work.path()));
  // Each refused path below must leave this item current.
  const QModelIndex chosen = tree.currentIndex();

  // Some of these fail at the last step and some at the first: "tmp/x" does not start at the root,
  // and a name of 5000 characters is longer than file systems allow.
  const QString refused[] = {
      folder + "/missing",
      folder + "/notes.txt",    // no program
      folder + "/y Prog/inner", // a file is no folder
      "tmp/x",
      "",
      "/" + QString(5000, 'a'),
  };
  for (const QString& path : refused) {
    EXPECT_FALSE(tree.select_path(path)) << path.left(80).toStdString();
    EXPECT_EQ(tree.currentIndex(), chosen) << path.left(80).toStdString();
  }
  // The path is opened step by step, so a refusal at the end does not close the folders found
  // before it.
  EXPECT_TRUE(tree.isExpanded(child_named(tree, chosen, "x Ördner"))) << "the steps found stay open";

  tree.set_file_filter(c_dir_tree::FileFilter::AllFiles);
  // The same file was refused above because of the filter alone.
  EXPECT_TRUE(tree.select_path(folder + "/notes.txt"));
}

TEST_F(DirTreeTest, AnItemChosenWithTheMouseGivesItsPath) {
  make_folder(work.filePath("Ärger Ordner"));
  make_file(work.filePath("Start Prog"), true);
  c_dir_tree tree;
  tree.resize(400, 600);
  ASSERT_TRUE(zov::gui::testing::show_exposed(tree));
  // The clicks below need the children to be listed. The inner assertion leaves only the lambda,
  // while the outer one ends the test if the folder is not read.
  ASSERT_TRUE(read_after(tree, work.path(), [&] { ASSERT_TRUE(tree.select_path(work.path())); }));

  const QModelIndex folder = tree.currentIndex();

  const struct {
    QString name;
    QString path;
  } cases[] = {{"Start Prog", work.filePath("Start Prog")}, {"Ärger Ordner", work.filePath("Ärger Ordner") + "/"}};
  for (const auto& c : cases) {
    const QModelIndex item = child_named(tree, folder, c.name);
    ASSERT_TRUE(item.isValid()) << c.name.toStdString();
    // A click needs a spot inside the viewport, so the item is scrolled into view before its
    // rectangle is taken.
    tree.scrollTo(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(item).center());
    EXPECT_EQ(tree.currentIndex(), item) << c.name.toStdString();
    EXPECT_EQ(tree.get_path(tree.currentIndex()), c.path);
  }
}

TEST_F(DirTreeTest, AnOpenFolderFollowsFilesMadeAndRemovedWhileItIsShown) {
  fill_home();
  c_dir_tree tree;
  ASSERT_TRUE(zov::gui::testing::show_exposed(tree));
  ASSERT_TRUE(read_after(tree, home.path(), [&] { tree.expand(tree.home_item()); }));
  // The chosen item stands last, so the changes above it push it from row 3 to row 4; the tree
  // must follow the item and not the row number.
  tree.setCurrentIndex(child_named(tree, tree.home_item(), "f ütool"));

  ASSERT_TRUE(QFile::remove(home.filePath("c prog")));
  make_file(home.filePath("d2 neu"), true);
  make_file(home.filePath("a0 neu"), true);
  // "a0 neu" comes after both folders, although by name alone it would stand between them.
  const QStringList now{"a ordner", "b_ünter", "a0 neu", "d2 neu", "f ütool"};
  // Changes on disk are reported through the event loop, and a new file gets its execute bit only
  // after it has been written, so the test polls for the final list.
  EXPECT_TRUE(run_until([&] { return child_texts(tree, tree.home_item()) == now; }))
      << child_texts(tree, tree.home_item()).join('|').toStdString();
  EXPECT_EQ(tree.get_path(tree.currentIndex()), home.filePath("f ütool")) << "the chosen item stays chosen";
}

// The home model watches the folder above home, so it sees home go.
TEST_F(DirTreeTest, ARootFolderRemovedWhileShownLeavesAnEmptyRoot) {
  fill_home();
  c_dir_tree tree;
  ASSERT_TRUE(zov::gui::testing::show_exposed(tree));
  QFileSystemModel& home_files = *roots_of(tree).files(1);
  const QString above = QFileInfo(home.path()).absolutePath();
  // Reading the folder above home is what makes the home model watch it; without this step the
  // removal of home itself might go unnoticed.
  ASSERT_TRUE(read_after(tree, above, [&] { home_files.fetchMore(home_files.index(above)); }));
  ASSERT_TRUE(read_after(tree, home.path(), [&] { tree.expand(tree.home_item()); }));
  tree.setCurrentIndex(child_named(tree, tree.home_item(), "a ordner"));

  ASSERT_TRUE(home.remove());
  // The root item itself stays in the tree; an empty path is the sign that its folder is gone.
  EXPECT_TRUE(run_until([&] { return tree.get_path(tree.home_item()).isEmpty(); }));
  EXPECT_EQ(tree.model()->rowCount(tree.home_item()), 0);
  // The chosen folder was below home, so its item went with the rest and nothing is current.
  EXPECT_FALSE(tree.currentIndex().isValid());
  EXPECT_EQ(tree.get_path(tree.file_system_item()), "/");
}

TEST(DirTreeOrder, FoldersComeBeforeFilesAndNamesCompareWithoutRegardToCase) {
  using zov::controls::listed_before;
  // By character codes "Program" would come before "data", as capitals have the lower codes. Names
  // that differ only in case still need a fixed order, and an entry must not come before itself,
  // or sorting with this comparison would be undefined.
  const struct {
    zov::controls::listed_name a, b;
    bool before;
  } cases[] = {
      {{true, "data"}, {true, "Program"}, true},
      {{true, "Program"}, {true, "data"}, false},
      {{true, "alpha"}, {true, "Beta"}, true},
      {{true, "Ärger"}, {true, "ärgerlich"}, true},
      {{true, "zeta"}, {false, "alpha"}, true}, // a folder before any file
      {{false, "alpha"}, {true, "zeta"}, false},
      {{false, "Notes"}, {false, "notes 2"}, true},
      {{true, "Data"}, {true, "data"}, true}, // same but for case: by their characters
      {{true, "data"}, {true, "Data"}, false},
      {{true, "same"}, {true, "same"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listed_before(c.a, c.b), c.before)
        << c.a.name.toStdString() << (c.a.folder ? "/" : "") << " : " << c.b.name.toStdString();
}

TEST_F(DirTreeTest, AFolderListsItsSubfoldersAndFilesEachSortedWithoutRegardToCase) {
  for (const char* folder : {"Program", "data", "Zulu", "alpha"})
    make_folder(home.filePath(folder));
  for (const char* file : {"readme", "Backup.kuv", "anlage.kuv"})
    make_file(home.filePath(file), false);
  c_dir_tree tree;
  tree.set_file_filter(c_dir_tree::FileFilter::AllFiles);
  ASSERT_TRUE(read_after(tree, home.path(), [&] { tree.expand(tree.home_item()); }));
  // Two runs, folders and then files, each in its own order: "anlage.kuv" follows "Zulu" because
  // it is a file.
  EXPECT_EQ(child_texts(tree, tree.home_item()),
            QStringList({"alpha", "data", "Program", "Zulu", "anlage.kuv", "Backup.kuv", "readme"}));

  make_folder(home.filePath("Mitte"));
  // "Mitte" belongs between "data" and "Program", at position 2. value() gives an empty text when
  // the list is still shorter, so the wait can begin before the folder appears.
  EXPECT_TRUE(run_until([&] { return child_texts(tree, tree.home_item()).value(2) == "Mitte"; }))
      << "a folder made while shown takes its place: " << child_texts(tree, tree.home_item()).join('|').toStdString();
}

TEST_F(DirTreeTest, TheFileSystemRootShowsAText) {
  c_dir_tree tree;
  // Home shows the last name in its path, but "/" has no such part, so the root has to show the
  // separator itself.
  EXPECT_EQ(tree.file_system_item().data().toString(), "/");
  tree.set_root_captions("", "Home");
  EXPECT_EQ(tree.file_system_item().data().toString(), "/");
}

TEST_F(DirTreeTest, SelectPathTakesWhatTheFileSystemHoldsUnderItsExactNames) {
  make_folder(work.filePath("Data/Sub"));
  c_dir_tree tree;
  tree.set_file_filter(c_dir_tree::FileFilter::FoldersOnly);
  const QString data = work.filePath("Data");
  // The cases build on each other: a refused path is compared with the selection that the case
  // before it left behind.
  const struct {
    QString path;
    QString selected; // empty: refused, the selection unchanged
  } cases[] = {
      {data + "/Sub", data + "/Sub/"},
      {data + "/", data + "/"},      // a folder's path with its separator
      {"/", "/"},                    // the file-system root
      {data + "/Sub/../", data + "/"},
      {work.filePath("data/sub"), ""}, // names differ by case on this file system
      {data + "/Missing", ""},
      {"Data/Sub", ""},              // relative
  };
  for (const auto& c : cases) {
    const QString before = tree.get_path(tree.currentIndex());
    EXPECT_EQ(tree.select_path(c.path), !c.selected.isEmpty()) << c.path.toStdString();
    EXPECT_EQ(tree.get_path(tree.currentIndex()), c.selected.isEmpty() ? before : c.selected) << c.path.toStdString();
  }
}

TEST_F(DirTreeTest, ASelectedPathStaysInViewWhileItsFoldersAreRead) {
  // Padding to two digits, f00 to f59, makes the order by name the same as the order by number, so
  // f45 is at row 45. Sixty rows are far more than a view 200 pixels high can show.
  for (int i = 0; i < 60; ++i)
    make_folder(work.filePath(QString("f%1").arg(i, 2, 10, QChar('0'))));
  const QString chosen = work.filePath("f45");
  c_dir_tree tree;
  tree.resize(300, 200);
  ASSERT_TRUE(zov::gui::testing::show_exposed(tree));
  ASSERT_TRUE(read_after(tree, work.path(), [&] { ASSERT_TRUE(tree.select_path(chosen)); }));
  ASSERT_EQ(tree.get_path(tree.currentIndex()), chosen + "/");
  ASSERT_EQ(tree.model()->rowCount(tree.currentIndex().parent()), 60);
  // The rows read after the selection was made must not push the chosen item out of view.
  EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex()).center()));

  // Folders above it removed by another program while the tree watches their parent.
  for (int i = 0; i < 30; ++i)
    ASSERT_TRUE(QDir(work.filePath(QString("f%1").arg(i, 2, 10, QChar('0')))).removeRecursively());
  // With f00 to f29 gone, f45 moves up from row 45 to row 15. Its path has to stay the same, and
  // the view has to scroll along with it.
  ASSERT_TRUE(run_until([&] { return tree.model()->rowCount(tree.currentIndex().parent()) == 30; }));
  process_pending();
  ASSERT_EQ(tree.get_path(tree.currentIndex()), chosen + "/");
  EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex()).center()));
}

// A tree that lists the parameter files in place of the programs.
class ParameterFileTree : public c_dir_tree {
protected:
  // Replaces the test for programs: the execute bit no longer counts, only the part after the last
  // dot, compared with its exact case.
  bool accept_file(const QFileInfo& file) const override { return file.suffix() == "kuv"; }
};

TEST_F(DirTreeTest, ADerivedTreeDecidesWhichFilesAreListed) {
  fill_home();
  make_file(home.filePath("g parameter.kuv"), false);
  ParameterFileTree tree;
  ASSERT_TRUE(read_after(tree, home.path(), [&] { tree.expand(tree.home_item()); }));
  // The folders are still listed, so accept_file decides about files alone. The two programs are
  // gone, and the parameter file is listed without an execute bit.
  EXPECT_EQ(child_texts(tree, tree.home_item()), QStringList({"a ordner", "b_ünter", "g parameter.kuv"}));
}

} // namespace
