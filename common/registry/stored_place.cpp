/*
 * Reads window edges from the registry's current key as signed numbers, gives up at the first
 * failed read, and passes the rest on to the platform's checks, left before top.
 */
#include "common/registry/stored_place.h"

std::optional<int32_t> ReadStoredCoordinate(CRegistry& registry, const char* name) {
  int value = 0;
  if (!registry.Read(name, value))
    return std::nullopt;
  return zov::checked_coordinate(value);
}

std::optional<zov::StoredPlace> ReadStoredPlace(CRegistry& registry, const StoredPlaceNames& names) {
  int top = 0, left = 0, right = 0, bottom = 0;
  if (!registry.Read(names.top, top) || !registry.Read(names.left, left) || !registry.Read(names.right, right) ||
      !registry.Read(names.bottom, bottom))
    return std::nullopt;
  return zov::checked_place(left, top, right, bottom);
}
