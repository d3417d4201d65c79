#include "viewer/app/values_bar.h"

#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/c_channel.h"
#include "viewer/core/viewer_ids.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace viewer {
namespace {

QString qt(unsigned id) { return QString::fromStdString(text(id)); }

constexpr int first_channel_row = 3; // after "Sample", "Time" and the separator

} // namespace

int values_bar_sample(int s, double first_interval, double offset, int first_last_sample) {
  if (offset > 0 && first_interval / 2 <= offset && s < first_last_sample)
    return s + 1;
  if (offset <= 0 && first_interval / 2 <= -offset && s != 0)
    return s - 1;
  return s;
}

ValuesBar::ValuesBar(QWidget* parent) : QDockWidget(qt(ids::ValuesCaption), parent) {
  setObjectName(QStringLiteral("values_bar"));
  setAccessibleName(qt(ids::ValuesCaption));
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  m_list = new QTableWidget(0, 2, this);
  m_list->setObjectName(QStringLiteral("values_list"));
  m_list->setAccessibleName(qt(ids::ValuesCaption));
  m_list->setHorizontalHeaderLabels({qt(ids::ValuesName), qt(ids::ValuesValue)});
  m_list->verticalHeader()->hide();
  m_list->setColumnWidth(0, 93);
  m_list->setColumnWidth(1, 93);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWidget(m_list);
}

void ValuesBar::ClearChannels() {
  m_channels.clear();
  m_list->setRowCount(0);
}

void ValuesBar::AddChannel(CChannel* channel) {
  if (std::find(m_channels.begin(), m_channels.end(), channel) != m_channels.end())
    return;
  if (m_channels.empty()) {
    m_list->setRowCount(first_channel_row);
    m_list->setItem(0, 0, new QTableWidgetItem(qt(ids::ValuesSample)));
    m_list->setItem(1, 0, new QTableWidgetItem(qt(ids::ValuesTime)));
    m_list->setItem(2, 0, new QTableWidgetItem(QStringLiteral("--------")));
  }
  m_channels.push_back(channel);
  const int row = first_channel_row + static_cast<int>(m_channels.size()) - 1;
  m_list->setRowCount(row + 1);
  auto* name = new QTableWidgetItem(QString::fromStdString(channel->GetName()));
  const uint32_t c = channel->GetColour();
  name->setForeground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  m_list->setItem(row, 0, name);
}

void ValuesBar::ShowValues(int s) {
  if (m_channels.empty())
    return;
  const CChannel& first = *m_channels.front();
  const auto set_value = [&](int row, const QString& value) {
    auto* item = new QTableWidgetItem(value);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list->setItem(row, 1, item);
  };
  set_value(0, QString::number(s));
  std::string time;
  first.FormatTime(s, time, 0, -1);
  set_value(1, QString::fromStdString(time));
  for (size_t i = 0; i < m_channels.size(); ++i) {
    CChannel& channel = *m_channels[i];
    const int sample = values_bar_sample(s, first.GetInterval(), channel.GetOffset(), first.GetCount() - 1);
    std::string value;
    if (channel.ValueText(sample, value))
      set_value(first_channel_row + static_cast<int>(i), QString::fromStdString(value));
  }
}

} // namespace viewer
