/*
 * Shows the folder tree through a filtering and sorting proxy set between the roots model and the
 * view. Indexes the view hands out belong to the proxy, so get_path maps them to the roots model,
 * and the root getters map the other way. The proxy's filter calls back into the widget, which
 * passes roots and folders and asks accept_file about the rest. select_path opens the tree step by
 * step and raises a flag that recentres the selection as rows arrive; input from the user lowers
 * it.
 */
#include "common/controls/c_dir_tree.h"

#include "common/controls/folder_path.h"
#include "platform/gui/qt_convert.h"

#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QSortFilterProxyModel>

#include <functional>

namespace {

// The items of the roots model that a rule lets through; the roots in their order, below them
// folders before files, each sorted by name without regard to case.
class ListedItems : public QSortFilterProxyModel {
public:
  explicit ListedItems(std::function<bool(const QModelIndex&)> listed) : m_listed(std::move(listed)) {}

protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    return m_listed(sourceModel()->index(row, 0, parent));
  }

  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    // Compared items share a parent, so testing one is enough. Roots keep the order in which
    // populate gives them.
    if (!left.parent().isValid())
      return left.row() < right.row();
    const auto& roots = static_cast<const zov::controls::FolderRootsModel&>(*sourceModel());
    return zov::controls::listed_before({roots.is_folder(left), roots.file_info(left).fileName()},
                                        {roots.is_folder(right), roots.file_info(right).fileName()});
  }

private:
  std::function<bool(const QModelIndex&)> m_listed;
};

// The values serve both as indexes into m_captions and as the positions of the roots in populate's
// list.
enum Root { FileSystemRoot, HomeRoot };

} // namespace

bool zov::controls::listed_before(const listed_name& a, const listed_name& b) {
  if (a.folder != b.folder)
    return a.folder;
  const int order = a.name.compare(b.name, Qt::CaseInsensitive);
  // Names equal without case are told apart by character code: "B.txt" comes before "b.txt", so
  // only identical names tie.
  return order != 0 ? order < 0 : a.name < b.name;
}

c_dir_tree::c_dir_tree(QWidget* parent)
    : QTreeView(parent), m_listed(std::make_unique<ListedItems>([this](const QModelIndex& item) { return is_listed(item); })) {
  m_listed->setSourceModel(&m_roots);
  // Without this call the proxy would keep the source order and never ask lessThan.
  m_listed->sort(0);
  setModel(m_listed.get());
  setHeaderHidden(true);
  setUniformRowHeights(true);
  connect(this, &QTreeView::expanded, this, &c_dir_tree::on_item_expanded);
  // Folders are read and watched on a worker thread: rows come and go above the selection
  // (other programs' files in the same folders too) until the user moves the view.
  connect(m_listed.get(), &QAbstractItemModel::rowsInserted, this, &c_dir_tree::keep_selection_in_view);
  connect(m_listed.get(), &QAbstractItemModel::rowsRemoved, this, &c_dir_tree::keep_selection_in_view);
  connect(m_listed.get(), &QAbstractItemModel::rowsMoved, this, &c_dir_tree::keep_selection_in_view);
  connect(m_listed.get(), &QAbstractItemModel::layoutChanged, this, &c_dir_tree::keep_selection_in_view);
  // Emitted for the user's scroll bar actions but not when scrollTo sets the value, so recentring
  // does not switch itself off.
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_keep_in_view = false; });
  // While the constructor runs, a call to accept_file reaches this class's version even in a
  // derived tree.
  populate();
}

// The proxy is a member and dies before the QTreeView base, so the view must drop it first.
c_dir_tree::~c_dir_tree() { setModel(nullptr); }

void c_dir_tree::populate() {
  // The captions come from m_captions, so they survive a rebuild.
  m_roots.set_roots({{QStringLiteral("/"), m_captions[FileSystemRoot]},
                     {QDir(QDir::homePath()).absolutePath(), m_captions[HomeRoot]}});
}

void c_dir_tree::set_file_filter(FileFilter filter) {
  m_filter = filter;
  m_listed->invalidate();
}

void c_dir_tree::set_root_captions(const QString& file_system, const QString& home) {
  m_captions[FileSystemRoot] = file_system;
  m_captions[HomeRoot] = home;
  m_roots.set_caption(FileSystemRoot, file_system);
  m_roots.set_caption(HomeRoot, home);
}

QModelIndex c_dir_tree::file_system_item() const { return m_listed->mapFromSource(m_roots.root_item(FileSystemRoot)); }

QModelIndex c_dir_tree::home_item() const { return m_listed->mapFromSource(m_roots.root_item(HomeRoot)); }

QString c_dir_tree::get_path(const QModelIndex& item) const {
  const QModelIndex roots_item = m_listed->mapToSource(item);
  QString path = m_roots.file_path(roots_item);
  // The root "/" already ends in a slash and gets no second one. An empty path stays empty instead
  // of turning into "/".
  if (!path.isEmpty() && m_roots.is_folder(roots_item) && !path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  return path;
}

bool c_dir_tree::select_path(const QString& path) {
  const auto steps = zov::controls::path_steps(zov::gui::to_utf8(path));
  if (!steps)
    return false;
  QModelIndex item;
  for (const std::string& step : *steps) {
    const QModelIndex files_item = m_roots.files(FileSystemRoot)->index(zov::gui::to_qstring(step));
    // The item passes through two mappings, from the file model to the roots model and on to the
    // proxy. A file that the filter hides has no proxy index, which ends the walk.
    item = m_listed->mapFromSource(m_roots.from_files(FileSystemRoot, files_item));
    if (!item.isValid())
      return false;
    // Expanding reaches on_item_expanded, which has the folder read even when the tree is not yet
    // shown.
    expand(item);
  }
  setCurrentIndex(item);
  m_keep_in_view = true;
  keep_selection_in_view();
  return true;
}

void c_dir_tree::keep_selection_in_view() {
  if (m_keep_in_view && currentIndex().isValid())
    scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
}

void c_dir_tree::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  // A path may have been selected before the tree had its final size, so the centring is repeated
  // here.
  keep_selection_in_view();
}

void c_dir_tree::mousePressEvent(QMouseEvent* event) {
  // Lowered before the base class acts: the click may expand a folder, and the rows that then
  // arrive would pull the view back to the selection.
  m_keep_in_view = false;
  QTreeView::mousePressEvent(event);
}

void c_dir_tree::keyPressEvent(QKeyEvent* event) {
  m_keep_in_view = false;
  QTreeView::keyPressEvent(event);
}

void c_dir_tree::wheelEvent(QWheelEvent* event) {
  m_keep_in_view = false;
  QTreeView::wheelEvent(event);
}

bool c_dir_tree::accept_file(const QFileInfo& file) const {
  switch (m_filter) {
  case FileFilter::FoldersOnly:
    return false;
  case FileFilter::Programs:
    return file.isFile() && file.isExecutable();
  case FileFilter::AllFiles:
    return true;
  }
  return false;
}

bool c_dir_tree::is_listed(const QModelIndex& item) const {
  // The order of the tests matters: accept_file is never asked about roots or folders, so
  // FoldersOnly can simply refuse whatever it gets.
  return !item.parent().isValid() || m_roots.is_folder(item) || accept_file(m_roots.file_info(item));
}

// The model reads a folder when asked to fetch it; the view asks only for the folders it lays
// out, so an expansion before the tree is shown asks here.
void c_dir_tree::on_item_expanded(const QModelIndex& item) {
  if (model()->canFetchMore(item))
    model()->fetchMore(item);
}
