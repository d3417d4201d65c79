#include "viewer/core/c_recorder.h"

#include "platform/core/boundary_guard.h"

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

CRecorder::CRecorder(int64_t sample_budget) : m_sample_budget(sample_budget) {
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
    return channel.InitSamples();
  });
}

int32_t CRecorder::SetAnalogSample(int32_t channel, int32_t sample, double value) {
  CAnalogChannel* target = channel_at(m_analog, channel);
  return target ? target->SetSample(sample, value) : 0;
}

int32_t CRecorder::AddBinaryTrack(const char* name, const void* reserved, int32_t, int32_t colour,
                                  int32_t offset_ns, uint32_t interval_ns, int32_t sample_count,
                                  int32_t trigger_sample) {
  const track_request request{name, reserved, colour, offset_ns, interval_ns, sample_count, trigger_sample};
  return Create("AddBinaryTrack", request, sample_count, m_digital,
                [](CDigitalChannel& track) { return track.InitStates(); });
}

int32_t CRecorder::SetBinaryState(int32_t track, int32_t sample, int32_t state) {
  CDigitalChannel* target = channel_at(m_digital, track);
  return target ? target->SetState(sample, state) : 0;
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

void CRecorder::Clear() {
  m_colour_counter = 0;
  m_all.assign(1, &m_time_scale);
  m_rows.clear();
  m_analog.clear();
  m_digital.clear();
  m_logical.clear();
  m_samples_held = 0;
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
}

int CRecorder::InitWindow() {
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
  bool summaries = true;
  for (CChannel* channel : m_all) {
    channel->AlignToOffset();
    channel->SetWindow(m_window_start, m_window_end);
    summaries = channel->BuildSummary() && summaries;
  }
  // What the record before left and this one did not take.
  release_kept_sample_storage();
  m_layout_pending = 1;
  return summaries;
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
      out += (out.empty() ? "" : ", ") + channel->GetName();
    return 1;
  }
  const CChannel* single = shown.digital ? static_cast<const CChannel*>(shown.digital) : shown.logical;
  if (!single)
    return 0;
  out = single->GetName();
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
