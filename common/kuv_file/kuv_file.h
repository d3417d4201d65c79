#pragma once
// The offline parameter file (.kuv): one complete parameter image of a model T relay in a
// block container, always in this order and with a check sum on every block:
//   (0,0)      100 bytes  title text, date of saving, two zero words
//   (12,0)       2 bytes  the range count (1)
//   (12,1)      18 bytes  identification: hardware type, device type, software version,
//                         parameter version
//   (12,2)   25496 bytes  the system set: 3187 entries
//   (12,3,s)  4512 bytes  protection set s = 1..4: 564 entries each (indexed blocks)
// An entry is {u16 parameter number, u16 element index, i32 raw value}, little-endian. A file
// of this layout is 43784 bytes long.
//
// The file is outside input: reading takes a file only when every block stands where it
// belongs with its exact header, every check sum holds and every entry names the parameter
// the caller expects at its position; otherwise nothing is handed over, and what is not a
// regular file (a FIFO, a device) is refused without waiting on it. Writing builds the file in
// memory and hands it to the suite's file writer (zov::replace_file): synced to the disk, it
// replaces the target in one step, and a symbolic link keeps its place while its target gets
// the new file.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kuv_file {

inline constexpr int system_count = 3187;
inline constexpr int protection_count = 564;
inline constexpr int protection_sets = 4;
inline constexpr std::uint32_t file_size = 43784;

// The block addresses and data lengths of the layout.
inline constexpr std::uint16_t title_type = 0;
inline constexpr std::uint16_t title_subtype = 0;
inline constexpr std::uint32_t title_length = 100;
inline constexpr std::uint16_t parameter_type = 12;
inline constexpr std::uint16_t range_count_subtype = 0;
inline constexpr std::uint32_t range_count_length = 2;
inline constexpr std::uint16_t ident_subtype = 1;
inline constexpr std::uint32_t ident_length = 18;
inline constexpr std::uint16_t system_subtype = 2;
inline constexpr std::uint16_t protection_subtype = 3;
inline constexpr std::uint32_t entry_length = 8;
inline constexpr std::uint16_t checked = 1; // the flags of every block: trailer with CRC-16

inline constexpr char title_text[] = "KUV Offline Parameter";

// Which parameter stands at a position: number and element index.
struct key {
  std::uint16_t parameter = 0;
  std::uint16_t element = 0;
  bool operator==(const key&) const = default;
};

struct keys {
  std::array<key, system_count> system{};
  std::array<key, protection_count> protection{};
};

struct values {
  std::array<std::int32_t, system_count> system{};
  std::array<std::array<std::int32_t, protection_count>, protection_sets> protection{};
};

// Block (12,1). A field the device could not tell is 0.
struct ident {
  std::uint32_t hardware_type = 0;
  std::uint32_t device_type = 0;
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t bugfix = 0;
  std::uint16_t parameter_version_first = 0;
  std::uint16_t parameter_version_second = 0;
};

enum class read_result {
  done,
  cannot_open, // missing, unreadable, or a path the file layer refuses
  bad_layout,  // another size, a block missing, moved or with another header
  bad_check,   // a block's check sum does not hold
  other_keys,  // an entry names another parameter than the caller expects at its position
};

// The date of the title block: "%A, %B %d, %Y" in the C locale ("Monday, December 14, 2026").
std::string title_date(std::time_t when);

// Writes the image; the title block carries date. false, the target unchanged, when the
// temporary file cannot be made or written or cannot replace the target; errno then holds the
// system's reason (0 when the image itself could not be laid out).
bool write(const std::string& path, const keys& at, const values& image, const ident& identification,
           std::string_view date);

// Whether the file at path has the layout and every check sum holds; done when it does. The
// entries' keys are not looked at.
read_result check(const std::string& path);

// Reads the file at path, whose entries must carry the keys expected. Only on done are
// image and identification set; any other result leaves them as they were.
read_result read(const std::string& path, const keys& expected, values& image, ident& identification);

} // namespace kuv_file
