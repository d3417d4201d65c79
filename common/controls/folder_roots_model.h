#pragma once
// FolderRootsModel: a tree whose top level is a short list of folders (the file-system root
// and the user's home, say), each with everything below it. Each root has a file-system model
// of its own (QFileSystemModel: it reads a folder on a worker thread when asked to fetch it,
// watches the folders it has read, keeps folders before files, and gives the system's icons),
// so every item here stands for exactly one item of one of those models. One column: the name.
//
// A root may carry a caption that its item shows in place of the folder's name; paths always
// come from the file-system models, which build them from file names.

#include <QAbstractItemModel>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPersistentModelIndex>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QFileSystemModel;

namespace zov::controls {

class FolderRootsModel : public QAbstractItemModel {
  Q_OBJECT

public:
  struct Root {
    QString path;    // an absolute folder path
    QString caption; // shown for the root's item; empty: the folder's own name
  };

  explicit FolderRootsModel(QObject* parent = nullptr);
  ~FolderRootsModel() override;

  /// Replaces the roots (the model is reset and every folder is read again when fetched).
  void set_roots(const std::vector<Root>& roots);
  /// Changes the caption of root.
  void set_caption(int root, const QString& caption);
  int root_count() const { return int(m_roots.size()); }
  /// The top-level item of root, or an invalid index.
  QModelIndex root_item(int root) const;
  /// The root that item lies under, or -1.
  int root_of(const QModelIndex& item) const;

  /// The file-system model behind root, or null.
  QFileSystemModel* files(int root) const;
  /// The item of the file-system model that item stands for (invalid for none).
  QModelIndex to_files(const QModelIndex& item) const;
  /// The item that stands for files_item of root's model; invalid when it lies outside the root.
  QModelIndex from_files(int root, const QModelIndex& files_item) const;

  /// Path (from file names) and file information of item; empty for an invalid item.
  QString file_path(const QModelIndex& item) const;
  QFileInfo file_info(const QModelIndex& item) const;
  bool is_folder(const QModelIndex& item) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& item) const override;

private:
  // The children of one folder of one root; items below the top level point to the branch
  // of their parent folder.
  struct Branch {
    int root;
    QPersistentModelIndex files_parent;
  };
  struct RootEntry {
    std::unique_ptr<QFileSystemModel> files;
    QString path;
    QPersistentModelIndex item; // the root folder in files
    QString caption;
  };
  // What a begun change of a file-system model began here, ended when that change ends.
  enum class Pending { Nothing, Insert, Remove, Reset };
  // An outside persistent index kept across a layout change of a file-system model.
  struct KeptIndex {
    QModelIndex item;
    int root;
    QPersistentModelIndex files_item;
  };

  Branch* branch(int root, const QModelIndex& files_parent) const;
  void follow(int root);
  void about_to_insert(int root, const QModelIndex& files_parent, int first, int last);
  void about_to_remove(int root, const QModelIndex& files_parent, int first, int last);
  void change_ended();
  void drop_stale_branches();
  void about_to_change_layout();
  void layout_changed();
  void forward_data_changed(int root, const QModelIndex& top_left, const QModelIndex& bottom_right,
                            const QList<int>& roles);

  QFileIconProvider m_icons; // before the models that use it
  std::vector<RootEntry> m_roots;
  mutable std::map<std::pair<int, const void*>, std::unique_ptr<Branch>> m_branches;
  std::vector<Pending> m_pending;
  std::vector<KeptIndex> m_kept;
};

} // namespace zov::controls
