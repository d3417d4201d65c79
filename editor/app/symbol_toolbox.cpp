#include "editor/app/symbol_toolbox.h"

#include "editor/app/toolbox_index.h"
#include "editor/files/drawing_file.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/drawing_painter.h"
#include "editor/view/pentrix_ids.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace pentrix {
namespace {

constexpr int icon_size = 40;
constexpr int min_caption_width = icon_size + 40;
constexpr int max_caption_width = 3 * icon_size;
constexpr int caption_margin = 8;
constexpr int grid_spacing = 10;
const QColor page_colour(118, 159, 211);

// The symbol drawn on a white square in the middle of a picture as wide as the captions'
// room: a list wraps an item's caption to the width of its picture.
QPixmap symbol_picture(const draw::Shape& shape, int width) {
  QPixmap picture(std::max(width, icon_size), icon_size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect((picture.width() - icon_size) / 2, 0, icon_size, icon_size), Qt::white);
  const draw::Rect r = shape.rect();
  const double scale = std::min((icon_size - 4.0) / std::max(1, r.width()), (icon_size - 4.0) / std::max(1, r.height()));
  painter.translate(picture.width() / 2.0, icon_size / 2.0);
  painter.scale(std::min(scale, 2.0), std::min(scale, 2.0));
  painter.translate(-(r.left + r.width() / 2.0), -(r.top + r.height() / 2.0));
  paint_shape(painter, shape, shape.kind() == draw::ShapeKind::port); // a port shows its form
  return picture;
}

} // namespace

SymbolPage::SymbolPage(draw::ToolboxPage page, bool locked, QWidget* parent)
    : QListWidget(parent), m_page(std::move(page)) {
  set_up(locked);
  setAccessibleName(QString::fromStdString(zov::cp1252_to_utf8(m_page.caption)));
  add_items();
}

SymbolPage::SymbolPage(std::function<draw::ToolboxPage()> source, bool locked, QWidget* parent)
    : QListWidget(parent), m_source(std::move(source)) {
  set_up(locked);
}

void SymbolPage::set_up(bool locked) {
  m_locked = locked;
  setObjectName(QStringLiteral("symbol_page"));
  setViewMode(QListView::IconMode);
  setWordWrap(true);
  setResizeMode(QListView::Adjust);
  // setMovement switches dragging off for a static list, so dragging is switched on after it:
  // a locked page still hands its symbols to the drawing.
  setMovement(locked ? QListView::Static : QListView::Snap);
  setDragEnabled(true);
  setDragDropMode(locked ? QAbstractItemView::DragOnly : QAbstractItemView::DragDrop);
  setProperty("locked", locked);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, page_colour);
  setPalette(colours);
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (on_insert && item)
      on_insert(symbol_contents(item->data(Qt::UserRole).toInt()));
  });
}

void SymbolPage::read_now() {
  if (!m_source)
    return;
  m_page = std::exchange(m_source, {})();
  add_items();
}

void SymbolPage::showEvent(QShowEvent* event) {
  read_now();
  QListWidget::showEvent(event);
}

void SymbolPage::add_items() {
  for (std::size_t i = 0; i < m_page.items.size(); ++i) {
    const draw::Shape& symbol = *m_page.items[i];
    auto* item = new QListWidgetItem(QString::fromStdString(zov::cp1252_to_utf8(symbol.props().name)), this);
    item->setData(Qt::UserRole, static_cast<int>(i));
    item->setToolTip(item->text());
  }
  fit_captions();
}

// An icon item wraps its caption to the width of its picture: the pictures are made as wide as
// the longest word of the captions (the symbol stays centred) and the grid as high as the
// most lines a caption takes, so captions wrap between words and none is cut.
void SymbolPage::fit_captions() {
  const QFontMetrics metrics(font());
  int width = min_caption_width;
  for (int i = 0; i < count(); ++i)
    for (const QString& word : item(i)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      width = std::max(width, metrics.horizontalAdvance(word) + caption_margin);
  width = std::min(width, max_caption_width);
  int text_height = metrics.height();
  for (int i = 0; i < count(); ++i)
    text_height = std::max(text_height, metrics.boundingRect(QRect(0, 0, width - caption_margin, 1000),
                                                             Qt::TextWordWrap, item(i)->text()).height());
  setIconSize(QSize(width, icon_size));
  for (int i = 0; i < count(); ++i)
    item(i)->setIcon(QIcon(symbol_picture(*m_page.items[static_cast<std::size_t>(i)], width)));
  setGridSize(QSize(width + grid_spacing, icon_size + text_height + grid_spacing));
}

QByteArray SymbolPage::symbol_contents(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_page.items.size())
    return {};
  std::vector<std::uint8_t> out;
  draw::StreamWriter writer(out);
  draw::write_shapes({m_page.items[static_cast<std::size_t>(row)].get()}, writer);
  return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

// Editing an unlocked page.

bool SymbolPage::takes_drop(const QDropEvent* event) const {
  return !m_locked && event->mimeData()->hasFormat(QString::fromLatin1(shapes_mime_type));
}

void SymbolPage::dragEnterEvent(QDragEnterEvent* event) {
  if (!takes_drop(event))
    return event->ignore();
  // A copy: the drawing or page it came from keeps its shapes (a move within the page is the
  // page's own, see dropEvent).
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void SymbolPage::dragMoveEvent(QDragMoveEvent* event) {
  if (!takes_drop(event))
    return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

std::size_t SymbolPage::row_at(const QPoint& place) const {
  const QListWidgetItem* target = itemAt(place);
  return target ? static_cast<std::size_t>(target->data(Qt::UserRole).toInt()) : m_page.items.size();
}

std::vector<std::unique_ptr<draw::Shape>> SymbolPage::cloned_items() const {
  std::vector<std::unique_ptr<draw::Shape>> items;
  for (const auto& item : m_page.items)
    items.push_back(item->clone());
  return items;
}

void SymbolPage::dropEvent(QDropEvent* event) {
  if (!takes_drop(event))
    return event->ignore();
  read_now();
  std::vector<std::unique_ptr<draw::Shape>> items = cloned_items();
  const std::size_t at = std::min(row_at(event->position().toPoint()), items.size());
  if (event->source() == this) {
    // One of the page's own items moved to the item it was dropped on.
    const QListWidgetItem* moved = currentItem();
    const std::size_t from = moved ? static_cast<std::size_t>(moved->data(Qt::UserRole).toInt()) : items.size();
    if (from >= items.size() || from == at)
      return event->ignore();
    std::unique_ptr<draw::Shape> item = std::move(items[from]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(at, items.size())), std::move(item));
  } else {
    const QByteArray contents = event->mimeData()->data(QString::fromLatin1(shapes_mime_type));
    std::vector<std::unique_ptr<draw::Shape>> dropped;
    draw::StreamReader reader(reinterpret_cast<const std::uint8_t*>(contents.constData()),
                              static_cast<std::size_t>(contents.size()));
    if (!draw::read_shapes(reader, CExtDataModel::shape_classes(), dropped).ok() || dropped.empty())
      return event->ignore();
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(dropped.begin()),
                 std::make_move_iterator(dropped.end()));
  }
  // Told as a copy, so the list a page item came from does not remove its row itself.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  replace_items(std::move(items));
}

void SymbolPage::keyPressEvent(QKeyEvent* event) {
  const QListWidgetItem* current = currentItem();
  if (m_locked || event->key() != Qt::Key_Delete || !current)
    return QListWidget::keyPressEvent(event);
  std::vector<std::unique_ptr<draw::Shape>> items = cloned_items();
  const auto row = static_cast<std::size_t>(current->data(Qt::UserRole).toInt());
  if (row < items.size()) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(row));
    replace_items(std::move(items));
  }
  event->accept();
}

// Delete belongs to the page that has the focus, not to the window's shortcut of Cut.
bool SymbolPage::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      event->accept();
      return true;
    }
  }
  return QListWidget::event(event);
}

bool SymbolPage::replace_items(std::vector<std::unique_ptr<draw::Shape>> items) {
  draw::ToolboxPage edited{m_page.caption, std::move(items)};
  if (const int error = write_toolbox_page_file(m_file, edited); error != 0) {
    report_unwritable(m_file, error);
    return false;
  }
  const int row = currentRow();
  m_page = std::move(edited);
  clear();
  add_items();
  setCurrentRow(std::min(row, count() - 1));
  return true;
}

QStringList SymbolPage::mimeTypes() const { return {QString::fromLatin1(shapes_mime_type)}; }

QMimeData* SymbolPage::mimeData(const QList<QListWidgetItem*>& items) const {
  if (items.isEmpty())
    return nullptr;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(shapes_mime_type), symbol_contents(items.front()->data(Qt::UserRole).toInt()));
  return data;
}

SymbolToolBox::SymbolToolBox(QWidget* parent) : QToolBox(parent) {
  setObjectName(QStringLiteral("symbol_toolbox"));
  setAccessibleName(zov::gui::text(text::toolbox_symbols));
}

int SymbolToolBox::load(const std::string& folder, bool master_mode) {
  for (const ToolboxEntry& entry : read_toolbox_index(folder)) {
    auto read = [folder, file = entry.file] {
      draw::ToolboxPage page;
      read_toolbox_page_file(folder, file, page);
      return page;
    };
    auto* list = new SymbolPage(std::move(read), !master_mode, this);
    list->set_file(folder + "/" + entry.file);
    list->setAccessibleName(QString::fromStdString(zov::cp1252_to_utf8(entry.caption)));
    list->on_insert = [this](const QByteArray& contents) {
      if (on_insert)
        on_insert(contents);
    };
    addItem(list, QString::fromStdString(zov::cp1252_to_utf8(entry.caption)));
  }
  return count();
}

SymbolPage* SymbolToolBox::page(int index) const {
  auto* list = qobject_cast<SymbolPage*>(widget(index));
  if (list)
    list->read_now();
  return list;
}

} // namespace pentrix
