/*
 * Shows several file-system models as one tree by translating indexes both ways: to_files gives
 * the file model's index for an item, from_files gives the item back, and the reading methods
 * translate first and then ask the file model. A top-level item has a null internal pointer and
 * its row is the root's number; a deeper item points to the Branch of its parent folder, which its
 * siblings share. Changes of a file model come as pairs of signals connected in follow: the first
 * begins the matching change here, the second ends it, and m_pending or m_kept carries the state
 * between them.
 */
#include "common/controls/folder_roots_model.h"

#include <QFileSystemModel>

namespace zov::controls {

FolderRootsModel::FolderRootsModel(QObject* parent) : QAbstractItemModel(parent) {}

FolderRootsModel::~FolderRootsModel() = default;

void FolderRootsModel::set_roots(const std::vector<Root>& roots) {
  beginResetModel();
  m_branches.clear();
  // Destroying the old file models also ends the connections follow made to them, so no signal can
  // arrive with a root number of the old list.
  m_roots.clear();
  for (const Root& root : roots) {
    RootEntry entry{std::make_unique<QFileSystemModel>(), root.path, {}, root.caption};
    entry.files->setIconProvider(&m_icons);
    entry.files->setRootPath(QString()); // lets folders be fetched; reads none yet
    entry.item = entry.files->index(root.path);
    m_roots.push_back(std::move(entry));
    // Connected only now, so that setting the root path above sends nothing through this model.
    follow(int(m_roots.size()) - 1);
  }
  endResetModel();
}

void FolderRootsModel::set_caption(int root, const QString& caption) {
  if (root < 0 || root >= root_count())
    return;
  m_roots[std::size_t(root)].caption = caption;
  emit dataChanged(root_item(root), root_item(root), {Qt::DisplayRole});
}

QModelIndex FolderRootsModel::root_item(int root) const {
  return root >= 0 && root < root_count() ? createIndex(root, 0, nullptr) : QModelIndex();
}

int FolderRootsModel::root_of(const QModelIndex& item) const {
  // The model is checked first because the internal pointer is read as a Branch below, which holds
  // only for indexes made here.
  if (!item.isValid() || item.model() != this)
    return -1;
  if (!item.internalPointer())
    return item.row();
  return static_cast<const Branch*>(item.internalPointer())->root;
}

QFileSystemModel* FolderRootsModel::files(int root) const {
  return root >= 0 && root < root_count() ? m_roots[std::size_t(root)].files.get() : nullptr;
}

QModelIndex FolderRootsModel::to_files(const QModelIndex& item) const {
  const int root = root_of(item);
  if (root < 0 || root >= root_count())
    return {};
  if (!item.internalPointer())
    return m_roots[std::size_t(root)].item;
  const auto* branch = static_cast<const Branch*>(item.internalPointer());
  // The folder has gone from the file model, so its children stand for nothing.
  if (!branch->files_parent.isValid())
    return {};
  // Below the top level an item has the same row as its file item, so only the parent needs
  // translating.
  return files(root)->index(item.row(), 0, branch->files_parent);
}

// The item is searched for upwards. With the root "/home/u", the folder "/home/u/a/b" climbs to
// "a" and then to "u", so it lies inside; "/home" climbs past "/" without meeting the root and
// gives an invalid index.
QModelIndex FolderRootsModel::from_files(int root, const QModelIndex& files_item) const {
  if (!files(root) || !files_item.isValid() || files_item.model() != files(root))
    return {};
  const QPersistentModelIndex& root_folder = m_roots[std::size_t(root)].item;
  if (!root_folder.isValid())
    return {};
  // File models have further columns (size, type, date); all of them stand for the single item
  // here.
  const QModelIndex item = files_item.siblingAtColumn(0);
  if (root_folder == item)
    return root_item(root);
  bool inside = false;
  for (QModelIndex above = item.parent(); above.isValid() && !inside; above = above.parent())
    inside = root_folder == above;
  if (!inside)
    return {};
  return createIndex(item.row(), 0, branch(root, item.parent()));
}

QString FolderRootsModel::file_path(const QModelIndex& item) const {
  const QModelIndex files_item = to_files(item);
  return files_item.isValid() ? files(root_of(item))->filePath(files_item) : QString();
}

QFileInfo FolderRootsModel::file_info(const QModelIndex& item) const {
  const QModelIndex files_item = to_files(item);
  return files_item.isValid() ? files(root_of(item))->fileInfo(files_item) : QFileInfo();
}

bool FolderRootsModel::is_folder(const QModelIndex& item) const {
  const QModelIndex files_item = to_files(item);
  return files_item.isValid() && files(root_of(item))->isDir(files_item);
}

QModelIndex FolderRootsModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0)
    return {};
  if (!parent.isValid())
    return root_item(row);
  const QModelIndex files_parent = to_files(parent);
  const int root = root_of(parent);
  // Rows are checked against what the file model has loaded so far, so a folder not yet fetched
  // gives no children.
  if (!files_parent.isValid() || row >= files(root)->rowCount(files_parent))
    return {};
  return createIndex(row, 0, branch(root, files_parent));
}

QModelIndex FolderRootsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || !child.internalPointer())
    return {};
  const auto* branch = static_cast<const Branch*>(child.internalPointer());
  // The Branch holds the parent's file item, so translating that gives the parent: the root's item
  // when it is the root folder, otherwise an item pointing to the grandparent's branch.
  return from_files(branch->root, branch->files_parent);
}

int FolderRootsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid())
    return root_count();
  const QModelIndex files_parent = to_files(parent);
  return files_parent.isValid() ? files(root_of(parent))->rowCount(files_parent) : 0;
}

int FolderRootsModel::columnCount(const QModelIndex&) const { return 1; }

bool FolderRootsModel::hasChildren(const QModelIndex& parent) const {
  if (!parent.isValid())
    return root_count() > 0;
  const QModelIndex files_parent = to_files(parent);
  // Asked of the file model instead of derived from rowCount, which is 0 for a folder that is not
  // fetched yet; a view would otherwise offer no way to open it.
  return files_parent.isValid() && files(root_of(parent))->hasChildren(files_parent);
}

bool FolderRootsModel::canFetchMore(const QModelIndex& parent) const {
  const QModelIndex files_parent = to_files(parent);
  return files_parent.isValid() && files(root_of(parent))->canFetchMore(files_parent);
}

void FolderRootsModel::fetchMore(const QModelIndex& parent) {
  const QModelIndex files_parent = to_files(parent);
  if (files_parent.isValid())
    files(root_of(parent))->fetchMore(files_parent);
}

QVariant FolderRootsModel::data(const QModelIndex& item, int role) const {
  const int root = root_of(item);
  if (root < 0)
    return {};
  const QString& caption = m_roots[std::size_t(root)].caption;
  // The caption replaces the display text alone; other roles, the icon among them, still come from
  // the file model.
  if (!item.internalPointer() && role == Qt::DisplayRole && !caption.isEmpty())
    return caption;
  const QModelIndex files_item = to_files(item);
  if (!files_item.isValid())
    return {};
  QVariant value = files(root)->data(files_item, role);
  // A root always shows a text, its path when its folder has no name to show.
  if (!item.internalPointer() && role == Qt::DisplayRole && value.toString().isEmpty())
    return m_roots[std::size_t(root)].path;
  return value;
}

Qt::ItemFlags FolderRootsModel::flags(const QModelIndex& item) const {
  const QModelIndex files_item = to_files(item);
  if (!files_item.isValid())
    return Qt::NoItemFlags;
  // The mask leaves out what the file model may allow beyond this, such as dragging, dropping and
  // editing.
  return files(root_of(item))->flags(files_item) & (Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
}

// Gives the one Branch of a folder, made on first use. Equal items must carry equal internal
// pointers, so the same folder has to give the same address each time; the Branch is held by
// pointer and stays put while the map grows. Const methods create indexes too, hence the mutable
// map.
FolderRootsModel::Branch* FolderRootsModel::branch(int root, const QModelIndex& files_parent) const {
  std::unique_ptr<Branch>& branch = m_branches[{root, files_parent.internalPointer()}];
  if (!branch)
    branch = std::make_unique<Branch>(Branch{root, files_parent});
  else if (branch->files_parent != files_parent) // the file model reused the folder's address
    branch->files_parent = files_parent;
  return branch.get();
}

// The lambdas keep the root's number and not a pointer to its entry, since m_roots may move its
// entries as it grows.
void FolderRootsModel::follow(int root) {
  QFileSystemModel* model = files(root);
  connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this, root](const QModelIndex& parent, int first, int last) { about_to_insert(root, parent, first, last); });
  connect(model, &QAbstractItemModel::rowsInserted, this, &FolderRootsModel::change_ended);
  connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this, root](const QModelIndex& parent, int first, int last) { about_to_remove(root, parent, first, last); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, &FolderRootsModel::change_ended);
  connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &FolderRootsModel::about_to_change_layout);
  connect(model, &QAbstractItemModel::layoutChanged, this, &FolderRootsModel::layout_changed);
  // A move is passed on as a layout change, so it needs no translated source and target rows here.
  connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &FolderRootsModel::about_to_change_layout);
  connect(model, &QAbstractItemModel::rowsMoved, this, &FolderRootsModel::layout_changed);
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this, root](const QModelIndex& top_left, const QModelIndex& bottom_right, const QList<int>& roles) {
            forward_data_changed(root, top_left, bottom_right, roles);
          });
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this, root] {
    RootEntry& entry = m_roots[std::size_t(root)];
    // A reset makes the persistent index of the root folder invalid, so it is looked up again by
    // path. This and the clearing of the branches come before endResetModel, because views ask for
    // items as soon as it signals.
    entry.item = entry.files->index(entry.path);
    m_branches.clear();
    endResetModel();
  });
}

void FolderRootsModel::about_to_insert(int root, const QModelIndex& files_parent, int first, int last) {
  const QModelIndex parent = from_files(root, files_parent);
  // An entry is pushed even when the change lies outside the root, so that the ending signal,
  // which says nothing about the root, takes off the entry of its own beginning.
  m_pending.push_back(parent.isValid() ? Pending::Insert : Pending::Nothing);
  if (parent.isValid())
    beginInsertRows(parent, first, last);
}

void FolderRootsModel::about_to_remove(int root, const QModelIndex& files_parent, int first, int last) {
  const QPersistentModelIndex& root_folder = m_roots[std::size_t(root)].item;
  // The removed rows include the root folder itself, for example rows 3 to 5 with the root folder
  // at row 4. Its parent has no item here, so this cannot be told as a removal of rows and the
  // whole model is reset.
  if (root_folder.isValid() && root_folder.parent() == files_parent && root_folder.row() >= first &&
      root_folder.row() <= last) {
    m_pending.push_back(Pending::Reset);
    beginResetModel();
    return;
  }
  const QModelIndex parent = from_files(root, files_parent);
  m_pending.push_back(parent.isValid() ? Pending::Remove : Pending::Nothing);
  if (parent.isValid())
    beginRemoveRows(parent, first, last);
}

void FolderRootsModel::change_ended() {
  if (m_pending.empty())
    return;
  // The last change begun is the first to end, so the entries are taken from the back.
  const Pending pending = m_pending.back();
  m_pending.pop_back();
  switch (pending) {
  case Pending::Nothing:
    break;
  case Pending::Insert:
    endInsertRows();
    break;
  case Pending::Remove:
    // Persistent items below the removed rows are made invalid in this call and still point to
    // their branches until then, so the branches are dropped only after it.
    endRemoveRows();
    drop_stale_branches();
    break;
  case Pending::Reset:
    drop_stale_branches();
    endResetModel();
    break;
  }
}

// Branches of removed folders; what pointed to them went with the removal.
void FolderRootsModel::drop_stale_branches() {
  std::erase_if(m_branches, [](const auto& entry) { return !entry.second->files_parent.isValid(); });
}

// Persistent indexes keep their file items across the change and find their rows again after it.
void FolderRootsModel::about_to_change_layout() {
  // Sent before the list is taken, because views may make persistent indexes in answer to it and
  // those must be kept as well.
  emit layoutAboutToBeChanged();
  m_kept.clear();
  for (const QModelIndex& item : persistentIndexList())
    m_kept.push_back({item, root_of(item), QPersistentModelIndex(to_files(item))});
}

void FolderRootsModel::layout_changed() {
  QModelIndexList from, to;
  for (const KeptIndex& kept : m_kept) {
    from.push_back(kept.item);
    // An item whose file item is gone or now lies outside the root gets an invalid index, which
    // makes the persistent index invalid too.
    to.push_back(from_files(kept.root, kept.files_item));
  }
  m_kept.clear();
  changePersistentIndexList(from, to);
  emit layoutChanged();
}

void FolderRootsModel::forward_data_changed(int root, const QModelIndex& top_left, const QModelIndex& bottom_right,
                                            const QList<int>& roles) {
  // Only the name column exists here: a change of columns 0 to 3 is passed on for column 0, and
  // one that begins at column 1 or later is dropped.
  if (top_left.column() > 0)
    return;
  const QModelIndex first = from_files(root, top_left);
  const QModelIndex last = from_files(root, bottom_right.siblingAtColumn(0));
  if (first.isValid() && last.isValid())
    emit dataChanged(first, last, roles);
}

} // namespace zov::controls
