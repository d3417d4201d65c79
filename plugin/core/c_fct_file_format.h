#pragma once
// The layout of a function-text cache file (.fct): a 24-byte header naming what the texts
// are for, then one 128-byte record per text. All integers little-endian.
//
//   offset  size  content
//        0     4  device type (signed)
//        4     8  the four software-version words: ss, major, minor, bugfix
//       12     4  state selector (signed)
//       16     4  kind of texts (signed)
//       20     4  language of the device (signed)
//       24   128  per text: the text (at most 127 bytes), then zero bytes up to 128
//
// A file is outside input: the reader trusts nothing in it and refuses a file that is not
// exactly this layout.

#include "common/device_prefs/c_sw_version.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t fct_header_size = 24;
inline constexpr std::size_t fct_record_size = 128;
inline constexpr std::size_t fct_max_text_length = fct_record_size - 1;
// No device has more function texts of one kind than this; a longer file is refused and
// generation stops here.
inline constexpr std::size_t fct_max_texts = 1024;
inline constexpr std::size_t fct_max_file_size = fct_header_size + fct_max_texts * fct_record_size;

// The kinds of function texts and the device parameter each is read from.
namespace fct_kind {
inline constexpr int32_t digital_inputs = 4098; // parameter 203
inline constexpr int32_t relays = 4099;         // parameter 209
inline constexpr int32_t leds = 4100;           // parameter 323
} // namespace fct_kind

// The state selectors the callers ask with.
namespace fct_state {
inline constexpr int32_t on = 1;
inline constexpr int32_t off = 2;
} // namespace fct_state

// What a cache file's texts are for; a file serves only the header it was written for.
struct fct_header {
  int32_t device_type = 0;
  dt_sw_version version;
  int32_t state = 0;
  int32_t kind = 0;
  int32_t language = 0;
};

bool operator==(const fct_header& a, const fct_header& b);

struct fct_contents {
  fct_header header;
  std::vector<std::string> texts;
};

/// The file's name: model, software version, kind, state and language, for example
/// "KUV_5_V_3_0_2_DigEing_EIN_GERMAN.fct" for type 3, software 3.0.2, digital inputs,
/// state 1, German.
std::string fct_file_name(const fct_header& header);

/// The bytes of a file holding texts (each cut to fct_max_text_length; at most fct_max_texts).
std::string make_fct_image(const fct_header& header, const std::vector<std::string>& texts);

/// The contents of a file's bytes; nothing unless they are a header and whole records, at
/// most fct_max_texts of them, each a text, a zero byte and only zero bytes after it.
std::optional<fct_contents> parse_fct_image(std::string_view bytes);

/// The contents of the file at path; nothing when it cannot be read, is larger than
/// fct_max_file_size or is not a cache file.
std::optional<fct_contents> read_fct_file(const std::string& path);
