#include "viewer/core/c_recorder.h"

#include "platform/core/boundary_guard.h"
#include "viewer/core/sample_workers.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

namespace viewer {
namespace {

constexpr double ns_per_ms = 1'000'000.0;

// The channel at a caller's index, or null when the index is outside the list.
template <class Channel>
Channel* channel_at(const std::vector<std::unique_ptr<Channel>>& list, int32_t index) {
  return static_cast<uint32_t>(index) < list.size() ? list[static_cast<uint32_t>(index)].get() : nullptr;
}

// A callback operation as the converter module calls it: running out of memory is the
// operation's failure result, anything else thrown is reported at the boundary.
template <class Work>
int32_t guarded(const char* context, Work&& work, int32_t fallback) noexcept {
  return zov::guard_boundary(
      context,
      [&]() -> int32_t {
        try {
          return work();
        } catch (const std::bad_alloc&) {
          return fallback;
        }
      },
      fallback);
}

} // namespace

CRecorder::CRecorder(int64_t sample_budget, memory_probe available_memory)
    : m_sample_budget(sample_budget),
      m_available_memory(available_memory ? std::move(available_memory) : memory_probe{available_sample_memory}) {
  Clear();
  Reset();
}

CRecorder::~CRecorder() {
  Reset();
  Clear();
}

int32_t CRecorder::SetHeaderText(int32_t index, const char* text) {
  return guarded(
      "SetHeaderText",
      [&]() -> int32_t {
        if (!text || index < 0 || index >= header_text_count)
          return 0;
        m_header_texts[static_cast<size_t>(index)] = text;
        return 1;
      },
      0);
}

bool CRecorder::AdmitsSamples(int32_t count) const {
  return count >= 0 && count <= max_channel_samples && m_samples_held + count <= m_sample_budget;
}

bool CRecorder::FitsMemory(uint64_t bytes) const {
  const uint64_t available = m_available_memory();
  if (bytes <= available)
    return true;
  constexpr uint64_t megabyte = uint64_t{1} << 20;
  show_message(ids::RecordNoMemory,
               {std::to_string((bytes + megabyte - 1) / megabyte), std::to_string(available / megabyte)});
  return false;
}

bool CRecorder::ChannelFitsMemory(uint64_t bytes) {
  if (bytes <= m_reserved_bytes) {
    m_reserved_bytes -= bytes;
    return true;
  }
  return FitsMemory(bytes);
}

uint32_t CRecorder::ColourFor(int32_t colour) const {
  return colour < 0 ? default_colours[static_cast<size_t>(m_colour_counter) % default_colours.size()]
                    : static_cast<uint32_t>(colour);
}

void CRecorder::SetUp(CChannel& channel, const track_request& request) const {
  channel.SetName(request.name);
  channel.SetColour(ColourFor(request.colour));
  channel.SetCount(request.sample_count);
  channel.SetTrigger(request.trigger_sample);
  channel.SetWindow(0, request.sample_count - 1);
  channel.SetInterval(request.interval_ns / ns_per_ms);
  channel.SetOffset(request.offset_ns / ns_per_ms);
}

template <class Channel, class Prepare>
int32_t CRecorder::Create(const char* context, const track_request& request, int32_t held,
                          std::vector<std::unique_ptr<Channel>>& list, Prepare&& prepare) {
  return guarded(
      context,
      [&]() -> int32_t {
        if (!request.name || !request.reserved || request.sample_count < 0 || !AdmitsSamples(held))
          return -1;
        // Taking a channel's storage can take a while: the windows answer before it.
        PollProgress();
        auto channel = std::make_unique<Channel>();
        SetUp(*channel, request);
        if (!prepare(*channel))
          return -1;
        list.reserve(list.size() + 1);
        m_all.reserve(m_all.size() + 1);
        m_all.push_back(channel.get());
        list.push_back(std::move(channel));
        if (request.colour < 0)
          ++m_colour_counter;
        m_samples_held += held;
        return static_cast<int32_t>(list.size() - 1);
      },
      -1);
}

int32_t CRecorder::AddAnalogChannel(const char* name, const char* unit, const void* reserved, int32_t,
                                    int32_t colour, int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                                    int32_t trigger_sample) {
  const track_request request{unit ? name : nullptr, reserved, colour, offset_ns, interval_ns, sample_count,
                              trigger_sample};
  return Create("AddAnalogChannel", request, sample_count, m_analog, [&](CAnalogChannel& channel) {
    channel.SetUnit(unit);
    return ChannelFitsMemory(sample_block_bytes(sample_count, sizeof(double))) && channel.InitSamples();
  });
}

void CRecorder::PopulateDeferred() {
  populate_deferred_sample_storage();
  m_population_deferred = false;
}

int32_t CRecorder::SetAnalogSample(int32_t channel, int32_t sample, double value) {
  if (m_population_deferred) [[unlikely]]
    PopulateDeferred();
  CAnalogChannel* target = channel_at(m_analog, channel);
  return target && CountStored(1) ? target->SetSample(sample, value) : 0;
}

int32_t CRecorder::AddBinaryTrack(const char* name, const void* reserved, int32_t, int32_t colour,
                                  int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                                  int32_t trigger_sample) {
  const track_request request{name, reserved, colour, offset_ns, interval_ns, sample_count, trigger_sample};
  return Create("AddBinaryTrack", request, sample_count, m_digital, [&](CDigitalChannel& track) {
    return ChannelFitsMemory(sample_block_bytes(sample_count, 1)) && track.InitStates();
  });
}

int32_t CRecorder::SetBinaryState(int32_t track, int32_t sample, int32_t state) {
  if (m_population_deferred) [[unlikely]]
    PopulateDeferred();
  CDigitalChannel* target = channel_at(m_digital, track);
  return target && CountStored(1) ? target->SetState(sample, state) : 0;
}

int32_t CRecorder::AddEventTrack(const char* name, const void* reserved, int32_t, int32_t colour,
                                 int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                                 int32_t trigger_sample) {
  const track_request request{name, reserved, colour, offset_ns, interval_ns, sample_count, trigger_sample};
  return Create("AddEventTrack", request, 0, m_logical, [](CLogicalChannel&) { return true; });
}

int32_t CRecorder::AddEventText(int32_t track, int32_t sample, const char* text) {
  return guarded(
      "AddEventText",
      [&]() -> int32_t {
        CLogicalChannel* target = channel_at(m_logical, track);
        return text && target ? target->AddEvent(sample, text) : 0;
      },
      0);
}

int32_t CRecorder::GetSampleLimits(int64_t* per_channel, int64_t* per_record) {
  if (!per_channel || !per_record)
    return 0;
  *per_channel = max_channel_samples;
  *per_record = m_sample_budget;
  return 1;
}

int32_t CRecorder::ReserveRecord(int32_t analog_channels, int32_t analog_sample_bytes, int32_t binary_tracks,
                                 int32_t sample_count) {
  return guarded(
      "ReserveRecord",
      [&]() -> int32_t {
        if (analog_channels < 0 || binary_tracks < 0 || sample_count < 0 ||
            (analog_sample_bytes != 2 && analog_sample_bytes != 4 && analog_sample_bytes != 8))
          return 0;
        const uint64_t bytes =
            uint64_t(analog_channels) * sample_block_bytes(sample_count, static_cast<size_t>(analog_sample_bytes)) +
            uint64_t(binary_tracks) * sample_block_bytes(sample_count, 1);
        if (!FitsMemory(bytes))
          return 0;
        m_reserved_bytes = bytes;
        // The channels now to come get their pages together: on several cores before the first
        // sample stored alone, or as the cores that store whole rows write them.
        defer_sample_population(bytes, static_cast<size_t>(analog_channels) + static_cast<size_t>(binary_tracks));
        m_population_deferred = true;
        m_fresh_storage = false;
        m_analog_doubles = analog_sample_bytes == 8;
        return 1;
      },
      0);
}

namespace {

// The width a channel keeps the samples of a format in; false for a format not known.
bool width_of(const raw_analog_format& format, sample_width& width) {
  switch (format.type) {
  case raw_analog_format::int16:
    width = sample_width::int16;
    return true;
  case raw_analog_format::int32:
    width = sample_width::int32;
    return true;
  case raw_analog_format::float32:
    width = sample_width::float32;
    return true;
  default:
    return false;
  }
}

// The source width of a column of the channel's samples (the width it started in).
raw_column column_of(const CAnalogChannel& channel, const void* values, int32_t stride) {
  return {static_cast<const char*>(values), stride, channel.SourceWidth(), channel.SourceMarked()};
}

} // namespace

int32_t CRecorder::AddRawAnalogChannel(const char* name, const char* unit, int32_t colour, int32_t offset_ns,
                                       uint32_t interval_ns, int32_t sample_count, int32_t trigger_sample,
                                       const raw_analog_format* format) {
  sample_width width{};
  if (!format || !width_of(*format, width))
    return -1;
  const track_request request{unit ? name : nullptr, "", colour, offset_ns, interval_ns, sample_count,
                              trigger_sample};
  const sample_scale scale{format->multiplier, format->factor, format->offset};
  const bool marked = (format->flags & raw_analog_format::no_value_mark) != 0;
  const bool narrow = width == sample_width::int32 && (format->flags & raw_analog_format::narrow_counts) != 0;
  const sample_width kept = narrow ? sample_width::int16 : width;
  return Create("AddRawAnalogChannel", request, sample_count, m_analog, [&](CAnalogChannel& channel) {
    channel.SetUnit(unit);
    const size_t bytes = kept == sample_width::int16 ? 2 : 4;
    return ChannelFitsMemory(sample_block_bytes(sample_count, bytes)) && channel.InitSamples(kept, scale) &&
           channel.SetSource(width, marked);
  });
}

int32_t CRecorder::SetAnalogColumn(int32_t channel, int32_t first_sample, int32_t count, const void* values,
                                   int32_t stride_bytes) {
  return guarded(
      "SetAnalogColumn",
      [&]() -> int32_t {
        if (m_population_deferred) [[unlikely]]
          PopulateDeferred();
        CAnalogChannel* target = channel_at(m_analog, channel);
        if (!target || !values || count < 0 || stride_bytes < 0 || !CountStored(count))
          return 0;
        return target->SetBlock(first_sample, count, column_of(*target, values, stride_bytes));
      },
      0);
}

namespace {

// The rows of the file a part stores at a time, each channel of the part in turn: they stay in
// the caches while every channel's column is taken from them (measured on 64 channels of 16-bit
// counts: a third quicker than each channel's whole column in turn; 512 rather than 128 rows
// since the samples come in huge pages, whose channels' columns compete for fewer cache sets).
constexpr int32_t rows_per_tile = 512;
// Fewer samples than this in a block are stored on the calling thread: waking the cores would
// cost more than they save.
constexpr int64_t samples_worth_the_cores = 16384;

// Stores the columns of channels [first, end) of rows [row_begin, row_end), tile by tile:
// take(channel, its column in the tile, the tile's first row, rows); false when a channel
// refused its samples.
template <class Channel, class Take>
bool store_tiles(const std::vector<std::unique_ptr<Channel>>& channels, size_t first, size_t end, int32_t row_begin,
                 int32_t row_end, const char* values, int32_t channel_bytes, int32_t stride_bytes, Take&& take) {
  for (int32_t row = row_begin; row < row_end; row += rows_per_tile) {
    const int32_t rows = std::min(rows_per_tile, row_end - row);
    const char* tile = values + static_cast<ptrdiff_t>(row) * stride_bytes;
    for (size_t c = first; c < end; ++c)
      if (!take(*channels[c], tile + static_cast<ptrdiff_t>(c - first) * channel_bytes, row, rows))
        return false;
  }
  return true;
}

} // namespace

template <class Store>
int32_t CRecorder::StoreColumns(int32_t first, int32_t columns, size_t held, int32_t count, const void* values,
                                bool doubles, Store&& store) {
  // The channels of doubles created since ReserveRecord get the pages of their samples all at
  // once, before the first column is stored: the system gives a range of pages asked for
  // together for far less than the page faults of a first write cost (measured: Kelvara showed
  // a 64 x 1M ASCII record in about three quarters of the time). Counts get theirs as the cores
  // write them: given ahead, later loads of the same shape into that storage took a fifth longer.
  if (m_population_deferred) [[unlikely]] {
    m_fresh_storage = m_analog_doubles ? populate_deferred_sample_storage() : end_deferred_sample_population();
    m_population_deferred = false;
  }
  // Doubles are stored about twice as fast on two cores, and so is any column into fresh
  // storage, whose summary's pages the system clears as they are first written. Counts and states into
  // storage used before are copied as fast by one thread: bound by the memory, two cores only
  // spent more CPU time on it (measured on 64 channels of 16-bit counts on two cores: as quick,
  // with half as much CPU time again).
  const bool on_the_cores = doubles || m_fresh_storage;
  if (first < 0 || columns < 0 || int64_t{first} + columns > static_cast<int64_t>(held) || !values || count < 0)
    return 0;
  // A block of many rows would keep the windows from their events for long (more so where the
  // system gives the channels' pages slowly); a slice is large enough that waking the cores
  // for it costs little beside its samples.
  const int32_t slice_rows =
      columns > 0
          ? static_cast<int32_t>(std::max<int64_t>(rows_per_tile, (column_slice_samples + columns - 1) / columns))
          : count;
  int32_t row = 0;
  do {
    const int32_t rows = std::min(slice_rows, count - row);
    if (!CountStored(int64_t{rows} * columns))
      return 0;
    // Parts of a few channels each, more than there are cores, so that a core slowed by other
    // work leaves its share to the others; a small slice is stored here at once.
    const auto all = static_cast<size_t>(columns);
    const bool here = !on_the_cores || int64_t{rows} * columns < samples_worth_the_cores;
    const size_t parts = here ? std::min<size_t>(all, 1) : std::min(all, 4 * sample_worker_count());
    std::atomic<bool> stored{true};
    run_on_cores(parts, [&](size_t part) {
      bool taken = false;
      try {
        taken = store(static_cast<size_t>(first) + all * part / parts,
                      static_cast<size_t>(first) + all * (part + 1) / parts, row, row + rows);
      } catch (const std::bad_alloc&) { // no memory for a widening: the channel refuses, as one stored alone does
      }
      if (!taken)
        stored.store(false, std::memory_order_relaxed);
    });
    if (!stored.load())
      return 0;
    row += rows;
  } while (row < count);
  return 1;
}

int32_t CRecorder::SetAnalogColumns(int32_t first_channel, int32_t channels, int32_t first_sample, int32_t count,
                                    const void* values, int32_t channel_bytes, int32_t stride_bytes) {
  return guarded(
      "SetAnalogColumns",
      [&]() -> int32_t {
        if (channel_bytes < 0 || stride_bytes < 0)
          return 0;
        const bool doubles = first_channel >= 0 && static_cast<size_t>(first_channel) < m_analog.size() &&
                             m_analog[static_cast<size_t>(first_channel)]->SourceWidth() == sample_width::float64;
        return StoreColumns(first_channel, channels, m_analog.size(), count, values, doubles,
                            [&](size_t first, size_t end, int32_t row, int32_t end_row) {
          const char* column = static_cast<const char*>(values) +
                               static_cast<ptrdiff_t>(first - static_cast<size_t>(first_channel)) * channel_bytes;
          return store_tiles(m_analog, first, end, row, end_row, column, channel_bytes, stride_bytes,
                             [&](CAnalogChannel& channel, const char* at, int32_t row, int32_t rows) {
                               return channel.SetBlock(int64_t{first_sample} + row, rows,
                                                       column_of(channel, at, stride_bytes)) != 0;
                             });
        });
      },
      0);
}

int32_t CRecorder::SetBinaryColumns(int32_t first_track, int32_t tracks, int32_t first_sample, int32_t count,
                                    const void* states, int32_t track_bytes, int32_t stride_bytes) {
  return guarded(
      "SetBinaryColumns",
      [&]() -> int32_t {
        if (track_bytes < 0 || stride_bytes < 0)
          return 0;
        return StoreColumns(first_track, tracks, m_digital.size(), count, states, false,
                            [&](size_t first, size_t end, int32_t row, int32_t end_row) {
          const char* column = static_cast<const char*>(states) +
                               static_cast<ptrdiff_t>(first - static_cast<size_t>(first_track)) * track_bytes;
          return store_tiles(m_digital, first, end, row, end_row, column, track_bytes, stride_bytes,
                             [&](CDigitalChannel& track, const char* at, int32_t row, int32_t rows) {
                               return track.SetStates(int64_t{first_sample} + row, rows, at, stride_bytes) != 0;
                             });
        });
      },
      0);
}

int32_t CRecorder::SetBinaryColumn(int32_t track, int32_t first_sample, int32_t count, const void* words,
                                   int32_t stride_bytes, int32_t bit) {
  if (m_population_deferred) [[unlikely]]
    PopulateDeferred();
  CDigitalChannel* target = channel_at(m_digital, track);
  if (!target || !words || stride_bytes < 0 || count < 0 || !CountStored(count))
    return 0;
  return target->SetColumn(first_sample, count, static_cast<const char*>(words), stride_bytes, bit);
}

void CRecorder::Clear() {
  PopulateDeferred(); // ends a deferral a refused load began
  m_colour_counter = 0;
  m_all.assign(1, &m_time_scale);
  m_rows.clear();
  m_analog.clear();
  m_digital.clear();
  m_logical.clear();
  m_samples_held = 0;
  m_fresh_storage = false;
  m_reserved_bytes = 0;
  m_samples_stored = 0;
  m_next_poll = poll_samples;
  m_load_stopped = false;
}

void CRecorder::PollProgress() {
  m_next_poll = m_samples_stored + poll_samples;
  if (!m_progress)
    return;
  // The port runs the windows' events; whatever it throws stops the load, never the loader.
  const bool go_on = zov::guard_boundary(
      "load progress", [&] { return m_progress->Continue(m_samples_stored, m_samples_held); }, false);
  m_load_stopped = m_load_stopped || !go_on;
}

void CRecorder::Reset() {
  m_colour_counter = 0;
  m_chart_height = 50;
  m_header_texts.fill(" ");
  m_rows.clear();
  m_time_scale.ResetDefaults();
  m_layout_pending = 1;
  m_cursors_shown = 0;
  m_cursor_drag = 0;
  m_workspace_changed = 0;
  m_line_frequency = 0;
}

int CRecorder::InitWindow() {
  if (m_population_deferred)
    PopulateDeferred();
  const CChannel* source = !m_analog.empty()    ? static_cast<const CChannel*>(m_analog.front().get())
                           : !m_digital.empty() ? static_cast<const CChannel*>(m_digital.front().get())
                           : !m_logical.empty() ? static_cast<const CChannel*>(m_logical.front().get())
                                                : nullptr;
  const int end = source ? source->GetCount() : 1;
  const double interval = source ? source->GetInterval() : 1.0;
  const int trigger = source ? source->GetTrigger() : 0;
  m_window_start = 0;
  m_window_end = end;
  m_time_scale.SetWindow(0, end);
  m_time_scale.SetCount(end);
  m_time_scale.SetInterval(interval);
  m_time_scale.SetTrigger(trigger);
  for (CChannel* channel : m_all)
    if (channel != &m_time_scale) {
      channel->CompleteSamples();
      channel->SetWindow(0, end);
    }
  m_record_sample_count = end;
  m_record_trigger = trigger;
  m_record_interval = interval;
  return 1;
}

bool CRecorder::FinishLoad() {
  // Each channel on its own, on several cores.
  std::atomic<bool> summaries{true};
  run_on_cores(m_all.size(), [&](size_t index) {
    CChannel& channel = *m_all[index];
    bool built = false;
    try {
      channel.AlignToOffset();
      channel.SetWindow(m_window_start, m_window_end);
      built = channel.BuildSummary();
    } catch (const std::bad_alloc&) { // no memory for the summary: the channel is drawn from its samples
    }
    if (!built)
      summaries.store(false, std::memory_order_relaxed);
  });
  // What the record before left and this one did not take.
  release_kept_sample_storage();
  m_layout_pending = 1;
  return summaries.load();
}

void CRecorder::SetWindow(int start, int end) {
  m_window_start = start;
  m_window_end = end;
  for (CChannel* channel : m_all)
    channel->SetWindow(start, end);
}

CChannel* CRecorder::ReferenceChannel() const {
  if (m_rows.empty())
    return nullptr;
  const CChartRow& first = m_rows.front();
  if (!first.group.empty())
    return first.group.front();
  return first.digital ? static_cast<CChannel*>(first.digital) : first.logical;
}

int CRecorder::GetRowName(int row, std::string& out) const {
  if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
    return 0;
  const CChartRow& shown = m_rows[static_cast<size_t>(row)];
  if (!shown.group.empty()) {
    out.clear();
    for (const CAnalogChannel* channel : shown.group)
      out += (out.empty() ? "" : ", ") + channel->ShownName();
    return 1;
  }
  const CChannel* single = shown.digital ? static_cast<const CChannel*>(shown.digital) : shown.logical;
  if (!single)
    return 0;
  out = single->ShownName();
  return 1;
}

int64_t CRecorder::MemoryBytes() const {
  int64_t bytes = 0;
  for (const CChannel* channel : m_all)
    bytes += channel->MemoryBytes();
  return bytes;
}

void CRecorder::MakeFileName(std::string& name) {
  static constexpr std::string_view replaced = ".:;, <>-/+()*^[]{}=|'\"";
  for (char& c : name)
    if (replaced.find(c) != std::string_view::npos)
      c = '_';
}

} // namespace viewer
