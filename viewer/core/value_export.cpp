/*
 * Builds the text and .qez exports in memory and writes the finished bytes in one call.
 * export_values runs the command: the chooser supplies path and flags, the write check follows,
 * and only then is the content built. Both builders pick their channels through chosen_channels,
 * so the same flags give the same columns or blocks in the same order. The .qez builder fills a
 * zeroed header at fixed offsets, then appends one equally long block per channel.
 */
#include "viewer/core/value_export.h"

#include "platform/core/resource_scope_port.h"
#include "viewer/core/c_analog_channel.h"
#include "viewer/core/c_digital_channel.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/export_file.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace viewer {
namespace {

constexpr char line_end[] = "\r\n";
constexpr size_t qez_device_size = 256;
constexpr size_t qez_time_size = 64;

// Entry 0 is the time scale, so flags are shifted by one: {1, 0, 1} picks entries 1 and 3.
// Channels beyond the end of flags are left out.
std::vector<CChannel*> chosen_channels(const CRecorder& model, const std::vector<int>& flags) {
  std::vector<CChannel*> chosen;
  const auto& all = model.AllChannels();
  for (size_t i = 1; i < all.size(); ++i)
    if (i - 1 < flags.size() && flags[i - 1] != 0)
      chosen.push_back(all[i]);
  return chosen;
}

// text into a zero-filled field of size bytes at out, cut to keep its terminator.
void put_text(std::string& out, size_t offset, size_t size, std::string text) {
  CRecorder::MakeFileName(text);
  // The field must already exist in out, since memcpy does not grow it. A 300-character text in a
  // 256-byte field keeps 255 characters, and the last byte stays zero.
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(out.data() + offset, text.data(), length);
}

// Shifting gives low byte first on any host: 340 (0x154) becomes 54 01 00 00.
void put_u32(std::string& out, size_t offset, uint32_t value) {
  for (int b = 0; b < 4; ++b)
    out[offset + static_cast<size_t>(b)] = static_cast<char>((value >> (8 * b)) & 0xFF);
}

void append_double(std::string& out, double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  for (int b = 0; b < 8; ++b)
    out += static_cast<char>((bits >> (8 * b)) & 0xFF);
}

// Samples past a channel's own end become 0.0, which keeps all blocks the same length.
double qez_value(CChannel& channel, int sample) {
  switch (channel.GetKind()) {
  case CChannel::Analog: {
    auto& analog = static_cast<CAnalogChannel&>(channel);
    return sample < analog.GetCount() ? analog.GetSample(sample) : 0.0;
  }
  case CChannel::Digital: {
    auto& digital = static_cast<CDigitalChannel&>(channel);
    return sample < digital.GetCount() && digital.GetState(sample) == CDigitalChannel::On ? 1.0 : 0.0;
  }
  default: return 0.0;
  }
}

// Without the clamp, a trigger of -1 would be stored as 4294967295.
uint32_t count_field(int value) { return static_cast<uint32_t>(std::max(value, 0)); }

} // namespace

uint32_t qez_rate(double interval_ms) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(interval_ms > 0.0))
    return 1;
  const double rate = std::trunc(1'000'000'000.0 / interval_ms);
  constexpr double largest = std::numeric_limits<uint32_t>::max();
  // Compared as doubles before the cast, because converting an out-of-range double is undefined.
  // An interval of 0.1 gives 10,000,000,000 and is capped.
  return rate >= largest ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(rate);
}

std::string build_text_export(CRecorder& model, const std::vector<int>& flags) {
  const std::vector<CChannel*> chosen = chosen_channels(model, flags);
  std::string out;
  for (int i = 0; i < CRecorder::header_text_count; ++i)
    out += model.GetHeaderText(i) + line_end;
  out += "Sample";
  for (const CChannel* channel : chosen)
    out += "\t" + channel->GetName() + " [" + channel->GetUnit() + "]";
  out += line_end;
  std::string value;
  for (int s = 0; s < model.GetRecordSampleCount(); ++s) {
    out += std::to_string(s) + "\t";
    for (CChannel* channel : chosen) {
      if (!channel->RawValueText(s, value))
        value = "??";
      // The tab follows each value, whereas the heading puts it before each name; columns still
      // align because the sample number brings its own tab.
      out += value + " \t";
    }
    out += line_end;
  }
  return out;
}

std::string build_qez_export(CRecorder& model, const std::vector<int>& flags) {
  const std::vector<CChannel*> chosen = chosen_channels(model, flags);
  const int samples = std::max(model.GetRecordSampleCount(), 0);
  // Bytes 336 to 339 are not written below and remain the closing zero word.
  std::string out(qez_header_size, '\0');
  put_text(out, 0, qez_device_size, model.GetHeaderText(2));
  put_text(out, qez_device_size, qez_time_size, model.GetHeaderText(3));
  put_u32(out, 320, qez_rate(model.GetRecordInterval()));
  put_u32(out, 324, static_cast<uint32_t>(chosen.size()));
  put_u32(out, 328, count_field(samples));
  put_u32(out, 332, count_field(model.GetRecordTrigger()));
  // Two channels of 1000 samples need 2 * (64 + 8000) = 16128 bytes after the header.
  out.reserve(out.size() + chosen.size() * (qez_name_size + 8 * static_cast<size_t>(samples)));
  for (CChannel* channel : chosen) {
    const size_t name_at = out.size();
    out.append(qez_name_size, '\0');
    put_text(out, name_at, qez_name_size, channel->GetName());
    for (int s = 0; s < samples; ++s)
      append_double(out, qez_value(*channel, s));
  }
  return out;
}

int export_values(CRecorder& model, CExportChooser& chooser, value_format format) {
  if (!model.HasChannels())
    return 0;
  const bool text = format == value_format::text;
  const auto chosen = choose_export(model, chooser, text ? ids::TextExportFilter : ids::TavikExportFilter,
                                    text ? ids::CmdExportAscii : ids::CmdExportTavik, text ? "txt" : "qez");
  if (!chosen)
    return 0;
  if (!may_write_export(model, {chosen->path}))
    return 0;
  const std::string bytes = text ? build_text_export(model, chosen->flags) : build_qez_export(model, chosen->flags);
  // A cancelled choice, a refused check and a failed write all return 0.
  return write_export_file(chosen->path, bytes) ? 1 : 0;
}

} // namespace viewer
