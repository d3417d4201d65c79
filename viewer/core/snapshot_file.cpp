/*
 * Stores a record's workspace in a block file and puts it back. Saving runs from save_snapshot
 * through snapshot_bytes, which builds the complete file in memory, one row_record per display
 * row, before anything reaches the disk. Loading runs from load_snapshot through read_snapshot and
 * rows_of, which only fill a snapshot_content; apply_snapshot then changes the model. Channels are
 * named by their position in the model's lists, so the positions hold only while summary_of gives
 * the same counts. The model's changed mark ties the two together: a full save or load clears it,
 * and leave_workspace acts only when it is set.
 */
#include "viewer/core/snapshot_file.h"

#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_memory.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/atomic_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace viewer {
namespace {

constexpr uint16_t header_type = 0, header_subtype = 0;
constexpr uint16_t snapshot_type = 7;
enum subtype : uint16_t { summary_block = 0, colour_block = 1, count_block = 2, rows_block = 3, window_block = 4 };
constexpr int32_t header_size = 100;
constexpr int32_t summary_size = 28;
// Ten int32 positions fill bytes 0 to 39, ten doubles 40 to 119, and the digital and logical
// positions 120 to 127. row_record and rows_of both use these offsets as plain numbers, so a new
// layout has to be made in both.
constexpr int32_t row_size = 128;
constexpr size_t date_field = 32;
// The date takes bytes 64 to 95 of the header, directly before the two u16 fields at 96 and 98, so
// a longer text would run into them.
constexpr size_t name_field = 64;

// Little-endian fields of a block in memory.
class block_bytes {
public:
  explicit block_bytes(size_t size) : m_bytes(size, '\0') {}
  explicit block_bytes(std::string bytes) : m_bytes(std::move(bytes)) {}

  void put_i32(size_t at, int32_t value) { put(at, static_cast<uint32_t>(value), 4); }
  void put_u16(size_t at, uint16_t value) { put(at, value, 2); }
  void put_double(size_t at, double value) { put(at, std::bit_cast<uint64_t>(value), 8); }
  // Copies without a bounds check or a terminator: the caller makes sure that the text fits. Bytes
  // it does not reach stay zero from the constructor.
  void put_text(size_t at, const std::string& text) { std::memcpy(m_bytes.data() + at, text.data(), text.size()); }
  int32_t i32(size_t at) const { return static_cast<int32_t>(get(at, 4)); }
  uint16_t u16(size_t at) const { return static_cast<uint16_t>(get(at, 2)); }
  double f64(size_t at) const { return std::bit_cast<double>(get(at, 8)); }
  const std::string& bytes() const { return m_bytes; }

private:
  void put(size_t at, uint64_t value, int size) {
    for (int b = 0; b < size; ++b)
      m_bytes[at + static_cast<size_t>(b)] = static_cast<char>((value >> (8 * b)) & 0xFF);
  }
  uint64_t get(size_t at, int size) const {
    uint64_t value = 0;
    // The cast to unsigned char matters where char is signed: a byte of 0xFF would otherwise widen
    // to all ones and overwrite the higher bytes. 300 is stored as 2C 01 and read back as 0x2C +
    // (0x01 << 8).
    for (int b = 0; b < size; ++b)
      value |= uint64_t{static_cast<unsigned char>(m_bytes[at + static_cast<size_t>(b)])} << (8 * b);
    return value;
  }

  std::string m_bytes;
};

// The stream a snapshot is read from: its reader and its size in bytes.
struct snapshot_stream {
  dt_block_file_reader& reader;
  int64_t size;
};

// The data of block (type, subtype) when it is found with exactly length bytes and reads
// whole. A length beyond the stream's size is refused before anything is allocated for it.
std::optional<block_bytes> read_block(const snapshot_stream& stream, uint16_t type, uint16_t subtype,
                                      int64_t length) {
  dt_block_file_reader& reader = stream.reader;
  int32_t found = 0;
  if (length < 0 || length > INT32_MAX || length > stream.size || reader.find_block(type, subtype, &found) != 0 ||
      found != length)
    return std::nullopt;
  std::string data(static_cast<size_t>(length), '\0');
  int32_t got = 0;
  // An empty block counts as whole without a read. The block is ended before the result is tested,
  // so that this happens after a failed or short read too.
  const bool whole = length == 0 || (reader.read(static_cast<uint32_t>(length), data.data(), &got) == 0 && got == length);
  reader.end_block();
  if (!whole)
    return std::nullopt;
  return block_bytes(std::move(data));
}

// Finds a channel by identity, not by name or content, and gives -1 when the list does not hold
// it, the same value that marks an unused position in a row record.
template <class List>
int32_t position_in(const List& list, const CChannel* channel) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == channel)
      return static_cast<int32_t>(i);
  return -1;
}

// Packs one display row. A row of three analog channels puts positions at 0, 4 and 8, the end mark
// -1 at 12, and factors at 40, 48 and 56. A full group of ten has no end mark, so a reader must
// also stop after the tenth slot.
block_bytes row_record(const CRecorder& model, const CChartRow& row) {
  block_bytes record(row_size);
  int slot = 0;
  for (const CAnalogChannel* channel : row.group) {
    if (slot == CChartRow::max_group)
      break;
    record.put_i32(4 * static_cast<size_t>(slot), position_in(model.AnalogChannels(), channel));
    record.put_double(40 + 8 * static_cast<size_t>(slot), channel->GetFactor());
    ++slot;
  }
  if (slot < CChartRow::max_group)
    record.put_i32(4 * static_cast<size_t>(slot), -1);
  // A row names one kind of channel: an analog group wins over a digital channel, and that over a
  // logical one. The fields that lose hold -1.
  record.put_i32(120, row.group.empty() && row.digital ? position_in(model.DigitalChannels(), row.digital) : -1);
  record.put_i32(124, row.group.empty() && !row.digital && row.logical
                          ? position_in(model.LogicalChannels(), row.logical)
                          : -1);
  return record;
}

// Reads and checks the row list. Nothing is returned unless each row passes, so one bad position
// or factor refuses them all; only a count beyond the limit is reported through refused. A count
// of 0, or no readable count block, gives an empty list rather than a refusal.
std::optional<std::vector<snapshot_row>> rows_of(const snapshot_stream& stream, const snapshot_summary& expected,
                                                 uint32_t& refused) {
  const std::optional<block_bytes> count_bytes = read_block(stream, snapshot_type, count_block, 4);
  // Taken as unsigned, a negative count becomes a huge one and fails the limit below: -1 reads as
  // 4294967295.
  const uint32_t count = count_bytes ? static_cast<uint32_t>(count_bytes->i32(0)) : 0;
  std::vector<snapshot_row> rows;
  if (count == 0)
    return rows;
  if (count > max_snapshot_rows) {
    refused = count;
    return std::nullopt;
  }
  // The limit on count keeps this request to at most 10,000 x 128 = 1,280,000 bytes. In row 1,
  // slot 2 has its position at 128 + 8 = 136 and its factor at 128 + 40 + 16 = 184.
  const std::optional<block_bytes> records = read_block(stream, snapshot_type, rows_block, int64_t{count} * row_size);
  if (!records)
    return std::nullopt;
  const auto inside = [](int32_t position, int32_t size) { return position >= 0 && position < size; };
  for (uint32_t r = 0; r < count; ++r) {
    const size_t at = size_t{r} * row_size;
    snapshot_row row;
    for (int slot = 0; slot < CChartRow::max_group; ++slot) {
      const int32_t position = records->i32(at + 4 * static_cast<size_t>(slot));
      if (position == -1)
        break;
      const double factor = records->f64(at + 40 + 8 * static_cast<size_t>(slot));
      if (!inside(position, expected.analog) || !std::isfinite(factor) || factor <= 0.0)
        return std::nullopt;
      row.analog.push_back(position);
      row.factors.push_back(factor);
    }
    // The digital and logical fields are looked at only without analog channels, and the logical
    // one only when digital is -1. Both may be -1, which gives a row without a channel.
    if (row.analog.empty()) {
      row.digital = records->i32(at + 120);
      if (row.digital == -1)
        row.logical = records->i32(at + 124);
      if ((row.digital != -1 && !inside(row.digital, expected.digital)) ||
          (row.logical != -1 && !inside(row.logical, expected.logical)))
        return std::nullopt;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Takes the colours in the order snapshot_bytes wrote them: analog, digital, logical. One counter
// runs on through the three lists, so changing the order on one side would give colours to the
// wrong channels.
void apply_colours(CRecorder& model, const std::vector<uint32_t>& colours) {
  size_t next = 0;
  const auto paint = [&](const auto& list) {
    for (const auto& channel : list)
      channel->SetColour(colours.at(next++));
  };
  paint(model.AnalogChannels());
  paint(model.DigitalChannels());
  paint(model.LogicalChannels());
}

// Turns positions back into channel pointers and sets the analog factors. The rows are gathered in
// made and then added behind those the model already has; existing rows are not cleared here.
void apply_rows(CRecorder& model, const std::vector<snapshot_row>& rows) {
  std::vector<CChartRow> made;
  for (const snapshot_row& row : rows) {
    CChartRow shown;
    for (size_t i = 0; i < row.analog.size(); ++i) {
      CAnalogChannel* channel = model.AnalogChannels().at(static_cast<size_t>(row.analog[i])).get();
      channel->SetFactor(row.factors[i]);
      shown.group.push_back(channel);
    }
    if (row.digital >= 0)
      shown.digital = model.DigitalChannels().at(static_cast<size_t>(row.digital)).get();
    else if (row.logical >= 0)
      shown.logical = model.LogicalChannels().at(static_cast<size_t>(row.logical)).get();
    made.push_back(std::move(shown));
  }
  auto& target = model.Rows();
  target.insert(target.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}

// True only when the file's mode gives write permission to nobody: one write bit, even for another
// user, is enough for false. A failed stat also gives false.
bool write_protected(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The snapshot file to load for the record, or empty: the snapshot path, else the same with
// its file name in lower case.
std::string existing_snapshot(const std::string& record) {
  const std::string path = snapshot_path(record);
  if (exists(path))
    return path;
  // Without a folder find_last_of gives npos, and adding 1 wraps to 0. Only the file name is
  // lowered, never the folders: for data/REC1.cfg the second try is data/rec1.snp.
  const size_t name_at = path.find_last_of('/') + 1;
  std::string lower = path;
  std::transform(lower.begin() + static_cast<std::ptrdiff_t>(name_at), lower.end(),
                 lower.begin() + static_cast<std::ptrdiff_t>(name_at),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower != path && exists(lower) ? lower : std::string();
}

bool asks_yes(unsigned id, const std::string& caption = {}) {
  const unsigned flags = zov::mb::YesNo | zov::mb::IconQuestion;
  const int answer = caption.empty() ? show_message(id, {}, flags)
                                     : zov::message_box(zov::load_string(id), caption, flags);
  return answer == zov::IdYes;
}

} // namespace

std::string snapshot_path(const std::string& record_path) {
  const size_t name_at = record_path.find_last_of('/') + 1; // 0 without a folder
  const size_t point = record_path.find_last_of('.');
  // The point must lie beyond the first character of the name, so a point in a folder or a leading
  // one starts no extension: a.b/rec becomes a.b/rec.snp, and .rec becomes .rec.snp.
  const bool has_extension = point != std::string::npos && point > name_at;
  return (has_extension ? record_path.substr(0, point) : record_path) + ".snp";
}

snapshot_summary summary_of(const CRecorder& model) {
  return {model.GetRecordInterval(),
          static_cast<int32_t>(model.AnalogChannels().size()),
          static_cast<int32_t>(model.DigitalChannels().size()),
          static_cast<int32_t>(model.LogicalChannels().size()),
          model.GetRecordSampleCount(),
          model.GetRecordTrigger()};
}

std::string snapshot_date(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 256> text{};
  const size_t length = std::strftime(text.data(), text.size(), "%A, %B %d, %Y", &local);
  std::string date(text.data(), length);
  if (date.size() > date_field - 1) {
    size_t cut = date_field - 1;
    // date[cut] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's first byte: with a two-byte character at 30 and 31, cut goes from 31 to 30 and
    // the whole character is left out.
    while (cut > 0 && (static_cast<unsigned char>(date[cut]) & 0xC0) == 0x80)
      --cut; // never inside a UTF-8 character
    date.resize(cut);
  }
  return date;
}

std::string snapshot_bytes(const CRecorder& model, const std::string& date) {
  dt_file_object_memory memory;
  dt_block_writer writer;
  writer.attach(&memory);
  const auto put = [&](uint16_t type, uint16_t sub, const std::string& data) {
    writer.write_block(type, sub, static_cast<uint32_t>(data.size()), 0, data.data());
  };
  block_bytes header(header_size);
  header.put_text(0, "OMBREL");
  header.put_text(name_field, date.substr(0, date_field - 1));
  header.put_u16(96, 2);
  header.put_u16(98, 1);
  put(header_type, header_subtype, header.bytes());

  const snapshot_summary summary = summary_of(model);
  block_bytes counts(summary_size);
  counts.put_double(0, summary.interval_ms);
  counts.put_i32(8, summary.analog);
  counts.put_i32(12, summary.digital);
  counts.put_i32(16, summary.logical);
  counts.put_i32(20, summary.samples);
  counts.put_i32(24, summary.trigger);
  put(snapshot_type, summary_block, counts.bytes());

  // One int32 per channel of the three lists, which is one less than AllChannels() counts.
  // read_snapshot asks for exactly 4 bytes per channel, so another size would make it pass over
  // the colours.
  block_bytes colours(4 * (model.AllChannels().size() - 1));
  size_t slot = 0;
  const auto colour_of = [&](const auto& list) {
    for (const auto& channel : list)
      colours.put_i32(4 * slot++, static_cast<int32_t>(channel->GetColour()));
  };
  colour_of(model.AnalogChannels());
  colour_of(model.DigitalChannels());
  colour_of(model.LogicalChannels());
  put(snapshot_type, colour_block, colours.bytes());

  auto& rows = const_cast<CRecorder&>(model).Rows();
  block_bytes count(4);
  count.put_i32(0, static_cast<int32_t>(rows.size()));
  put(snapshot_type, count_block, count.bytes());
  std::string records;
  for (const CChartRow& row : rows)
    records += row_record(model, row).bytes();
  put(snapshot_type, rows_block, records);

  block_bytes window(8);
  window.put_i32(0, model.GetWindowStart());
  window.put_i32(4, model.GetWindowEnd());
  put(snapshot_type, window_block, window.bytes());
  writer.detach();
  return memory.bytes();
}

snapshot_content read_snapshot(dt_block_file_reader& reader, const snapshot_summary& expected, int64_t stream_size) {
  const snapshot_stream stream{reader, stream_size};
  snapshot_content content;
  const std::optional<block_bytes> header = read_block(stream, header_type, header_subtype, header_size);
  if (!header || header->u16(96) != 2 || header->u16(98) != 1)
    return content;
  const std::optional<block_bytes> counts = read_block(stream, snapshot_type, summary_block, summary_size);
  if (!counts)
    return content;
  const snapshot_summary summary{counts->f64(0), counts->i32(8),  counts->i32(12),
                                 counts->i32(16), counts->i32(20), counts->i32(24)};
  content.summary = summary;
  // The summary is stored before this test, so content shows what the file held even when it
  // belongs to another record. Past this point the file's counts equal the model's and can serve
  // as list limits.
  if (!(summary == expected))
    return content;
  const int64_t total = int64_t{summary.analog} + summary.digital + summary.logical;
  if (const auto colours = read_block(stream, snapshot_type, colour_block, 4 * total)) {
    std::vector<uint32_t> list;
    for (int64_t i = 0; i < total; ++i)
      list.push_back(static_cast<uint32_t>(colours->i32(4 * static_cast<size_t>(i))));
    content.colours = std::move(list);
  }
  content.rows = rows_of(stream, summary, content.refused_rows);
  // Rows and window go together, so without sound rows the window is not read. Colours read above
  // stay in content and may still be applied.
  if (!content.rows)
    return content;
  if (const auto window = read_block(stream, snapshot_type, window_block, 8))
    content.window = std::pair{window->i32(0), window->i32(4)};
  return content;
}

int save_snapshot(CRecorder& model, const snapshot_rules& rules, std::time_t now) {
  if (model.GetRecordPath().empty() || !model.HasChannels())
    return 0;
  const std::string path = snapshot_path(model.GetRecordPath());
  if (exists(path)) {
    // Checked before the overwrite question, so the user is not asked about a file that will be
    // refused anyway.
    if (write_protected(path)) {
      show_message(ids::SnapshotWriteProtected, {}, zov::mb::IconWarning);
      return 0;
    }
    if (rules.ask_overwrite && !asks_yes(ids::SnapshotReplace))
      return 0;
  }
  if (const int error = zov::replace_file(path, snapshot_bytes(model, snapshot_date(now)), zov::missing_folders::refuse)) {
    show_text(zov::with_reason(viewer_text(ids::SnapshotWriteFailed), error), zov::mb::IconError);
    return 0;
  }
  // Reached only after a successful write: a refusal or an error leaves the changed mark set, so
  // leave_workspace will act on it again.
  model.SetWorkspaceChanged(0);
  return 1;
}

int load_snapshot(CRecorder& model, const snapshot_rules& rules) {
  const std::string path = existing_snapshot(model.GetRecordPath());
  if (path.empty() || rules.load == 0)
    return 0;
  if (rules.load != 1 && !asks_yes(ids::SnapshotLoadQuestion, zov::load_string(ids::SnapshotCaption)))
    return 0;
  const snapshot_summary expected = summary_of(model);
  dt_file_object_pc file;
  dt_block_file_reader reader;
  snapshot_content content;
  std::error_code unknown;
  const auto size = std::filesystem::file_size(path, unknown);
  // Each step needs the one before it. If any fails, content stays empty, apply_snapshot refuses
  // it for want of a summary, and the failure message below covers this case as well.
  if (!unknown && file.set_path(path.c_str()) == 0 && reader.attach(&file) == 0) {
    content = read_snapshot(reader, expected, static_cast<int64_t>(size));
    reader.detach();
  }
  if (!apply_snapshot(model, content)) {
    if (content.refused_rows > 0)
      show_message(ids::SnapshotTooManyRows,
                   {std::to_string(content.refused_rows), std::to_string(max_snapshot_rows)}, zov::mb::IconWarning);
    else
      show_message(ids::SnapshotLoadFailed, {}, zov::mb::IconWarning);
    return 0;
  }
  return 1;
}

int apply_snapshot(CRecorder& model, const snapshot_content& content) {
  const snapshot_summary expected = summary_of(model);
  if (!content.summary || !(*content.summary == expected))
    return 0;
  // Colours are applied before rows and window are judged, so they can remain changed although the
  // result is 0.
  if (content.colours && content.colours->size() == model.AllChannels().size() - 1)
    apply_colours(model, *content.colours);
  // A missing window is accepted and leaves the model's own. Otherwise it must hold at least one
  // sample inside the record: with 5000 samples, 0 to 5000 fits, while 5000 to 5000 does not.
  const bool window_fits = !content.window || (content.window->first >= 0 &&
                                               content.window->first < content.window->second &&
                                               content.window->second <= expected.samples);
  if (!content.rows || !window_fits)
    return 0;
  apply_rows(model, *content.rows);
  if (content.window)
    model.SetWindow(content.window->first, content.window->second);
  // Cleared last, so that no mark left by the changes above makes a freshly loaded workspace count
  // as changed.
  model.SetWorkspaceChanged(0);
  return 1;
}

void leave_workspace(CRecorder& model, const snapshot_rules& rules, std::time_t now) {
  if (!model.GetWorkspaceChanged() || rules.save == 0)
    return;
  if (rules.save == 1 || asks_yes(ids::SnapshotQuestion))
    save_snapshot(model, rules, now);
}

} // namespace viewer
