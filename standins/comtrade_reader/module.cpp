// The COMTRADE reader library DR_WUZ_V001: its exports.

#include "platform/loader/zov_exports.h"
#include "standins/comtrade_reader/comtrade_reader.h"

#include <type_traits>

// Compilation stops if the signature drifts from the type callers use; convertible suffices, as a
// noexcept function also converts to a plain pointer.
static_assert(std::is_convertible_v<decltype(&comtrade_reader::read_data_with_blocks), READ_COMTRADE_WITH_BLOCKS_fn>);

ZOV_EXPORT_TABLE(ZOV_EXPORT(READ_DATA_FOR_OMBREL_export, &comtrade_reader::read_data_for_ombrel),
                 ZOV_EXPORT(READ_DATA_WITH_BLOCKS_export, &comtrade_reader::read_data_with_blocks))
