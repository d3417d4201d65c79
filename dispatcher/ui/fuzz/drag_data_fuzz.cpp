// Fuzz target of the mapping dialog's drag data reader: any bytes are read without a crash,
// and what is taken is what this process would write for that item.

#include "dispatcher/ui/mapping_model.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto item = dispatcher::ui::decode_drag(bytes);
  if (item && dispatcher::ui::decode_drag(dispatcher::ui::encode_drag(*item)) != item)
    std::abort();
  return 0;
}
