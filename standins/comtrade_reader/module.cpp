// The COMTRADE reader library DR_WUZ_V001: its one export.

#include "platform/loader/zov_exports.h"
#include "standins/comtrade_reader/comtrade_reader.h"

ZOV_EXPORT_TABLE(ZOV_EXPORT(READ_DATA_FOR_OMBREL_export, &comtrade_reader::read_data_for_ombrel))
