#include "editor/app/symbol_toolbox.h"

#include "editor/app/toolbox_index.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/drawing_painter.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/text/cp1252.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace pentrix {
namespace {

constexpr int icon_size = 40;
const QColor page_colour(118, 159, 211);

QPixmap symbol_picture(const draw::Shape& shape) {
  QPixmap picture(icon_size, icon_size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const draw::Rect r = shape.rect();
  const double scale = std::min((icon_size - 4.0) / std::max(1, r.width()), (icon_size - 4.0) / std::max(1, r.height()));
  painter.translate(icon_size / 2.0, icon_size / 2.0);
  painter.scale(std::min(scale, 2.0), std::min(scale, 2.0));
  painter.translate(-(r.left + r.width() / 2.0), -(r.top + r.height() / 2.0));
  paint_shape(painter, shape, false);
  return picture;
}

} // namespace

SymbolPage::SymbolPage(draw::ToolboxPage page, bool locked, QWidget* parent)
    : QListWidget(parent), m_page(std::move(page)) {
  setObjectName(QStringLiteral("symbol_page"));
  setAccessibleName(QString::fromStdString(zov::cp1252_to_utf8(m_page.caption)));
  setViewMode(QListView::IconMode);
  setIconSize(QSize(icon_size, icon_size));
  setGridSize(QSize(icon_size + 44, icon_size + 30));
  setWordWrap(true);
  setResizeMode(QListView::Adjust);
  setDragEnabled(true);
  setDragDropMode(locked ? QAbstractItemView::DragOnly : QAbstractItemView::DragDrop);
  setMovement(locked ? QListView::Static : QListView::Snap);
  setProperty("locked", locked);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, page_colour);
  setPalette(colours);
  for (std::size_t i = 0; i < m_page.items.size(); ++i) {
    const draw::Shape& symbol = *m_page.items[i];
    auto* item = new QListWidgetItem(QIcon(symbol_picture(symbol)),
                                     QString::fromStdString(zov::cp1252_to_utf8(symbol.props().name)), this);
    item->setData(Qt::UserRole, static_cast<int>(i));
    item->setToolTip(item->text());
  }
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (on_insert && item)
      on_insert(symbol_contents(item->data(Qt::UserRole).toInt()));
  });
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
  setAccessibleName(qtext(text::toolbox_symbols));
}

int SymbolToolBox::load(const std::string& folder, bool master_mode) {
  for (const ToolboxEntry& entry : read_toolbox_index(folder)) {
    draw::ToolboxPage page;
    read_toolbox_page_file(folder, entry.file, page);
    auto* list = new SymbolPage(std::move(page), !master_mode, this);
    list->setAccessibleName(QString::fromStdString(zov::cp1252_to_utf8(entry.caption)));
    list->on_insert = [this](const QByteArray& contents) {
      if (on_insert)
        on_insert(contents);
    };
    addItem(list, QString::fromStdString(zov::cp1252_to_utf8(entry.caption)));
  }
  return count();
}

SymbolPage* SymbolToolBox::page(int index) const { return qobject_cast<SymbolPage*>(widget(index)); }

} // namespace pentrix
