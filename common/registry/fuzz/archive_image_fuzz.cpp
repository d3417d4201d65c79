// Fuzz target of the archive images in which the registry key class keeps collections: the
// fuzzer's bytes are a stored value. Each kind of collection loads it or refuses it leaving
// the collection untouched, and what loads is stored again to an image that loads the same.

#include "common/registry/archive_image.h"
#include "common/registry/registry_types.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <span>

using zov::fuzz::require;

namespace {

template <class Collection>
void check(std::span<const std::uint8_t> image) {
  const Collection untouched = {typename Collection::value_type{}};
  Collection loaded = untouched;
  if (!zov::load_archive_image(image, loaded)) {
    require(loaded == untouched);
    return;
  }
  require(loaded.size() <= image.size());
  Collection again;
  require(zov::load_archive_image(zov::store_archive_image(loaded), again));
  require(again == loaded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  check<CStringList>(image);
  check<CStringArray>(image);
  check<CByteArray>(image);
  check<CWordArray>(image);
  check<CDWordArray>(image);
  return 0;
}
