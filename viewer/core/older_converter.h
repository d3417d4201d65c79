#pragma once
// The older generation of converter libraries: they fill a result structure that the viewer
// turns into channels. The system's structure held 32-bit addresses; here every address is a
// 64-bit field, so the layout is the same for every build and the size field tells a library
// which layout it fills (570 bytes instead of 562; channel records of 594 and 340 bytes
// instead of 590 and 336). Arrays are allocated by the library with malloc and freed by the
// viewer with free.

#include "interfaces/c_recorder_callback.h"

#include <cstdint>

namespace viewer::older {

#pragma pack(push, 1)
struct analog_record {
  char name[256];
  char unit[256];
  char further[64]; // passed as the reserved pointer
  uint16_t reserved2;
  int32_t colour;
  int32_t offset_ns;
  uint64_t samples; // address of sample count doubles, or 0
};
static_assert(sizeof(analog_record) == 594);

struct binary_record {
  uint8_t unused[2];
  char name[256];
  char further[64];
  uint16_t reserved2;
  int32_t colour;
  int32_t offset_ns;
  uint64_t states; // address of sample count 32-bit ints (0 off, other on), or 0
};
static_assert(sizeof(binary_record) == 340);

struct result {
  uint32_t size; // set by the viewer before the call
  uint8_t unused[518];
  uint32_t analog_interval_ns;
  int32_t analog_count;
  int32_t analog_samples;
  int32_t analog_trigger;
  uint64_t analog_records; // address of analog_count records, or 0
  uint32_t binary_interval_ns;
  int32_t binary_count;
  int32_t binary_samples;
  int32_t binary_trigger;
  uint64_t binary_records;
};
static_assert(sizeof(result) == 570);
#pragma pack(pop)

using version_fn = int32_t (*)();
using read_fn = int32_t (*)(viewer::dt_block_reader* reader, result* out);

inline constexpr char version_export[] = "GET_DLL_VERSION_FUNK";
inline constexpr char read_export[] = "_READ_DATA_DLL_FUNK@8";
inline constexpr char read_export_plain[] = "READ_DATA_DLL_FUNK";

// Adds the channels of a filled result to recorder.
void deliver(const result& filled, CRecorderCallback& recorder);

// Frees every array the library allocated for the result.
void release(result& filled);

} // namespace viewer::older
