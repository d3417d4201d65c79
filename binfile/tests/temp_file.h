#pragma once
// Files for the block-file tests: bytes written to a temporary file, and a block reader
// attached to such a file.

#include "binfile/dt_block_reader.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"

#include <functional>
#include <string>
#include <vector>

namespace binfile_test {

using bytes = std::vector<unsigned char>;

// A fresh path in the test's temporary folder; the file is removed on destruction.
class temp_file {
public:
  temp_file();
  explicit temp_file(const bytes& content);
  ~temp_file();
  temp_file(const temp_file&) = delete;
  temp_file& operator=(const temp_file&) = delete;

  const char* path() const { return m_path.c_str(); }
  bytes content() const;

private:
  std::string m_path;
};

bytes read_fixture(const std::string& name);

// The bytes that a block writer attached to a fresh file produces in write.
bytes written_with(const std::function<void(dt_block_writer&)>& write);

// A block reader attached to a temporary file holding the given bytes.
class reader_on {
public:
  explicit reader_on(const bytes& content);
  ~reader_on();

  dt_block_reader reader;
  int attach_result = -1;

private:
  temp_file m_file;
  dt_file_object_pc m_stream;
};

} // namespace binfile_test
