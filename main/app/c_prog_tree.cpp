#include "main/app/c_prog_tree.h"

#include "interfaces/c_dll_interface.h"
#include "main/ui/app_messages.h"
#include "main/app/halvane_app_port.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_pictures.h"
#include "platform/gui/texts.h"
#include "platform/gui/ui_handles.h"

#include <QBitmap>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

c_prog_tree* g_tree = nullptr;

std::vector<QIcon> item_images() {
  std::vector<QIcon> images;
  const QImage strip = halvane_pictures::load(halvane::res::TreeImages);
  constexpr int Width = 13;
  for (int x = 0; x + Width <= strip.width(); x += Width) {
    QPixmap image = QPixmap::fromImage(strip.copy(x, 0, Width, strip.height()));
    image.setMask(image.createMaskFromColor(Qt::white));
    images.emplace_back(image);
  }
  return images;
}

// The tree's own image list: an item that brings no picture of its own shows its first image,
// as every item of an image-list tree has one.
class c_prog_tree_images final : public QStyledItemDelegate {
public:
  c_prog_tree_images(const std::vector<QIcon>& images, QObject* parent) : QStyledItemDelegate(parent), m_images(images) {}

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!option->icon.isNull() || m_images.empty())
      return;
    option->icon = m_images.front();
    option->features |= QStyleOptionViewItem::HasDecoration;
    // As the delegate sizes an item's own icon: at most the view's icon size.
    option->decorationSize = option->icon.actualSize(option->decorationSize);
  }

private:
  const std::vector<QIcon>& m_images;
};

} // namespace

c_prog_tree::c_prog_tree() : m_tree(new QTreeWidget) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tree);
  m_tree->setObjectName(QStringLiteral("program_tree"));
  m_tree->setHeaderHidden(true);
  // Long item texts stay whole: the column is as wide as its texts and the tree scrolls.
  m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_tree->header()->setStretchLastSection(false);
  m_tree->setContextMenuPolicy(Qt::PreventContextMenu);
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { on_double_click(item); });
}

c_prog_tree::~c_prog_tree() {
  if (g_tree == this)
    g_tree = nullptr;
}

c_prog_tree* c_prog_tree::instance() { return g_tree; }

QTreeWidgetItem* c_prog_tree::root() const { return m_tree->invisibleRootItem(); }

int c_prog_tree::item_data(const QTreeWidgetItem* item) { return item ? item->data(0, ItemDataRole).toInt() : 0; }

void c_prog_tree::on_initial_update() {
  View::on_initial_update();
  m_tree->setAccessibleName(zov::gui::text(halvane::ids::ProgramTab));
  m_images = item_images();
  m_tree->setItemDelegate(new c_prog_tree_images(m_images, m_tree));
  g_tree = this;
  clear();
}

void c_prog_tree::clear() {
  m_tree->clear();
  // The new items start at the left edge: the view lays them out only after they are all in,
  // and would keep the sideways scroll the user gave the old ones as far as the new names reach.
  m_tree->horizontalScrollBar()->setValue(0);
  m_tree->setRootIsDecorated(true);
  m_tree->setItemsExpandable(true);
  m_tree->setIconSize(QSize(16, 16));
  m_tree->viewport()->update();
}

void c_prog_tree::on_double_click(QTreeWidgetItem* item) { open_item(item); }

void c_prog_tree::open_item(QTreeWidgetItem* item) {
  if (halvane_app_port* app = halvane_app_port::installed(); app && item)
    app->open_program_item(0, item_data(item));
}

void c_prog_tree::print_all_sheets() {
  halvane_app_port* app = halvane_app_port::installed();
  c_dll_interface_v02* plugin = app ? app->plugin_v02() : nullptr;
  if (!plugin)
    return;
  plugin->close_all_views(0);
  m_page_count = plugin->begin_print_all(zov::gui::handle(m_tree));
  if (m_page_count < 1)
    return;
  m_print_all = true;
  zov::gui::print_with_dialog(*this, this);
  m_print_all = false;
  plugin->end_print_all();
}

bool c_prog_tree::prepare_printing(zov::gui::PrintInfo& info) {
  info.max_page = m_page_count;
  return true;
}

void c_prog_tree::print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) {
  halvane_app_port* app = halvane_app_port::installed();
  c_dll_interface_v02* plugin = app ? app->plugin_v02() : nullptr;
  if (!m_print_all || !plugin)
    return;
  plugin->close_all_views(0);
  plugin->print_page(&canvas, &info);
}
