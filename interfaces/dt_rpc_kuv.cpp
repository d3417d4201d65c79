/*
 * Guards block transfers against null pointers and empty lists before the client's own
 * upload_values or download_values runs, and refuses the disturbance recorder operations for
 * clients that do not override them.
 */
#include "interfaces/dt_rpc_kuv.h"

int32_t dt_rpc_kuv::upload_values_checked(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items,
                                          int32_t* values, int32_t* result) {
  // Comes before the count test because that branch writes through result; null items with count 0
  // therefore still give null_argument.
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
  // user and set go on unchecked.
  return download_values(user, set, count, items, result);
}

// Leaves the count unwritten, so callers must look at the return code first.
int32_t dt_rpc_kuv::get_disturbance_record_count(uint16_t*) { return rpc_result::refused; }

int32_t dt_rpc_kuv::get_disturbance_record(uint16_t, dt_kuv_clock*, int32_t*, char*, uint16_t) {
  return rpc_result::refused;
}

int32_t dt_rpc_kuv::trigger_disturbance_recorder() { return rpc_result::refused; }

int32_t dt_rpc_kuv::delete_disturbance_record(const char*) { return rpc_result::refused; }

int32_t dt_rpc_kuv::get_disturbance_recorder_status(char*) { return rpc_result::refused; }
