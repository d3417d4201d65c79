#pragma once
// Writing the out-values of device-client operations into caller memory, null-safe and
// within the caller's lengths.

#include <cstddef>
#include <string_view>

namespace offline_output {

// Stores value when the caller gave a place for it.
template <typename T, typename V>
void put(T* out, V value) {
  if (out)
    *out = static_cast<T>(value);
}

// Sets a record the caller gave to all zeros.
template <typename T>
void clear(T* out) {
  if (out)
    *out = T{};
}

// Copies text into a buffer of `length` bytes: at most length bytes, the rest of the buffer
// zero-filled; a text of `length` bytes or longer is not terminated.
void copy_text(char* buffer, size_t length, std::string_view text);

} // namespace offline_output
