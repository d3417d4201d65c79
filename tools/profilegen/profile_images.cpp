/*
 * Turns a profile's parameter definitions into byte images of the minimum, maximum and default of
 * its system and protection sets. build_images checks the codes, places each definition into the
 * builder of its set, copies the finished bytes into the profile's layouts and last moves the
 * environment stretches into their records. That order matters, since the records are cut from
 * finished defaults. A contradiction in the tables throws a runtime_error that names the profile.
 */
#include "tools/profilegen/profile_images.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace profilegen {

bool is_value_rule(const std::string& rule) {
  for (const char* known : {"signed16", "unsigned16", "signed32", "unsigned32", "minimum_or_maximum", "bits"})
    if (rule == known)
      return true;
  return false;
}

const TypeRule* Profile::type_rule(int32_t type) const {
  for (const TypeRule& t : types)
    if (type >= t.first && type <= t.last)
      return &t;
  return nullptr;
}

int Profile::type_width(int32_t type) const {
  const TypeRule* t = type_rule(type);
  // Width 0 marks a type without a rule; build_images leaves such definitions out of the images.
  if (!t)
    return 0;
  return t->rule == "signed32" || t->rule == "unsigned32" ? 4 : 2;
}

bool Profile::type_is_signed(int32_t type) const {
  const TypeRule* t = type_rule(type);
  // A type without a rule counts as signed, as do the rules that are neither unsigned16 nor
  // unsigned32.
  return !t || (t->rule != "unsigned16" && t->rule != "unsigned32");
}

namespace {

constexpr uint32_t flag_protection = 0x2;
constexpr uint32_t flag_array = 0x4;

[[noreturn]] void fail(const Profile& profile, const std::string& message) {
  throw std::runtime_error("profile " + profile.id + ": " + message);
}

// One set kind's images while they are filled, with the code that wrote each byte.
struct ImageBuilder {
  // A reference into the profile, so finish_image fills the caller's layouts directly.
  SetLayout& layout;
  // 0 means that no code has written the byte yet.
  std::vector<int32_t> writer;
  std::vector<std::array<uint8_t, 3>> bytes; // minimum, maximum, default
};

void check_value_fits(const Profile& profile, const Definition& d, int64_t value) {
  const int bits = profile.type_width(d.type) * 8;
  // A signed 16-bit type accepts -32768 to 65535, an unsigned one 0 to 65535. The width must not
  // be 0 here, or the shift would be negative.
  const int64_t low = profile.type_is_signed(d.type) ? -(int64_t(1) << (bits - 1)) : 0;
  const int64_t high = (int64_t(1) << bits) - 1; // signed 16-bit types also carry bit masks
  if (value < low || value > high)
    fail(profile, "code " + std::to_string(d.code) + ": value " + std::to_string(value) +
                      " does not fit its type " + std::to_string(d.type));
}

void put(const Profile& profile, ImageBuilder& image, const Definition& d, size_t place,
         const std::array<int64_t, 3>& values) {
  const int width = profile.type_width(d.type);
  if (place + width > image.layout.size)
    fail(profile, "code " + std::to_string(d.code) + ": offset " + std::to_string(place) + " lies outside its set");
  for (int64_t v : values)
    check_value_fits(profile, d, v);
  for (int i = 0; i < width; ++i) {
    std::array<uint8_t, 3> b{};
    // Lowest byte first: 300 in two bytes becomes 0x2C, 0x01, and -1 becomes 0xFF, 0xFF.
    for (size_t k = 0; k < 3; ++k)
      b[k] = static_cast<uint8_t>(static_cast<uint64_t>(values[k]) >> (8 * i));
    int32_t& writer = image.writer[place + i];
    // Definitions may share bytes as long as all three values agree there; otherwise the result
    // would depend on their order.
    if (writer != 0 && image.bytes[place + i] != b)
      fail(profile, "codes " + std::to_string(writer) + " and " + std::to_string(d.code) +
                        " give different limits or defaults at offset " + std::to_string(place + i));
    writer = d.code;
    image.bytes[place + i] = b;
  }
}

const ElementLayout* find_layout(const Profile& profile, int32_t code) {
  for (const ElementLayout& layout : profile.element_layouts)
    if (code >= layout.first_code && code <= layout.last_code)
      return &layout;
  return nullptr;
}

std::array<int64_t, 3> element_values(const Profile& profile, const Definition& d, int element) {
  // The first matching range wins; an element outside every range takes the definition's own
  // values.
  for (const ElementValues& e : profile.element_values)
    if (e.code == d.code && element >= e.first && element <= e.last)
      return {e.minimum, e.maximum, e.def};
  return {d.minimum, d.maximum, d.def};
}

void place_definition(const Profile& profile, ImageBuilder& image, const Definition& d) {
  // An array without a layout entry is placed as a single element.
  const ElementLayout* layout = (d.flags & flag_array) ? find_layout(profile, d.code) : nullptr;
  const int elements = layout ? layout->elements : 1;
  const int stride = layout ? layout->stride : 0;
  // Elements count from 1: with offset 100 and stride 4, element 3 lies at 108.
  for (int e = 1; e <= elements; ++e)
    put(profile, image, d, d.offset + size_t(e - 1) * stride, element_values(profile, d, e));
}

void check_codes(const Profile& profile) {
  std::set<int32_t> seen;
  for (const Definition& d : profile.definitions)
    if (!seen.insert(d.code).second)
      fail(profile, "code " + std::to_string(d.code) + " is defined twice");
  // Runs after all definitions are collected, so the order of the tables does not matter.
  for (const ElementValues& e : profile.element_values)
    if (!seen.count(e.code))
      fail(profile, "elements.csv names the undefined code " + std::to_string(e.code));
}

void finish_image(ImageBuilder& image) {
  SetLayout& layout = image.layout;
  layout.minimum.assign(layout.size, 0);
  layout.maximum.assign(layout.size, 0);
  layout.defaults.assign(layout.size, 0);
  for (size_t i = 0; i < layout.size; ++i) {
    layout.minimum[i] = image.bytes[i][0];
    layout.maximum[i] = image.bytes[i][1];
    layout.defaults[i] = image.bytes[i][2];
  }
  // Written after the copy, so the mark replaces whatever a definition put into these four bytes.
  for (int i = 0; i < 4; ++i) // the default mark holds 1
    layout.defaults[layout.default_mark + i] = i == 0 ? 1 : 0;
}

// Moves each environment stretch out of the constant default image into its record.
void split_env_records(Profile& profile) {
  for (EnvRecord& record : profile.env_records) {
    SetLayout& layout = profile.layout(record.kind);
    if (record.offset + size_t(record.length) > layout.size)
      fail(profile, "env_record at " + std::to_string(record.offset) + " lies outside its set");
    const auto first = layout.defaults.begin() + record.offset;
    // The bytes are saved before the stretch is zeroed, so they remain only in the record.
    record.bytes.assign(first, first + record.length);
    std::fill(first, first + record.length, uint8_t(0));
  }
}

} // namespace

void build_images(Profile& profile) {
  check_codes(profile);
  ImageBuilder system{profile.system, std::vector<int32_t>(profile.system.size),
                      std::vector<std::array<uint8_t, 3>>(profile.system.size)};
  ImageBuilder protection{profile.protection, std::vector<int32_t>(profile.protection.size),
                          std::vector<std::array<uint8_t, 3>>(profile.protection.size)};
  for (const Definition& d : profile.definitions)
    if (profile.type_width(d.type) > 0)
      place_definition(profile, (d.flags & flag_protection) ? protection : system, d);
  finish_image(system);
  finish_image(protection);
  split_env_records(profile);
}

} // namespace profilegen
