/*
 * Keeps a docked two-column list in step with a set of channels. When the first channel arrives,
 * AddChannel makes two text rows and a separator, then one row per channel, so channel i sits in
 * row first_channel_row + i; ShowValues and RepaintColours count on that match. ClearChannels
 * therefore empties channels and rows together. The channel pointers are not owned and are used
 * again by later calls, so the channels must live until they are cleared.
 */
#include "viewer/app/values_bar.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "viewer/chart/pref_fonts.h"
#include "viewer/app/viewer_list_ctrl.h"
#include "platform/gui/control_ids.h"
#include "viewer/core/c_channel.h"
#include "viewer/core/viewer_ids.h"


#include <algorithm>

namespace viewer {
namespace {


constexpr int first_channel_row = 3; // after "Sample", "Time" and the separator
constexpr int column_width = 93;
constexpr int list_id = 1003;

} // namespace

int values_bar_sample(int s, double first_interval, double offset, int first_last_sample) {
  // With an interval of 0.01, an offset of 0.006 reaches the half, 0.005, and sample 10 becomes
  // 11; an offset of 0.004 leaves it at 10. An offset of -0.006 gives 9 by the test below.
  if (offset > 0 && first_interval / 2 <= offset && s < first_last_sample)
    return s + 1;
  if (offset <= 0 && first_interval / 2 <= -offset && s != 0)
    return s - 1;
  return s;
}

ValuesBar::ValuesBar(const CPrefs& prefs, QWidget* parent) : QDockWidget(zov::gui::text(ids::ValuesCaption), parent) {
  setObjectName(QStringLiteral("values_bar"));
  setAccessibleName(zov::gui::text(ids::ValuesCaption));
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  m_list = new ViewerListCtrl(this);
  zov::gui::set_control_id(m_list, list_id);
  m_list->setAccessibleName(zov::gui::text(ids::ValuesCaption));
  m_list->InsertColumn(0, zov::gui::text(ids::ValuesName), LVCFMT_LEFT, column_width);
  m_list->InsertColumn(1, zov::gui::text(ids::ValuesValue), LVCFMT_RIGHT, column_width);
  m_list->set_text_coloring(TVisualListCtrl::COLORING_TEXT);
  setWidget(m_list);
  RecreateFont(prefs);
}

void ValuesBar::RecreateFont(const CPrefs& prefs) {
  m_list->setFont(zov::gui::to_qfont(get_font(prefs, pref_font::display)));
  // A larger font can cut values that fitted before.
  FitValueColumn();
  m_list->viewport()->update();
}

void ValuesBar::FitValueColumn() {
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    if (m_list->IsCellTextCut(row, 1)) {
      m_list->AutoSizeColumns(1);
      // The starting width is the lower limit: an automatic width of 80 is raised to 93, one of
      // 120 stays.
      m_list->SetColumnWidth(1, std::max(m_list->GetColumnWidth(1), column_width));
      return;
    }
}

void ValuesBar::ClearChannels() {
  m_channels.clear();
  m_list->DeleteAllItems();
}

void ValuesBar::AddChannel(CChannel* channel) {
  if (std::find(m_channels.begin(), m_channels.end(), channel) != m_channels.end())
    return;
  if (m_channels.empty()) {
    m_list->InsertItem(0, zov::gui::text(ids::ValuesSample));
    m_list->InsertItem(1, zov::gui::text(ids::ValuesTime));
    m_list->InsertSeparator(2, TVisualListCtrl::SEPARATOR_SINGLE);
  }
  m_channels.push_back(channel);
  // The channel is already in m_channels, so the size counts it: the first goes to row 3 + 1 - 1 =
  // 3, the second to row 4.
  m_list->InsertItem(first_channel_row + static_cast<int>(m_channels.size()) - 1,
                     QString::fromStdString(channel->ShownName()));
  RepaintColours();
}

void ValuesBar::RepaintColours() {
  for (size_t i = 0; i < m_channels.size(); ++i)
    m_list->set_text_color(first_channel_row + static_cast<int>(i), m_channels[i]->GetColour());
  m_list->viewport()->update();
}

void ValuesBar::ShowValues(int s) {
  if (m_channels.empty())
    return;
  const CChannel& first = *m_channels.front();
  const auto set_value = [&](int row, const QString& value) { m_list->SetItemText(row, 1, value); };
  set_value(0, QString::number(s));
  std::string time;
  first.FormatTime(s, time, 0, -1);
  set_value(1, QString::fromStdString(time));
  for (size_t i = 0; i < m_channels.size(); ++i) {
    CChannel& channel = *m_channels[i];
    // The first channel sets the interval and the upper limit for every row; only the offset is
    // the row's own.
    const int sample = values_bar_sample(s, first.GetInterval(), channel.GetOffset(), first.GetCount() - 1);
    std::string value;
    if (channel.ValueText(sample, value))
      set_value(first_channel_row + static_cast<int>(i), QString::fromStdString(value));
  }
  FitValueColumn();
}

} // namespace viewer
