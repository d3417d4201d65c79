#pragma once
// The "Values" bar: the sample of the values cursor, its time, and the value of every channel
// the chart shows, each channel's row in its colour.

#include <QDockWidget>

#include <vector>

namespace viewer {

class ViewerListCtrl;

class CChannel;
class CPrefs;

/// The sample a channel shows in the bar for the cursor's sample s: the next one when its
/// offset reaches half the first channel's interval ahead, the previous one when it lies that
/// far behind (never before sample 0 or after the first channel's last sample).
int values_bar_sample(int s, double first_interval, double offset, int first_last_sample);

class ValuesBar final : public QDockWidget {
  Q_OBJECT

public:
  /// Made with the display font of prefs.
  explicit ValuesBar(const CPrefs& prefs, QWidget* parent = nullptr);

  /// The list takes the display font of prefs again (after the preferences changed).
  void RecreateFont(const CPrefs& prefs);
  void ClearChannels();
  /// Appends a channel (once) with its name in its colour.
  void AddChannel(CChannel* channel);
  int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
  /// The values of sample s.
  void ShowValues(int s);
  /// Each channel's row takes the channel's colour now (after a channel's colour changed).
  void RepaintColours();
  ViewerListCtrl& list() const { return *m_list; }

private:
  /// Widens the value column where a value would be cut; it never gets narrower.
  void FitValueColumn();

  ViewerListCtrl* m_list = nullptr;
  std::vector<CChannel*> m_channels;
};

} // namespace viewer
