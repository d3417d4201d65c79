// The record converter library DR_KUV_V001: its exports.

#include "converter/kuv_record_converter.h"
#include "platform/loader/zov_exports.h"

ZOV_EXPORT_TABLE(ZOV_EXPORT(READ_DATA_FOR_OMBREL_export, &kuv_converter::read_data_for_ombrel),
                 ZOV_EXPORT(READ_DATA_WITH_BLOCKS_export, &kuv_converter::read_data_with_blocks))
