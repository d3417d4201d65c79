// Fuzz target of the write-lock store's file: whatever the file holds, a check value or a
// length is read only from a line of its name, and storing what was read reads back the same.

#include "editor/files/write_lock_store.h"
#include "platform/core/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  zov::fuzz::require(!path.empty());
  const pentrix::WriteLockStore read(path);
  const std::optional<uint32_t> check = read.check_value();
  const std::optional<uint32_t> length = read.length();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zov::fuzz::require(!check || text.find("Protections=") != std::string_view::npos);
  zov::fuzz::require(!length || text.find("Length=") != std::string_view::npos);

  pentrix::WriteLockStore again(zov::fuzz::scratch_folder() + "/store/write-lock");
  zov::fuzz::require(again.store(check.value_or(0xFFFF), length) == 0);
  zov::fuzz::require(again.check_value() == check.value_or(0xFFFF));
  zov::fuzz::require(!length || again.length() == length);
  return 0;
}
