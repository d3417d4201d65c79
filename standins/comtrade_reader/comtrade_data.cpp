#include "standins/comtrade_reader/comtrade_data.h"

#include "platform/core/fresh_memory.h"
#include "platform/core/usable_cores.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace comtrade_reader {
namespace {

constexpr size_t chunk = size_t{64} << 10;
// The records handed over in columns at a time: enough that a call's cost is small beside its
// samples', few
// enough that they stay in the caches while every channel's column is read from them
// (measured: 256 KB to 4 MB, this was the quickest).
constexpr size_t column_chunk = size_t{1} << 20;
constexpr size_t max_row = size_t{16} << 20;
// The digital states of a binary file's rows handed over at a time (a byte each).
constexpr int32_t digital_tile_states = 8192;

// Bytes read from a file, in one piece that is never cleared: a read fills what is used, so
// zeros written first would only cost a pass over the memory (and, for a fresh block, its
// pages twice).
class read_buffer {
public:
  explicit read_buffer(size_t bytes) : m_bytes(std::max<size_t>(bytes, 1)) {}

  char* data() { return m_bytes.data(); }
  const char* data() const { return m_bytes.data(); }
  size_t size() const { return m_bytes.size(); }

  // Twice the size, the first kept bytes kept (a line longer than the buffer).
  void grow(size_t kept) {
    zov::fresh_bytes larger(m_bytes.size() * 2);
    std::memcpy(larger.data(), m_bytes.data(), std::min(kept, m_bytes.size()));
    m_bytes = std::move(larger);
  }

private:
  zov::fresh_bytes m_bytes;
};

// Values that every use writes before it reads them: grown without clearing, old values not kept.
template <class T>
class scratch_values {
public:
  void at_least(size_t count) {
    if (count > m_values.size() / sizeof(T)) {
      if (count > SIZE_MAX / sizeof(T))
        throw std::bad_alloc();
      m_values = zov::fresh_bytes(); // given back first: the larger block may take its place
      m_values = zov::fresh_bytes(count * sizeof(T));
    }
  }
  T* data() { return reinterpret_cast<T*>(m_values.data()); }

private:
  zov::fresh_bytes m_values;
};

// The file in chunks of bytes (more when a line or a wanted stretch is longer): what stands
// between begin and end is read and not yet used.
class chunk_reader {
public:
  chunk_reader(std::FILE* file, size_t bytes) : m_file(file), m_buffer(bytes) {}

  // At least wanted bytes from begin, unless the file ends first; how many there are.
  size_t fill(size_t wanted) {
    while (m_end - m_begin < wanted && !m_at_end) {
      if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
      }
      if (m_end == m_buffer.size())
        m_buffer.grow(m_end);
      const size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
      m_end += got;
      m_at_end = got == 0;
    }
    return m_end - m_begin;
  }
  const char* data() const { return m_buffer.data() + m_begin; }
  void consume(size_t count) { m_begin += count; }

  // The next line without its line end; false at the end of the file or for a line longer
  // than max_row.
  bool line(std::string_view& out) {
    size_t searched = 0;
    for (;;) {
      const size_t held = m_end - m_begin;
      const void* found = std::memchr(data() + searched, '\n', held - searched);
      if (found) {
        const size_t length = static_cast<size_t>(static_cast<const char*>(found) - data());
        if (length > max_row)
          return false;
        out = std::string_view(data(), length);
        consume(length + 1);
        break;
      }
      if (m_at_end || held > max_row) {
        if (held == 0 || held > max_row)
          return false;
        out = std::string_view(data(), held);
        consume(held);
        break;
      }
      searched = held;
      fill(held + 1);
    }
    if (!out.empty() && out.back() == '\r')
      out.remove_suffix(1);
    return true;
  }

private:
  std::FILE* m_file;
  read_buffer m_buffer;
  size_t m_begin = 0;
  size_t m_end = 0;
  bool m_at_end = false;
};

// The fields of one ASCII row, read from left to right.
class row_fields {
public:
  explicit row_fields(std::string_view row) : m_at(row.data()), m_end(row.data() + row.size()) {}

  // The next field as a number; has_value is false for a field that is empty or only blanks.
  // False when the row has no more fields or the field is not a number. Plain integers, the
  // usual case, are read here; anything else goes through the general conversion.
  bool next(double& value, bool& has_value) {
    if (!m_more)
      return false;
    const char* p = m_at;
    const bool negative = p < m_end && *p == '-';
    p += negative ? 1 : 0;
    const char* digits = p;
    int64_t whole = 0;
    while (p < m_end && static_cast<unsigned>(*p - '0') < 10 && p - digits < 18)
      whole = whole * 10 + (*p++ - '0');
    if (p != digits && (p == m_end || *p == ',')) {
      value = static_cast<double>(negative ? -whole : whole);
      has_value = true;
      finish(p);
      return true;
    }
    const void* comma = std::memchr(m_at, ',', static_cast<size_t>(m_end - m_at));
    const char* field_end = comma ? static_cast<const char*>(comma) : m_end;
    const std::string_view field(m_at, static_cast<size_t>(field_end - m_at));
    finish(field_end);
    has_value = field.find_first_not_of(' ') != std::string_view::npos;
    return !has_value || whole_number(field, value);
  }

private:
  void finish(const char* field_end) {
    m_more = field_end < m_end;
    m_at = m_more ? field_end + 1 : m_end;
  }

  const char* m_at;
  const char* m_end;
  bool m_more = true;
};

// The sample (counted from 1) where reading stopped, and why.
bool stopped(data_problem& problem, data_problem::kind_t kind, int32_t sample) {
  problem = {kind, int64_t{sample} + 1};
  return false;
}

// Why an ASCII row could not be read: rows that end with CR alone hold the CR.
data_problem::kind_t row_problem(std::string_view row) {
  return row.find('\r') == std::string_view::npos ? data_problem::damaged : data_problem::lone_cr;
}

// Reads one ASCII row (without its line end) into analog (a.multiplier * value + a.offset,
// 0.0 where the field is empty) and digital (0 empty, 1 off, 2 on), a channel's value
// analog_step (digital_step) places after the one before; false when it is damaged. Walked by
// pointer: indexing by at + c * step was measured a tenth slower on 64 channels.
bool read_row(std::string_view row, const record_plan& plan, double* analog, uint8_t* digital,
              size_t analog_step = 1, size_t digital_step = 1) {
  row_fields fields(row);
  double stamp = 0;
  bool has_stamp = false;
  if (!fields.next(stamp, has_stamp) || !fields.next(stamp, has_stamp)) // sample number, time stamp
    return false;
  for (const analog_plan& a : plan.analog) {
    double value = 0;
    bool has_value = false;
    if (!fields.next(value, has_value))
      return false;
    *analog = has_value ? a.multiplier * value + a.offset : 0.0;
    analog += analog_step;
  }
  for (size_t d = 0; d < plan.digital.size(); ++d) {
    double value = 0;
    bool has_value = false;
    if (!fields.next(value, has_value))
      return false;
    *digital = !has_value ? 0 : value != 0 ? 2 : 1;
    digital += digital_step;
  }
  return true;
}

bool read_ascii(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
                data_problem& problem) {
  chunk_reader reader(file, chunk);
  std::vector<double> analog(plan.analog.size());
  std::vector<uint8_t> digital(plan.digital.size());
  for (int32_t s = 0; s < plan.samples; ++s) {
    std::string_view row;
    if (!reader.line(row))
      return stopped(problem, reader.fill(1) == 0 ? data_problem::short_file : data_problem::damaged, s);
    if (!read_row(row, plan, analog.data(), digital.data()))
      return stopped(problem, row_problem(row), s);
    for (size_t c = 0; c < analog.size(); ++c)
      recorder.SetAnalogSample(targets.first_analog + static_cast<int32_t>(c), s, analog[c]);
    for (size_t d = 0; d < digital.size(); ++d)
      if (digital[d] != 0)
        recorder.SetBinaryState(targets.first_digital + static_cast<int32_t>(d), s, digital[d] - 1);
  }
  return true;
}

// Where row goes in columns that begin at first; null for no columns (a record without
// analog channels or without digital ones).
template <class T>
T* row_in(T* first, size_t row) {
  return first ? first + row : nullptr;
}

// A piece of the text of an ASCII file: its lines, where its rows begin among the block's, and
// how many it read. Pieces side by side are written by different threads: each has cache lines
// of its own, and counts in locals what it stores once at the end (a count written for every
// row into a line another core writes as well cost the two-thread read a third of its time).
struct alignas(64) text_piece {
  const char* begin = nullptr;
  const char* end = nullptr;
  int64_t lines = 0;
  int64_t first_row = 0;
  int32_t rows = 0;
  data_problem::kind_t problem = data_problem::none; // of the row after the last one read

  // Line by line with memchr: several times quicker than a count of every byte over rows of
  // hundreds of characters.
  void count_lines() {
    int64_t counted = 0;
    for (const char* at = begin; at < end; ++counted) {
      const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
      at = found ? static_cast<const char*>(found) + 1 : end;
    }
    lines = counted;
  }

  // Reads the lines of [begin, end), at most most of them, into columns: row r's value of
  // channel c at analog[c * analog_step + r], its state of track t at digital[t * digital_step + r].
  void read(const record_plan& plan, int32_t most, double* analog, uint8_t* digital, size_t analog_step,
            size_t digital_step) {
    int32_t read_rows = 0;
    problem = data_problem::none;
    for (const char* at = begin; at < end && read_rows < most; ++read_rows) {
      const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
      const char* line_end = found ? static_cast<const char*>(found) : end;
      std::string_view row(at, static_cast<size_t>(line_end - at));
      at = line_end + 1;
      if (row.size() > max_row) {
        problem = data_problem::damaged;
        break;
      }
      if (!row.empty() && row.back() == '\r')
        row.remove_suffix(1);
      if (!read_row(row, plan, row_in(analog, read_rows), row_in(digital, read_rows), analog_step, digital_step)) {
        problem = row_problem(row);
        break;
      }
    }
    rows = read_rows;
  }
};

// The values of a column of rows, rounded up to whole cache lines and to an odd number of them:
// a row is written across every column, and columns that all began at the same place in a page
// would compete for the same few sets of the first-level cache.
template <class T>
size_t staggered_column(size_t rows) {
  constexpr size_t per_line = 64 / sizeof(T);
  const size_t lines = (rows + per_line - 1) / per_line;
  return (lines | 1) * per_line;
}

// The text [begin, end) of whole lines cut into pieces of whole lines, about even in size.
void cut_into_pieces(const char* begin, const char* end, text_piece* pieces, size_t count) {
  const size_t bytes = static_cast<size_t>(end - begin);
  const char* at = begin;
  for (size_t p = 0; p < count; ++p) {
    const char* cut = p + 1 == count ? end : std::max(at, begin + bytes * (p + 1) / count);
    if (cut > at && cut < end) {
      const void* found = std::memchr(cut - 1, '\n', static_cast<size_t>(end - cut + 1));
      cut = found ? static_cast<const char*>(found) + 1 : end;
    }
    pieces[p].begin = at;
    pieces[p].end = cut;
    at = cut;
  }
}

// Threads kept for the rest of the run (the library stays loaded): run(count, threads, work)
// calls work(0) .. work(count - 1), each once, here and on at most threads - 1 of them side by
// side, and returns when every call has returned. Each takes the next piece not yet taken, so a
// thread the system holds back leaves its share to the others. Made when a block first has
// several pieces; without a thread to be had the pieces are read here. One run at a time.
class piece_threads {
public:
  piece_threads() = default;
  piece_threads(const piece_threads&) = delete;
  piece_threads& operator=(const piece_threads&) = delete;
  ~piece_threads() {
    {
      const std::lock_guard lock(m_mutex);
      m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
      thread.join();
  }

  void run(size_t count, size_t threads, const std::function<void(size_t)>& work) {
    const std::lock_guard one_run(m_run);
    threads = std::max<size_t>(threads, 1);
    while (m_threads.size() + 1 < std::min(count, threads) && start_thread()) {
    }
    std::unique_lock lock(m_mutex);
    m_work = &work;
    m_next = 0;
    m_count = count;
    m_unfinished = count;
    m_helpers = threads - 1;
    m_wake.notify_all();
    take_pieces(lock);
    m_done.wait(lock, [&] { return m_unfinished == 0; });
    m_work = nullptr;
  }

private:
  bool start_thread() {
    try {
      m_threads.emplace_back([this, index = m_threads.size()] { serve(index); });
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  void serve(size_t index) {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [&] { return m_quit || (m_next < m_count && index < m_helpers); });
      if (m_quit)
        return;
      take_pieces(lock);
    }
  }

  // Runs the pieces not yet taken, one after the other (lock held between them).
  void take_pieces(std::unique_lock<std::mutex>& lock) {
    while (m_next < m_count) {
      const size_t piece = m_next++;
      const auto* work = m_work;
      lock.unlock();
      (*work)(piece);
      lock.lock();
      if (--m_unfinished == 0)
        m_done.notify_all();
    }
  }

  std::mutex m_run;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::vector<std::thread> m_threads;
  const std::function<void(size_t)>* m_work = nullptr;
  size_t m_next = 0;
  size_t m_count = 0;
  size_t m_unfinished = 0;
  size_t m_helpers = 0; // the threads that take part in this run
  bool m_quit = false;
};

// Runs work(piece) for each piece side by side; what a thread throws (no memory) is thrown here.
template <class Work>
void for_each_piece(size_t threads, text_piece* pieces, size_t count, Work&& work) {
  static piece_threads kept;
  std::vector<std::exception_ptr> thrown(count);
  kept.run(count, threads, [&](size_t p) {
    try {
      work(pieces[p]);
    } catch (...) {
      thrown[p] = std::current_exception();
    }
  });
  for (const std::exception_ptr& error : thrown)
    if (error)
      std::rethrow_exception(error);
}

// Reads an ASCII file a block of text at a time, each block cut at line ends into pieces that
// threads read side by side, and hands the pieces' rows over in columns, in the file's order.
class text_columns {
public:
  text_columns(std::FILE* file, const record_plan& plan, const data_targets& targets, CSampleBlocks& blocks,
               const text_split& split)
      : m_file(file), m_plan(plan), m_targets(targets), m_blocks(blocks), m_split(split),
        m_buffer(split.block_bytes), m_pieces(std::max<size_t>(split.pieces, 1)) {}

  bool read(data_problem& problem) {
    for (;;) {
      const char* lines_end = nullptr;
      if (!fill(lines_end))
        return stopped(problem, data_problem::damaged, m_sample);
      if (lines_end == m_buffer.data())
        return stopped(problem, data_problem::short_file, m_sample);
      // Pieces of at least min_piece_bytes: a small file is read on this thread alone.
      const auto text = static_cast<size_t>(lines_end - m_buffer.data());
      const size_t used = std::clamp<size_t>(text / std::max<size_t>(m_split.min_piece_bytes, 1), 1, m_pieces.size());
      cut_into_pieces(m_buffer.data(), lines_end, m_pieces.data(), used);
      read_pieces(used);
      bool done = false;
      if (!hand_over(used, problem, done))
        return false;
      if (done)
        return true;
      consume(lines_end);
    }
  }

private:
  // Reads on until the buffer holds a whole line or the file ends; lines_end: just after the
  // last line end held (at the file's end: after all that is held). False for a line longer
  // than max_row.
  bool fill(const char*& lines_end) {
    for (;;) {
      while (m_held < m_buffer.size() && !m_at_end) {
        const size_t got = std::fread(m_buffer.data() + m_held, 1, m_buffer.size() - m_held, m_file);
        m_held += got;
        m_at_end = got == 0;
      }
      const char* begin = m_buffer.data();
      if (m_at_end) {
        lines_end = begin + m_held;
        return true;
      }
      if (const void* last = memrchr(begin + m_searched, '\n', m_held - m_searched)) {
        lines_end = static_cast<const char*>(last) + 1;
        return true;
      }
      if (m_held > max_row)
        return false;
      m_searched = m_held;
      m_buffer.grow(m_held);
    }
  }

  void consume(const char* lines_end) {
    const auto used = static_cast<size_t>(lines_end - m_buffer.data());
    std::memmove(m_buffer.data(), lines_end, m_held - used);
    m_held -= used;
    m_searched = 0;
  }

  // Reads the first count pieces side by side into the block's rows, in the file's order:
  // first their lines are counted, so that each knows where its rows go.
  void read_pieces(size_t count) {
    for_each_piece(m_split.threads, m_pieces.data(), count, [](text_piece& piece) { piece.count_lines(); });
    const int32_t most = m_plan.samples - m_sample;
    int64_t rows = 0;
    for (size_t p = 0; p < count; ++p) {
      m_pieces[p].first_row = rows;
      rows = std::min<int64_t>(rows + m_pieces[p].lines, most);
    }
    m_analog_step = staggered_column<double>(static_cast<size_t>(rows));
    m_digital_step = staggered_column<uint8_t>(static_cast<size_t>(rows));
    m_analog.at_least(m_analog_step * m_plan.analog.size());
    m_digital.at_least(m_digital_step * m_plan.digital.size());
    for_each_piece(m_split.threads, m_pieces.data(), count, [&](text_piece& piece) {
      const auto row = static_cast<size_t>(piece.first_row);
      piece.read(m_plan, most - static_cast<int32_t>(piece.first_row), row_in(m_analog.data(), row),
                 row_in(m_digital.data(), row), m_analog_step, m_digital_step);
    });
  }

  // The block's rows up to the record's samples or the first damaged row, every column at
  // once; done once every sample is in.
  bool hand_over(size_t count, data_problem& problem, bool& done) {
    int32_t rows = 0;
    data_problem::kind_t damage = data_problem::none;
    for (size_t p = 0; p < count && damage == data_problem::none; ++p) {
      rows = static_cast<int32_t>(m_pieces[p].first_row) + m_pieces[p].rows;
      damage = m_pieces[p].problem;
    }
    rows = std::min(rows, m_plan.samples - m_sample);
    const auto analog = static_cast<int32_t>(m_plan.analog.size());
    const auto digital = static_cast<int32_t>(m_plan.digital.size());
    // A block holds at most twice max_row bytes, so far fewer lines than a column's bytes
    // could count; checked all the same.
    if (m_analog_step > INT32_MAX / sizeof(double))
      return stopped(problem, data_problem::damaged, m_sample);
    const auto column_bytes = static_cast<int32_t>(m_analog_step * sizeof(double));
    if (rows > 0 &&
        ((analog > 0 && !m_blocks.SetAnalogColumns(m_targets.first_analog, analog, m_sample, rows, m_analog.data(),
                                                   column_bytes, sizeof(double))) ||
         (digital > 0 && !m_blocks.SetBinaryColumns(m_targets.first_digital, digital, m_sample, rows,
                                                    m_digital.data(), static_cast<int32_t>(m_digital_step), 1))))
      return stopped(problem, data_problem::refused, m_sample);
    m_sample += rows;
    done = m_sample == m_plan.samples;
    if (!done && damage != data_problem::none)
      return stopped(problem, damage, m_sample);
    return true;
  }

  std::FILE* m_file;
  const record_plan& m_plan;
  const data_targets& m_targets;
  CSampleBlocks& m_blocks;
  text_split m_split;
  read_buffer m_buffer;
  size_t m_held = 0;
  size_t m_searched = 0; // bytes at the buffer's start known to hold no line end
  bool m_at_end = false;
  std::vector<text_piece> m_pieces;
  // The block's values, a column per channel (m_analog_step, m_digital_step values apart), kept
  // from block to block.
  scratch_values<double> m_analog;
  scratch_values<uint8_t> m_digital;
  size_t m_analog_step = 0;
  size_t m_digital_step = 0;
  int32_t m_sample = 0;
};

// A record of this many values or more gives its block and columns back to the system once it
// is read: their fresh pages cost little beside the record's own, and kept for the next load
// they would add to the memory the viewer takes next for the record's summary.
constexpr uint64_t values_that_keep_no_scratch = uint64_t{16} << 20;

bool read_text_columns(std::FILE* file, const record_plan& plan, const data_targets& targets, CSampleBlocks& blocks,
                       data_problem& problem, const text_split& split) {
  bool read = false;
  {
    text_columns columns(file, plan, targets, blocks, split);
    read = columns.read(problem);
  }
  if (static_cast<uint64_t>(std::max(plan.samples, 0)) * (plan.analog.size() + plan.digital.size()) >=
      values_that_keep_no_scratch)
    zov::release_kept_fresh_bytes();
  return read;
}

uint32_t little_endian(const char* at, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = bytes; i-- > 0;)
    value = value << 8 | static_cast<uint8_t>(at[i]);
  return value;
}

// One analog value of a binary record, or false for the missing-value mark: -32768 (BINARY),
// -2^31 (BINARY32), or a value that is not finite (FLOAT32).
template <data_format Format>
bool binary_value(const char* at, double& value) {
  if constexpr (Format == data_format::binary16) {
    const auto count = static_cast<int16_t>(little_endian(at, 2));
    value = count;
    return count != INT16_MIN;
  } else if constexpr (Format == data_format::binary32) {
    const auto count = static_cast<int32_t>(little_endian(at, 4));
    value = count;
    return count != INT32_MIN;
  } else {
    value = std::bit_cast<float>(little_endian(at, 4));
    return std::isfinite(value);
  }
}

// The factors of every analog channel side by side, for the loop over the samples.
struct scaling {
  std::vector<double> multiplier, offset;
  explicit scaling(const record_plan& plan) {
    for (const analog_plan& a : plan.analog) {
      multiplier.push_back(a.multiplier);
      offset.push_back(a.offset);
    }
  }
};

template <data_format Format>
bool read_binary(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
                 data_problem& problem) {
  chunk_reader reader(file, chunk);
  const scaling scale(plan);
  const auto analog = static_cast<int32_t>(plan.analog.size());
  const auto digital = static_cast<int32_t>(plan.digital.size());
  const size_t width = value_bytes(Format);
  const auto record = static_cast<size_t>(record_bytes(plan));
  for (int32_t s = 0; s < plan.samples; ++s) {
    if (reader.fill(record) < record)
      return stopped(problem, data_problem::short_file, s);
    const char* values = reader.data() + 8;
    for (int32_t c = 0; c < analog; ++c) {
      double value = 0;
      if (binary_value<Format>(values + width * static_cast<size_t>(c), value))
        recorder.SetAnalogSample(targets.first_analog + c, s, scale.multiplier[c] * value + scale.offset[c]);
    }
    const char* words = values + width * static_cast<size_t>(analog);
    for (int32_t first = 0; first < digital; first += 16) {
      const uint32_t word = little_endian(words + first / 8, 2);
      const int32_t bits = std::min(16, digital - first);
      for (int32_t b = 0; b < bits; ++b)
        recorder.SetBinaryState(targets.first_digital + first + b, s, static_cast<int32_t>((word >> b) & 1));
    }
    reader.consume(record);
  }
  return true;
}

// The bits of eight bytes (byte r: row r, bit t: track t) turned over the diagonal: byte t
// holds track t's bits of the eight rows (bit r: row r).
uint64_t turned_bits(uint64_t rows) {
  uint64_t swap = (rows ^ (rows >> 7)) & 0x00AA00AA00AA00AAu;
  rows ^= swap ^ (swap << 7);
  swap = (rows ^ (rows >> 14)) & 0x0000CCCC0000CCCCu;
  rows ^= swap ^ (swap << 14);
  swap = (rows ^ (rows >> 28)) & 0x00000000F0F0F0F0u;
  return rows ^ swap ^ (swap << 28);
}

// The states of eight rows of a track as stored, byte r row r's (1 off, 2 on), for each
// byte of the track's bits (bit r: row r).
const std::array<uint64_t, 256>& eight_states() {
  static const std::array<uint64_t, 256> table = [] {
    std::array<uint64_t, 256> states{};
    for (size_t bits = 0; bits < states.size(); ++bits) {
      uint8_t bytes[8];
      for (size_t r = 0; r < 8; ++r)
        bytes[r] = static_cast<uint8_t>(1 + ((bits >> r) & 1));
      std::memcpy(&states[bits], bytes, sizeof bytes);
    }
    return states;
  }();
  return table;
}

// The digital states (1 off, 2 on) of count records at words (their first digital byte; track t
// is bit t % 8 of byte t / 8), a track's after the other's: track t's row r at
// states[t * track_bytes + r]. Eight rows of eight tracks at a time, their bits turned at once.
void spread_states(const char* words, size_t record, int32_t count, int32_t digital, uint8_t* states,
                   size_t track_bytes) {
  const std::array<uint64_t, 256>& eight = eight_states();
  const auto at = [&](int32_t row, int32_t byte) {
    return static_cast<uint8_t>(words[static_cast<size_t>(row) * record + static_cast<size_t>(byte)]);
  };
  const int32_t whole = count / 8 * 8;
  for (int32_t byte = 0; byte * 8 < digital; ++byte) {
    const int32_t tracks = std::min(8, digital - byte * 8);
    uint8_t* column = states + static_cast<size_t>(byte) * 8 * track_bytes;
    for (int32_t row = 0; row < whole; row += 8) {
      uint64_t rows = 0;
      for (int32_t r = 0; r < 8; ++r)
        rows |= uint64_t{at(row + r, byte)} << (8 * r);
      const uint64_t turned = turned_bits(rows);
      for (int32_t t = 0; t < tracks; ++t)
        std::memcpy(column + static_cast<size_t>(t) * track_bytes + static_cast<size_t>(row),
                    &eight[(turned >> (8 * t)) & 0xFF], 8);
    }
    for (int32_t row = whole; row < count; ++row)
      for (int32_t t = 0; t < tracks; ++t)
        column[static_cast<size_t>(t) * track_bytes + static_cast<size_t>(row)] =
            static_cast<uint8_t>(1 + ((at(row, byte) >> t) & 1));
  }
}

// The records of a binary file a chunk at a time, each chunk's columns handed over whole.
template <data_format Format>
bool read_binary_columns(std::FILE* file, const record_plan& plan, const data_targets& targets, CSampleBlocks& blocks,
                         data_problem& problem) {
  const auto analog = static_cast<int32_t>(plan.analog.size());
  const auto digital = static_cast<int32_t>(plan.digital.size());
  const size_t width = value_bytes(Format);
  const auto record = static_cast<size_t>(record_bytes(plan));
  const auto stride = static_cast<int32_t>(record);
  const auto rows_per_chunk = static_cast<int32_t>(
      std::min<int64_t>(std::max<size_t>(1, column_chunk / record), std::max<int32_t>(plan.samples, 1)));
  // The tracks' states go over a tile of rows at a time, small enough that the records and the
  // states stay in the first-level cache and that the viewer stores them at once.
  const int32_t tile_rows = digital > 0 ? std::max(8, digital_tile_states / digital / 8 * 8) : 0;
  scratch_values<uint8_t> states;
  states.at_least(static_cast<size_t>(tile_rows) * static_cast<size_t>(digital));
  // The buffer holds a chunk's records from the start: it is never grown, copied or cleared.
  chunk_reader reader(file, record * static_cast<size_t>(rows_per_chunk));
  for (int32_t s = 0; s < plan.samples;) {
    const int32_t wanted = std::min(rows_per_chunk, plan.samples - s);
    const auto rows = static_cast<int32_t>(std::min<size_t>(reader.fill(record * static_cast<size_t>(wanted)) / record,
                                                            static_cast<size_t>(wanted)));
    const char* values = reader.data() + 8;
    bool taken = analog == 0 || blocks.SetAnalogColumns(targets.first_analog, analog, s, rows, values,
                                                        static_cast<int32_t>(width), stride);
    const char* words = values + width * static_cast<size_t>(analog);
    for (int32_t row = 0; row < rows && digital > 0 && taken; row += tile_rows) {
      const int32_t tile = std::min(tile_rows, rows - row);
      spread_states(words + static_cast<size_t>(row) * record, record, tile, digital, states.data(),
                    static_cast<size_t>(tile_rows));
      taken = blocks.SetBinaryColumns(targets.first_digital, digital, s + row, tile, states.data(), tile_rows, 1);
    }
    if (!taken)
      return stopped(problem, data_problem::refused, s);
    if (rows < wanted)
      return stopped(problem, data_problem::short_file, s + rows);
    reader.consume(record * static_cast<size_t>(rows));
    s += rows;
  }
  return true;
}

} // namespace

raw_analog_format raw_format(const record_plan& plan, const analog_plan& channel) {
  raw_analog_format format;
  format.type = plan.format == data_format::binary16   ? raw_analog_format::int16
                : plan.format == data_format::binary32 ? raw_analog_format::int32
                                                       : raw_analog_format::float32;
  format.flags = raw_analog_format::no_value_mark;
  format.multiplier = channel.multiplier;
  format.factor = 1.0;
  format.offset = channel.offset;
  return format;
}

bool whole_number(std::string_view field, double& value) {
  while (!field.empty() && field.front() == ' ')
    field.remove_prefix(1);
  if (!field.empty() && field.front() == '+')
    field.remove_prefix(1);
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value))
    return false;
  for (const char* rest = result.ptr; rest != field.data() + field.size(); ++rest)
    if (*rest != ' ')
      return false;
  return true;
}

size_t text_split::default_threads() { return std::clamp<size_t>(zov::usable_cores(), 1, 8); }

size_t value_bytes(data_format format) {
  return format == data_format::binary16 ? 2 : format == data_format::ascii ? 0 : 4;
}

int64_t record_bytes(const record_plan& plan) {
  return 8 + static_cast<int64_t>(value_bytes(plan.format) * plan.analog.size()) +
         2 * ((static_cast<int64_t>(plan.digital.size()) + 15) / 16);
}

bool read_data(std::FILE* file, const record_plan& plan, const data_targets& targets, CRecorderCallback& recorder,
               CSampleBlocks* blocks, data_problem& problem, const text_split& split) {
  problem = {};
  if (blocks) {
    switch (plan.format) {
    case data_format::binary16:
      return read_binary_columns<data_format::binary16>(file, plan, targets, *blocks, problem);
    case data_format::binary32:
      return read_binary_columns<data_format::binary32>(file, plan, targets, *blocks, problem);
    case data_format::float32:
      return read_binary_columns<data_format::float32>(file, plan, targets, *blocks, problem);
    case data_format::ascii:
      return read_text_columns(file, plan, targets, *blocks, problem, split);
    }
  }
  switch (plan.format) {
  case data_format::binary16:
    return read_binary<data_format::binary16>(file, plan, targets, recorder, problem);
  case data_format::binary32:
    return read_binary<data_format::binary32>(file, plan, targets, recorder, problem);
  case data_format::float32:
    return read_binary<data_format::float32>(file, plan, targets, recorder, problem);
  case data_format::ascii:
    break;
  }
  return read_ascii(file, plan, targets, recorder, problem);
}

} // namespace comtrade_reader
