#pragma once
// Builds the limit and default images and the environment records of a profile from its
// definitions, and checks that every value has a place inside its set image.

#include "tools/profilegen/profile_model.h"

namespace profilegen {

// Throws std::runtime_error naming the code and offset of any conflict.
void build_images(Profile& profile);

} // namespace profilegen
