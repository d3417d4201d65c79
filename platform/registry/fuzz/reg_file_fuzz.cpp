// Fuzz target of the registry store's file parser: the fuzzer's bytes are the text of a
// store file. Whatever the parser keeps, the store writes back as a file that reads again
// without a fault and to the same text.

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/registry/reg_file_format.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view root = "HKEY_CURRENT_USER";
  const zov::RegFileContent first = zov::parse_reg_file(
      std::string_view(reinterpret_cast<const char*>(data), size), root);
  zov::fuzz::require(first.root && first.root->name() == root);
  for (const zov::RegFileError& error : first.errors)
    zov::fuzz::require(error.line >= 0 && !error.reason.empty());

  const std::string written = zov::format_reg_file(*first.root);
  const zov::RegFileContent again = zov::parse_reg_file(written, root);
  zov::fuzz::require(again.errors.empty());
  zov::fuzz::require(zov::format_reg_file(*again.root) == written);
  return 0;
}
