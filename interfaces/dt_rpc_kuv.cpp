#include "interfaces/dt_rpc_kuv.h"

int32_t dt_rpc_kuv::upload_values_checked(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                                          int32_t* values, int32_t* result) {
  if (!items || !values || !result)
    return rpc_result::null_argument;
  if (count == 0) {
    *result = rpc_transfer_result::done;
    return rpc_result::done;
  }
  return upload_values(user, set, count, items, values, result);
}

int32_t dt_rpc_kuv::download_values_checked(int32_t user, uint16_t set, uint16_t count,
                                            const dt_kuv_download_item* items, int32_t* result) {
  if (!items || !result)
    return rpc_result::null_argument;
  if (count == 0) {
    *result = rpc_transfer_result::done;
    return rpc_result::done;
  }
  return download_values(user, set, count, items, result);
}
