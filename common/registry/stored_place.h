#pragma once
// Window places as programs keep them in the held key of a CRegistry: each edge a REG_DWORD
// value, read through the checks of stored_geometry.h.

#include "common/registry/registry.h"
#include "platform/registry/stored_geometry.h"

#include <optional>

// The names of the four edge values, in the order top, left, right, bottom.
struct StoredPlaceNames {
  const char* top = "top";
  const char* left = "left";
  const char* right = "right";
  const char* bottom = "bottom";
};

// One edge: nothing when the value is missing or no checked coordinate (the value is signed).
std::optional<int32_t> ReadStoredCoordinate(CRegistry& registry, const char* name);

// The four edges as one checked rectangle; nothing when any is missing or they make none.
std::optional<zov::StoredPlace> ReadStoredPlace(CRegistry& registry, const StoredPlaceNames& names = {});
