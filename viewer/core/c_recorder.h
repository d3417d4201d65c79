#pragma once
// The chart model of the record viewer: the record that is shown (channels, header texts,
// the visible sample window) and the display rows. Loaders fill it through its
// CRecorderCallback side; views read it. No user interface here.
//
// Limits a record from outside cannot push past: a channel holds at most
// max_channel_samples samples, and all channels of a record together at most the sample budget
// given to the constructor; a channel beyond either, with a negative count or whose storage
// cannot be allocated is refused with -1 and leaves the model as it was. Storage larger than
// the memory available is refused before it is taken, and the user is told both sizes.
//
// The suite's own readers deliver whole columns through the CSampleBlocks side, kept in the
// width the file gives them.

#include "interfaces/c_recorder_callback.h"
#include "interfaces/c_sample_blocks.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_digital_channel.h"
#include "viewer/core/c_logical_channel.h"
#include "viewer/core/c_marker.h"
#include "viewer/core/load_progress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace viewer {

// One display row: a group of overlaid analog channels, or one digital or logical channel.
struct CChartRow {
  static constexpr int max_group = 10; // channels a group holds (a snapshot has room for 10)

  std::vector<CAnalogChannel*> group;
  CDigitalChannel* digital = nullptr;
  CLogicalChannel* logical = nullptr;
};

class CRecorder : public CRecorderCallback, public CSampleBlocks {
public:
  static constexpr int header_text_count = 8;
  static constexpr int64_t max_channel_samples = int64_t{1} << 27;
  static constexpr int64_t default_sample_budget = int64_t{1} << 29;
  static constexpr std::array<uint32_t, 6> default_colours = {0xFF0000, 0x00AF00, 0x0000FF,
                                                              0x808000, 0x008080, 0x800080};

  // available_memory answers the bytes a record's samples may still take (a test gives a
  // machine with less memory).
  using memory_probe = std::function<uint64_t()>;
  explicit CRecorder(int64_t sample_budget = default_sample_budget, memory_probe available_memory = {});
  virtual ~CRecorder();
  CRecorder(const CRecorder&) = delete;
  CRecorder& operator=(const CRecorder&) = delete;

  // --- the receiving side of a converter ---
  int32_t SetHeaderText(int32_t index, const char* text) override;
  int32_t AddAnalogChannel(const char* name, const char* unit, const void* reserved, int32_t reserved2, int32_t colour,
                           int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                           int32_t trigger_sample) override;
  int32_t SetAnalogSample(int32_t channel, int32_t sample, double value) override;
  int32_t AddBinaryTrack(const char* name, const void* reserved, int32_t reserved2, int32_t colour, int32_t offset_ns,
                         uint32_t interval_ns, int32_t sample_count, int32_t trigger_sample) override;
  int32_t SetBinaryState(int32_t track, int32_t sample, int32_t state) override;
  int32_t AddEventTrack(const char* name, const void* reserved, int32_t reserved2, int32_t colour, int32_t offset_ns,
                        uint32_t interval_ns, int32_t sample_count, int32_t trigger_sample) override;
  int32_t AddEventText(int32_t track, int32_t sample, const char* text) override;
  int32_t GetSampleLimits(int64_t* per_channel, int64_t* per_record) override;

  // --- the column side of the suite's own readers ---
  int32_t ReserveRecord(int32_t analog_channels, int32_t analog_sample_bytes, int32_t binary_tracks,
                        int32_t sample_count) override;
  int32_t AddRawAnalogChannel(const char* name, const char* unit, int32_t colour, int32_t offset_ns,
                              uint32_t interval_ns, int32_t sample_count, int32_t trigger_sample,
                              const raw_analog_format* format) override;
  int32_t SetAnalogColumn(int32_t channel, int32_t first_sample, int32_t count, const void* values,
                          int32_t stride_bytes) override;
  int32_t SetBinaryColumn(int32_t track, int32_t first_sample, int32_t count, const void* words,
                          int32_t stride_bytes, int32_t bit) override;
  int32_t SetAnalogColumns(int32_t first_channel, int32_t channels, int32_t first_sample, int32_t count,
                           const void* values, int32_t channel_bytes, int32_t stride_bytes) override;
  int32_t SetBinaryColumns(int32_t first_track, int32_t tracks, int32_t first_sample, int32_t count,
                           const void* states, int32_t track_bytes, int32_t stride_bytes) override;

  // --- the model ---
  /// Deletes every channel and row; the colour sequence starts again.
  void Clear();
  /// Header texts back to one blank each, no rows, no line frequency, the time scale's defaults.
  void Reset();
  /// Takes the chart's time scale from the first analog channel, else the first digital, else
  /// the first logical one; the window becomes the whole record; the samples a loader left out
  /// become 0. Answers 1.
  int InitWindow();
  /// The end of a load: every channel aligns its samples to its time offset, takes the
  /// model's window and builds its summaries; the storage kept from the record before is
  /// freed. False when a summary could not be built (the channel is then drawn from its
  /// samples).
  bool FinishLoad();

  int HasChannels() const { return m_all.size() > 1 ? 1 : 0; }
  const std::string& GetHeaderText(int index) const { return m_header_texts.at(static_cast<size_t>(index)); }
  const std::vector<std::unique_ptr<CAnalogChannel>>& AnalogChannels() const { return m_analog; }
  const std::vector<std::unique_ptr<CDigitalChannel>>& DigitalChannels() const { return m_digital; }
  const std::vector<std::unique_ptr<CLogicalChannel>>& LogicalChannels() const { return m_logical; }
  /// The time scale first, then every channel in the order of creation.
  const std::vector<CChannel*>& AllChannels() const { return m_all; }
  CMarker& TimeScale() { return m_time_scale; }

  std::vector<CChartRow>& Rows() { return m_rows; }
  /// The first channel of the first row; null without rows.
  CChannel* ReferenceChannel() const;
  /// The shown names of a row's channels joined by ", "; 0 for no such row or an empty one.
  int GetRowName(int row, std::string& out) const;

  int GetWindowStart() const { return m_window_start; }
  int GetWindowEnd() const { return m_window_end; }
  /// The visible sample window (end exclusive) of the model and of every channel.
  void SetWindow(int start, int end);

  /// Set when the user changed colours, rows, factors or the window since the last load or
  /// snapshot.
  void SetWorkspaceChanged(int on) { m_workspace_changed = on ? 1 : 0; }
  int GetWorkspaceChanged() const { return m_workspace_changed; }
  int GetRecordSampleCount() const { return m_record_sample_count; }
  int GetRecordTrigger() const { return m_record_trigger; }
  double GetRecordInterval() const { return m_record_interval; }
  int GetColourCounter() const { return m_colour_counter; }
  int GetChartHeight() const { return m_chart_height; }
  int GetLayoutPending() const { return m_layout_pending; }
  int GetCursorsShown() const { return m_cursors_shown; }

  void SetRecordPath(const std::string& path) { m_record_path = path; }
  const std::string& GetRecordPath() const { return m_record_path; }
  void SetRecordDate(const std::string& date) { m_record_date = date; }
  const std::string& GetRecordDate() const { return m_record_date; }
  /// The line frequency the record names, in Hz; 0 when it names none.
  void SetLineFrequency(double hertz) { m_line_frequency = hertz; }
  double GetLineFrequency() const { return m_line_frequency; }

  /// The port a load reports its progress to and is stopped through (null: none). Clear
  /// starts the count of stored samples again and ends a stop.
  void SetLoadProgress(CLoadProgress* progress) { m_progress = progress; }
  /// True once the progress port stopped the load; every sample is refused until Clear.
  bool LoadStopped() const { return m_load_stopped; }
  /// The samples stored since the last Clear.
  int64_t SamplesStored() const { return m_samples_stored; }
  /// Every store of samples passes here (count: how many); false when the load was stopped
  /// and they are to be refused. Asks the progress port every poll_samples samples.
  bool CountStored(int64_t count) {
    m_samples_stored += count;
    if (m_samples_stored >= m_next_poll)
      PollProgress();
    return !m_load_stopped;
  }
  static constexpr int64_t poll_samples = int64_t{1} << 16;
  /// A block of columns is stored (and counted) in slices of rows of at least this many samples.
  static constexpr int64_t column_slice_samples = int64_t{1} << 20;

  /// Bytes the channels hold for their data.
  int64_t MemoryBytes() const;
  /// Replaces every character a file name cannot carry by "_".
  static void MakeFileName(std::string& name);

private:
  struct track_request {
    const char* name;
    const void* reserved;
    int32_t colour;
    int32_t offset_ns;
    uint32_t interval_ns;
    int32_t sample_count;
    int32_t trigger_sample;
  };

  bool AdmitsSamples(int32_t count) const;
  // Gives the channels created since ReserveRecord their pages, all together.
  void PopulateDeferred();
  // Whether bytes of storage fit the memory available; tells the user when not.
  bool FitsMemory(uint64_t bytes) const;
  // The same for a channel's storage: within what ReserveRecord found room for, it is taken
  // from that without asking the system again (a record of many channels asked it for each).
  bool ChannelFitsMemory(uint64_t bytes);
  void PollProgress();
  // Checks a block of columns (first + columns <= held, count samples each) and stores columns
  // [first, first + columns), on several cores when they are doubles or their channels' storage
  // is fresh, store(first, end, row, end_row) a part of a few channels each; a large block in slices of rows of about column_slice_samples samples, each
  // counted before it is stored, so that the load's progress is asked within the block too. 0 when the
  // block is refused, the load stopped or a part did not take its samples.
  template <class Store>
  int32_t StoreColumns(int32_t first, int32_t columns, size_t held, int32_t count, const void* values,
                       bool doubles, Store&& store);
  uint32_t ColourFor(int32_t colour) const;
  void SetUp(CChannel& channel, const track_request& request) const;
  // Creates a channel of the request, prepares it (false: refused) and appends it to list and
  // to all channels; -1 and nothing changed when any of it fails. held: the samples it holds.
  template <class Channel, class Prepare>
  int32_t Create(const char* context, const track_request& request, int32_t held,
                 std::vector<std::unique_ptr<Channel>>& list, Prepare&& prepare);

  CMarker m_time_scale;
  std::array<std::string, header_text_count> m_header_texts;
  std::vector<std::unique_ptr<CAnalogChannel>> m_analog;
  std::vector<std::unique_ptr<CDigitalChannel>> m_digital;
  std::vector<std::unique_ptr<CLogicalChannel>> m_logical;
  std::vector<CChannel*> m_all;
  std::vector<CChartRow> m_rows;
  int64_t m_sample_budget;
  memory_probe m_available_memory;
  uint64_t m_reserved_bytes = 0; // of ReserveRecord's, not yet taken by a channel
  int64_t m_samples_held = 0;
  bool m_population_deferred = false;
  bool m_fresh_storage = false; // the load's channels got fresh blocks, without pages yet
  bool m_analog_doubles = false; // the reserved record's analog samples are doubles
  int m_colour_counter = 0;
  int m_chart_height = 50;
  int m_window_start = 0;
  int m_window_end = 0;
  int m_layout_pending = 1;
  int m_cursors_shown = 0;
  int m_cursor_drag = 0;
  int m_workspace_changed = 0;
  int m_record_sample_count = 0;
  int m_record_trigger = 0;
  double m_record_interval = 1.0;
  double m_line_frequency = 0;
  CLoadProgress* m_progress = nullptr;
  int64_t m_samples_stored = 0;
  int64_t m_next_poll = poll_samples;
  bool m_load_stopped = false;
  std::string m_record_path;
  std::string m_record_date;
};

} // namespace viewer
