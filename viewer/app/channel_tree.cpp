#include "viewer/app/channel_tree.h"

#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <QKeyEvent>

namespace viewer {
namespace {

QColor to_qcolor(uint32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

template <class List>
void add_channels(QTreeWidgetItem* folder, const List& list, int kind) {
  for (size_t i = 0; i < list.size(); ++i) {
    auto* item = new QTreeWidgetItem(folder, {QString::fromStdString(list[i]->GetName())});
    item->setForeground(0, to_qcolor(list[i]->GetColour()));
    item->setData(0, ChannelTree::kind_role, kind);
    item->setData(0, ChannelTree::index_role, static_cast<int>(i));
  }
}

} // namespace

ChannelTree::ChannelTree(CRecorder& recorder, QWidget* parent) : QTreeWidget(parent), m_recorder(recorder) {
  setObjectName(QStringLiteral("channel_tree"));
  setAccessibleName(QString::fromStdString(text(ids::PaneChannels)));
  setHeaderHidden(true);
  connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { show_in_row(item); });
  rebuild();
}

QTreeWidgetItem* ChannelTree::add_folder(unsigned text_id) {
  auto* folder = new QTreeWidgetItem(this, {QString::fromStdString(text(text_id))});
  folder->setData(0, kind_role, Folder);
  return folder;
}

void ChannelTree::rebuild() {
  clear();
  add_channels(add_folder(ids::FolderAnalog), m_recorder.AnalogChannels(), AnalogItem);
  add_channels(add_folder(ids::FolderBinary), m_recorder.DigitalChannels(), DigitalItem);
  add_channels(add_folder(ids::FolderEvents), m_recorder.LogicalChannels(), LogicalItem);
  QTreeWidgetItem* display = add_folder(ids::FolderDisplay);
  for (int row = 0; row < static_cast<int>(m_recorder.Rows().size()); ++row) {
    std::string name;
    m_recorder.GetRowName(row, name);
    auto* item = new QTreeWidgetItem(display, {QString::fromStdString(name)});
    item->setData(0, kind_role, RowItem);
    item->setData(0, index_role, row);
  }
  expandAll();
}

bool ChannelTree::show_in_row(const QTreeWidgetItem* item) {
  if (!item)
    return false;
  const size_t index = static_cast<size_t>(item->data(0, index_role).toInt());
  CChartRow row;
  switch (item->data(0, kind_role).toInt()) {
  case AnalogItem: row.group.push_back(m_recorder.AnalogChannels().at(index).get()); break;
  case DigitalItem: row.digital = m_recorder.DigitalChannels().at(index).get(); break;
  case LogicalItem: row.logical = m_recorder.LogicalChannels().at(index).get(); break;
  default: return false;
  }
  m_recorder.Rows().push_back(std::move(row));
  rebuild();
  emit rows_changed();
  return true;
}

bool ChannelTree::remove_row(const QTreeWidgetItem* item) {
  if (!item || item->data(0, kind_role).toInt() != RowItem)
    return false;
  auto& rows = m_recorder.Rows();
  const int row = item->data(0, index_role).toInt();
  if (row < 0 || static_cast<size_t>(row) >= rows.size())
    return false;
  rows.erase(rows.begin() + row);
  QMetaObject::invokeMethod(this, &ChannelTree::rebuild, Qt::QueuedConnection);
  emit rows_changed();
  return true;
}

void ChannelTree::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && remove_row(currentItem()))
    return;
  QTreeWidget::keyPressEvent(event);
}

} // namespace viewer
