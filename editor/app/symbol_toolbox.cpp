#include "editor/app/symbol_toolbox.h"

#include "editor/app/toolbox_index.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/drawing_painter.h"
#include "editor/view/pentrix_ids.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"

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
