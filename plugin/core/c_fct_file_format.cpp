/*
 * Turns function texts and their header into the bytes of a cache file and back, and derives the
 * file's name from the header. Writing and reading share the offset constants and words_of, so
 * both sides agree on the layout. Reading checks the size first, then decodes the header, then
 * takes the records one by one. Different headers can get the same name, so a caller must compare
 * the stored header before it uses the texts.
 */
#include "plugin/core/c_fct_file_format.h"

#include "platform/core/regular_file.h"

#include "binfile/dt_block_format.h"

#include <algorithm>
#include <array>

namespace {

// Offsets of the header's fields.
constexpr std::size_t device_type_at = 0;
constexpr std::size_t version_at = 4;
constexpr std::size_t state_at = 12;
constexpr std::size_t kind_at = 16;
constexpr std::size_t language_at = 20;

// Types outside 1 to 6 share "KUV_", so two unknown models can get the same file name; the header
// comparison tells them apart.
const char* model_part(int32_t device_type) {
  switch (device_type) {
  case 1:
    return "KUV_1";
  case 2:
    return "KUV_3";
  case 3:
    return "KUV_5";
  case 4:
    return "KUV_DL";
  case 5:
    return "KUV_DS";
  case 6:
    return "KUV_T";
  default:
    return "KUV_";
  }
}

const char* kind_part(int32_t kind) {
  switch (kind) {
  case fct_kind::digital_inputs:
    return "DigEing_";
  case fct_kind::relays:
    return "Relais_";
  case fct_kind::leds:
    return "LED_";
  default:
    return "Def_";
  }
}

// Selectors other than on and off share "KEIN_": states 3 and 4 give one file name, and only the
// state in the stored header tells whose texts the file holds.
const char* state_part(int32_t state) {
  switch (state) {
  case fct_state::on:
    return "EIN_";
  case fct_state::off:
    return "AUS_";
  default:
    return "KEIN_";
  }
}

const char* language_part(int32_t language) {
  switch (language) {
  case 1:
    return "ENGLISH";
  case 2:
    return "GERMAN";
  case 3:
    return "SPANISH";
  case 4:
    return "PORTUGIESISCH";
  default:
    return "NO??";
  }
}

// No bounds check here: the caller guarantees that the field at offset lies within image.
unsigned char* bytes_at(std::string& image, std::size_t offset) {
  return reinterpret_cast<unsigned char*>(image.data() + offset);
}

const unsigned char* bytes_at(std::string_view image, std::size_t offset) {
  return reinterpret_cast<const unsigned char*>(image.data() + offset);
}

int32_t signed_at(std::string_view image, std::size_t offset) {
  return static_cast<int32_t>(binfile::get_u32(bytes_at(image, offset)));
}

// The order of the pointers is the order of the words in the file; encode_header and decode_header
// both depend on it. The pointers are valid only while version lives.
std::array<uint16_t*, 4> words_of(dt_sw_version& version) {
  return {&version.ss, &version.major, &version.minor, &version.bugfix};
}

// The header comes by value because words_of needs a version it may modify.
std::string encode_header(fct_header header) {
  std::string image(fct_header_size, '\0');
  binfile::put_u32(bytes_at(image, device_type_at), static_cast<uint32_t>(header.device_type));
  std::size_t at = version_at;
  for (const uint16_t* word : words_of(header.version)) {
    binfile::put_u16(bytes_at(image, at), *word);
    at += 2;
  }
  binfile::put_u32(bytes_at(image, state_at), static_cast<uint32_t>(header.state));
  binfile::put_u32(bytes_at(image, kind_at), static_cast<uint32_t>(header.kind));
  binfile::put_u32(bytes_at(image, language_at), static_cast<uint32_t>(header.language));
  return image;
}

// Needs at least fct_header_size bytes; parse_fct_image checks that before it calls.
fct_header decode_header(std::string_view image) {
  fct_header header;
  header.device_type = signed_at(image, device_type_at);
  std::size_t at = version_at;
  for (uint16_t* word : words_of(header.version)) {
    *word = binfile::get_u16(bytes_at(image, at));
    at += 2;
  }
  header.state = signed_at(image, state_at);
  header.kind = signed_at(image, kind_at);
  header.language = signed_at(image, language_at);
  return header;
}

// The text of one record: the bytes before its first zero, which must be followed by
// nothing but zeros.
std::optional<std::string> record_text(std::string_view record) {
  const std::size_t end = record.find('\0');
  if (end == std::string_view::npos ||
      record.find_first_not_of('\0', end) != std::string_view::npos)
    return std::nullopt;
  // A record of zeros only gives an empty text. It is kept, so the later texts keep their
  // positions.
  return std::string(record.substr(0, end));
}

} // namespace

// Includes ss, which the file name leaves out.
bool operator==(const fct_header& a, const fct_header& b) {
  return a.device_type == b.device_type && a.version.ss == b.version.ss && a.version.major == b.version.major &&
         a.version.minor == b.version.minor && a.version.bugfix == b.version.bugfix && a.state == b.state &&
         a.kind == b.kind && a.language == b.language;
}

std::string fct_file_name(const fct_header& header) {
  return std::string(model_part(header.device_type)) + "_V_" + std::to_string(header.version.major) + '_' +
         std::to_string(header.version.minor) + '_' + std::to_string(header.version.bugfix) + '_' +
         kind_part(header.kind) + state_part(header.state) + language_part(header.language) + ".fct";
}

std::string make_fct_image(const fct_header& header, const std::vector<std::string>& texts) {
  std::string image = encode_header(header);
  const std::size_t count = std::min(texts.size(), fct_max_texts);
  for (std::size_t at = 0; at < count; ++at) {
    // Cuts at an embedded zero too, because record_text refuses bytes after the first zero.
    // Without a zero, find gives npos and the limit of 127 applies.
    std::string record = texts[at].substr(0, std::min(texts[at].find('\0'), fct_max_text_length));
    // At most 127 bytes are text, so padding to 128 leaves at least one closing zero.
    record.resize(fct_record_size, '\0');
    image += record;
  }
  return image;
}

std::optional<fct_contents> parse_fct_image(std::string_view bytes) {
  // Two texts make 24 + 2 * 128 = 280 bytes. A header alone passes as contents without texts.
  if (bytes.size() < fct_header_size || bytes.size() > fct_max_file_size ||
      (bytes.size() - fct_header_size) % fct_record_size != 0)
    return std::nullopt;
  fct_contents contents{decode_header(bytes), {}};
  for (std::size_t at = fct_header_size; at < bytes.size(); at += fct_record_size) {
    std::optional<std::string> text = record_text(bytes.substr(at, fct_record_size));
    // One bad record refuses the whole file; skipping it would shift the positions of the texts
    // after it.
    if (!text)
      return std::nullopt;
    contents.texts.push_back(std::move(*text));
  }
  return contents;
}

// What is not a regular file (a FIFO, a device) is refused without waiting on it.
std::optional<fct_contents> read_fct_file(const std::string& path) {
  const zov::file_bytes file = zov::read_regular_file(path, fct_max_file_size);
  if (file.error != 0)
    return std::nullopt;
  return parse_fct_image(file.bytes);
}
