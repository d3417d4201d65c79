#pragma once
// c_dir_tree: the drive and folder tree of the control set, for choosing a program file. Its
// top level holds two roots, the file-system root and the user's home; a folder lists its
// subfolders first, then those of its files that accept_file lets through (by default the
// programs: files the user may execute). Folders are read when they are first expanded.
//
// The system's tree on Windows, and what stands in for it here:
//
// | on Windows                                     | here                                          |
// |------------------------------------------------|-----------------------------------------------|
// | root "Drives" with the logical drives          | root "/" (the file-system root)               |
// | root of the desktop folder                     | root of the user's home (QDir::homePath)      |
// | the roots' texts: "Drives", the shell's name   | set_root_captions; else the folders' names    |
// | accept_file: names ending in ".exe"            | accept_file: by file_filter (programs: files  |
// |                                                | the user may execute); still virtual          |
// | image list with the shell's small icons        | the system's icons (QFileIconProvider)        |
// | placeholder child; TVN_ITEMEXPANDED,           | on_item_expanded asks the model to read the   |
// | on_item_expanded: fill_children on expanding,  | folder (on a worker thread); the model then   |
// | delete_children on collapsing                  | watches it; collapsing keeps what was read    |
// | insert_path_item, fix_image_indexes            | (the file-system model does it)               |
// | get_path, get_item_path: the items' texts      | get_path: the model's path, from file names   |
// | select_path, find_child (upper case, "C:\")    | select_path from "/"; names match exactly     |
// | fill_children: folders sorted without case     | the proxy: folders, then files, without case  |
// | populate (refresh) at creation                 | populate at construction; again to re-read    |
//
// Folder paths end with "/", file paths do not. Paths longer than zov::controls::max_path_bytes
// are refused. Hidden entries (names beginning with ".") are listed only along a path that
// select_path opened. Below the roots, a folder lists its subfolders, then its files, each by
// name without regard to case. A root without a caption shows its folder's name, or its path
// when the folder has none to show. The user of the tree gives it its accessible name
// (setAccessibleName).

#include "common/controls/folder_roots_model.h"

#include <QFileInfo>
#include <QString>
#include <QTreeView>

#include <memory>

class QSortFilterProxyModel;

namespace zov::controls {

// An entry of a folder as the tree orders it.
struct listed_name {
  bool folder;
  QString name;
};

/// Whether a is listed before b: folders before files, then by name without regard to case
/// (names that differ only in case in the order of their characters).
bool listed_before(const listed_name& a, const listed_name& b);

} // namespace zov::controls

class c_dir_tree : public QTreeView {
  Q_OBJECT

public:
  // Which files a folder lists below its subfolders.
  enum class FileFilter { FoldersOnly, Programs, AllFiles };

  explicit c_dir_tree(QWidget* parent = nullptr);
  ~c_dir_tree() override;

  /// Builds the two roots again (the home folder is looked up again); everything is re-read.
  void populate();

  void set_file_filter(FileFilter filter);
  FileFilter file_filter() const { return m_filter; }

  /// Texts the two roots show in place of their folders' names (empty: the folder's name).
  void set_root_captions(const QString& file_system, const QString& home);

  /// The top-level items: the file-system root and the home folder.
  QModelIndex file_system_item() const;
  QModelIndex home_item() const;

  /// The path of item: a folder's ends with "/"; empty for an invalid item.
  QString get_path(const QModelIndex& item) const;

  /// Expands the tree from "/" along path and selects its last item. False when path is not
  /// absolute, too long, or a step is not in the tree (a missing name, a file that is not
  /// listed); the steps found so far stay expanded. The selected item is kept in view while
  /// the folders along the path are read, until the user scrolls, clicks or types.
  bool select_path(const QString& path);

protected:
  /// True when file is to be listed; by the file filter here, a derived tree may change the rule.
  virtual bool accept_file(const QFileInfo& file) const;

  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  bool is_listed(const QModelIndex& item) const;
  void on_item_expanded(const QModelIndex& item);
  void keep_selection_in_view();

  zov::controls::FolderRootsModel m_roots;
  std::unique_ptr<QSortFilterProxyModel> m_listed; // m_roots less the files accept_file refuses
  FileFilter m_filter = FileFilter::Programs;
  QString m_captions[2];
  bool m_keep_in_view = false; // after select_path, until the user takes over
};
