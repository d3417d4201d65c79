#pragma once
// The viewer's reader of the block container, the object record converters receive. It is
// lenient: it ignores the flags, never checks a trailer and always skips four trailer bytes,
// so a block with an index word shows that word as the first two bytes of its data.
// Positions and lengths are computed in 64 bits: a corrupt length that points beyond what the
// stream can reach fails instead of wrapping round to an earlier block.

#include "interfaces/c_recorder_callback.h"

#include <cstdint>

namespace viewer {

class dt_block_file_reader final : public dt_block_reader {
public:
  dt_block_file_reader() = default;
  ~dt_block_file_reader() = default;
  dt_block_file_reader(const dt_block_file_reader&) = delete;
  dt_block_file_reader& operator=(const dt_block_file_reader&) = delete;

  int32_t attach(dt_file_object* stream) override;
  int32_t first_block(dt_block_header* out) override;
  int32_t next_block(dt_block_header* out) override;
  int32_t find_block(uint32_t type, uint32_t subtype, int32_t* data_length) override;
  int32_t read(uint32_t length, void* buffer, int32_t* got) override;
  int32_t end_block() override;
  int32_t detach() override;
  int32_t holds_data() override;

private:
  enum class header_read { complete, incomplete, failed };

  header_read read_header(dt_block_header& out);
  int32_t read_header_into(dt_block_header* out);
  bool seek_past_block();
  void forget_block() { m_data_left = m_trailer_pending = 0; }

  dt_file_object* m_stream = nullptr; // borrowed
  int64_t m_data_left = 0;
  int64_t m_trailer_pending = 0;
};

} // namespace viewer
