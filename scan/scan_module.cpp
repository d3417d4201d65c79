// The bus scan library "Scan_KUV": its four exports. The caller texts start empty with every
// load and go with the library.

#include "interfaces/scan_kuv_exports.h"
#include "platform/loader/zov_exports.h"
#include "scan/scan_exports.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&scan_exports::BusKUV), BusKUV_fn>);
static_assert(std::is_same_v<decltype(&scan_exports::ScanBusKUV), ScanBusKUV_fn>);
static_assert(std::is_same_v<decltype(&scan_exports::SetCanId), SetCanId_fn>);
static_assert(std::is_same_v<decltype(&scan_exports::SetTexte), SetTexte_fn>);

ZOV_EXPORT_TABLE(
    ZOV_EXPORT(BusKUV_export, &scan_exports::BusKUV),
    ZOV_EXPORT(ScanBusKUV_export, &scan_exports::ScanBusKUV),
    ZOV_EXPORT(SetCanId_export, &scan_exports::SetCanId),
    ZOV_EXPORT(SetTexte_export, &scan_exports::SetTexte))
