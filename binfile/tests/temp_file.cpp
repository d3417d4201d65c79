/*
 * Gives the tests uniquely named temporary files, writes bytes into them and reads them back
 * whole, with the lifetimes of file, stream and reader or writer kept in step.
 */
#include "binfile/tests/temp_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace binfile_test {
namespace {

std::string fresh_path() {
  // The process id keeps test processes running side by side apart; the atomic counter keeps files
  // within one process apart.
  static std::atomic<int> counter{0};
  return testing::TempDir() + "binfile_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".bin";
}

bytes read_all(const std::string& path) {
  // A file that cannot be opened yields no bytes, the same result as an empty file.
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

temp_file::temp_file() : m_path(fresh_path()) {}

temp_file::temp_file(const bytes& content) : temp_file() {
  std::ofstream out(m_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

temp_file::~temp_file() { std::remove(m_path.c_str()); }

bytes temp_file::content() const { return read_all(m_path); }

bytes read_fixture(const std::string& name) {
  const std::string path = std::string(BINFILE_FIXTURE_DIR) + "/" + name;
  std::ifstream probe(path, std::ios::binary);
  EXPECT_TRUE(probe.good()) << "missing fixture " << path;
  return read_all(path);
}

bytes written_with(const std::function<void(dt_block_writer&)>& write) {
  temp_file file;
  dt_file_object_pc stream;
  dt_block_writer writer;
  EXPECT_EQ(stream.set_path(file.path()), 0);
  EXPECT_EQ(writer.attach(&stream), 0);
  write(writer);
  // Detached before the bytes are read; the file is removed only after the result is built.
  EXPECT_EQ(writer.detach(), 0);
  return file.content();
}

reader_on::reader_on(const bytes& content) : m_file(content) {
  m_stream.set_path(m_file.path());
  attach_result = reader.attach(&m_stream);
}

// Runs before the members are destroyed, so the stream and its file still exist while the reader
// lets go.
reader_on::~reader_on() { reader.detach(); }

} // namespace binfile_test
