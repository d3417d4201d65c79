#pragma once
// Reader of the block container (see dt_block_format.h). Copies share the file object and
// so its position.

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_reader_base.h"

#include <cstdint>

class dt_block_reader final : public dt_block_reader_base {
public:
  dt_block_reader() = default;

  int attach(dt_file_object* file) override;
  int first_block(dt_block_info* out) override;
  int next_block(dt_block_info* out) override;
  int find_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t* length) override;
  int read(std::uint32_t count, void* buffer, std::uint32_t* got) override;
  int end_block() override;
  int detach() override;

  // As find_block for blocks with an index, also matching the index.
  int find_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index, std::uint32_t* length);
  // Finds the block, reads exactly length bytes and checks its trailer.
  int read_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index, std::uint32_t length,
                         void* buffer);
  int read_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t length, void* buffer);

private:
  enum class step { ok, end_of_file, error };
  enum class probe { found, skip, end_of_file, error };

  struct block_address {
    std::uint16_t type;
    std::uint16_t subtype;
    bool indexed;
    std::uint16_t index;
  };

  step read_header(binfile::block_header& header);
  step read_index(std::uint16_t& index);
  int read_block_info(dt_block_info* out);
  probe probe_block(const binfile::block_header& header, const block_address& wanted);
  probe examine_next(const block_address& wanted, std::int64_t& here);
  int search(const block_address& wanted, std::uint32_t* length);
  int read_whole_block(std::uint32_t found_length, std::uint32_t length, void* buffer);
  bool position(std::int64_t& out) const;
  step skip(std::int64_t offset, std::int64_t& target);
  void forget_block();

  std::uint32_t m_check_value = 0;
  std::uint32_t m_data_left = 0;
  std::uint32_t m_trailer_left = 0;
  std::uint16_t m_check = 0;
};
