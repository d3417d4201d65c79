#include "tools/profilegen/profile_writer.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <sstream>

namespace profilegen {
namespace {

std::string symbol_of(const std::string& id) {
  std::string symbol = "profile_";
  for (char c : id)
    symbol += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return symbol;
}

std::string kind_name(Kind kind) {
  return kind == Kind::System ? "set_kind::system" : "set_kind::protection";
}

std::string hex(uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::uppercase << std::hex << value;
  return text.str();
}

void write_bytes(std::ostream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
  out << "const uint8_t " << name << "[" << bytes.size() << "] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n  " : " ") << static_cast<int>(bytes[i]) << ",";
  }
  out << "\n};\n";
}

template <typename T, typename F>
void write_array(std::ostream& out, const std::string& type, const std::string& name, const std::vector<T>& rows,
                 F&& row) {
  if (rows.empty()) {
    out << "constexpr std::span<const " << type << "> " << name << ";\n";
    return;
  }
  out << "const " << type << " " << name << "[] = {\n";
  for (const T& r : rows)
    out << "  {" << row(r) << "},\n";
  out << "};\n";
}

void write_numbers(std::ostream& out, const std::string& name, const std::vector<int32_t>& numbers) {
  if (numbers.empty()) {
    out << "constexpr std::span<const int32_t> " << name << ";\n";
    return;
  }
  out << "const int32_t " << name << "[] = {";
  for (int32_t n : numbers)
    out << n << ", ";
  out << "};\n";
}

void write_types(std::ostream& out, const Profile& p) {
  std::vector<std::pair<int32_t, const TypeRule*>> types;
  for (const TypeRule& t : p.types)
    for (int32_t code = t.first; code <= t.last; ++code)
      types.emplace_back(code, &t);
  std::sort(types.begin(), types.end()); // the engine finds a type by its code
  write_array(out, "par_type", "types", types, [](const std::pair<int32_t, const TypeRule*>& t) {
    return std::to_string(t.first) + ", value_rule::" + t.second->rule + ", " + std::to_string(t.second->bits) + ", " +
           std::to_string(t.second->dead_bit);
  });
}

std::string definition_row(int32_t code, int32_t type, int32_t unit, uint16_t factor, uint16_t offset, uint32_t flags,
                           uint16_t usage) {
  std::ostringstream row;
  row << code << ", " << type << ", " << unit << ", " << factor << ", " << offset << ", " << hex(flags) << ", "
      << hex(usage) << ", 0";
  return row.str();
}

void write_definitions(std::ostream& out, const Profile& p) {
  out << "const par_definition definitions[] = {\n";
  out << "  {" << definition_row(0, 0, 0, 0, 0, 0, 0) << "},\n";
  for (const Definition& d : p.definitions)
    out << "  {" << definition_row(d.code, d.type, d.unit, d.factor, d.offset, d.flags, d.usage) << "},\n";
  out << "  {" << definition_row(p.end_code, 0, 0, 0, 0, 0, 0) << "},\n};\n";
}

void write_rules(std::ostream& out, const Profile& p) {
  write_array(out, "par_dependency", "dependencies", p.dependencies, [](const Dependency& d) {
    return std::to_string(d.code) + ", " + std::to_string(d.controller) + ", hide_when::" + d.when;
  });
  write_array(out, "par_element_cap", "element_caps", p.element_caps, [](const ElementCap& c) {
    return std::to_string(c.first_code) + ", " + std::to_string(c.last_code) + ", " + std::to_string(c.divisor) +
           ", " + std::to_string(c.highest);
  });
  write_array(out, "par_plausibility", "plausibility", p.plausibility, [](const Plausibility& r) {
    return kind_name(r.kind) + ", plausible_relation::" + r.relation + ", " + std::to_string(r.operands[0]) + ", " +
           std::to_string(r.operands[1]) + ", " + std::to_string(r.operands[2]);
  });
  write_numbers(out, "copy_triggers", p.copy_triggers);
  write_numbers(out, "download_skips", p.download_skips);
  write_array(out, "par_value_remap", "remaps", p.remaps, [](const Remap& r) {
    return std::to_string(r.code) + ", " + std::to_string(r.from_element) + ", " + std::to_string(r.low) + ", " +
           std::to_string(r.high) + ", " + std::to_string(r.to);
  });
}

void write_layouts(std::ostream& out, const Profile& p) {
  write_array(out, "par_element_layout", "element_layouts", p.element_layouts, [](const ElementLayout& l) {
    return std::to_string(l.first_code) + ", " + std::to_string(l.last_code) + ", " + std::to_string(l.elements) +
           ", " + std::to_string(l.stride);
  });
  for (const auto& [name, set] : {std::pair{"system", &p.system}, std::pair{"protection", &p.protection}}) {
    write_bytes(out, std::string(name) + "_minimum", set->minimum);
    write_bytes(out, std::string(name) + "_maximum", set->maximum);
    write_bytes(out, std::string(name) + "_defaults", set->defaults);
  }
  for (size_t i = 0; i < p.env_records.size(); ++i)
    write_bytes(out, "env_record_" + std::to_string(i), p.env_records[i].bytes);
  std::vector<size_t> indexes(p.env_records.size());
  for (size_t i = 0; i < indexes.size(); ++i)
    indexes[i] = i;
  write_array(out, "par_env_record", "env_records", indexes, [&](size_t i) {
    const EnvRecord& r = p.env_records[i];
    return kind_name(r.kind) + ", " + std::to_string(r.offset) + ", env_record_" + std::to_string(i);
  });
}

std::string set_layout(const std::string& name, const SetLayout& set) {
  return "{" + std::to_string(set.size) + ", " + std::to_string(set.default_mark) + ", " +
         std::to_string(set.default_from) + ", " + hex(set.default_groups) + ", " + name + "_minimum, " + name +
         "_maximum, " + name + "_defaults}";
}

template <size_t N>
std::string words(const std::array<uint16_t, N>& values) {
  std::string text = "{";
  for (size_t i = 0; i < N; ++i)
    text += (i ? ", " : "") + std::to_string(values[i]);
  return text + "}";
}

void write_profile(std::ostream& out, const Profile& p) {
  const std::string ns = symbol_of(p.id) + "_data";
  out << "\n// ---- " << p.id << " ----\nnamespace " << ns << " {\n";
  write_types(out, p);
  write_definitions(out, p);
  write_layouts(out, p);
  write_rules(out, p);
  out << "} // namespace " << ns << "\n\n";
  out << "const par_profile " << symbol_of(p.id) << " = {\n"
      << "  \"" << p.id << "\",\n"
      << "  {" << p.device_type << ", " << p.hardware_variant << ", " << p.software_type << ", "
      << words(p.hardware_words) << ", " << words(p.software_words) << ", " << words(p.parameter_version) << ", \""
      << p.text_version << "\"},\n"
      << "  " << p.end_code << ",\n"
      << "  " << p.usage_device_types << ",\n"
      << "  " << p.unit_count << ",\n"
      << "  " << ns << "::types,\n"
      << "  " << ns << "::definitions,\n"
      << "  " << ns << "::element_layouts,\n"
      << "  " << set_layout(ns + "::system", p.system) << ",\n"
      << "  " << set_layout(ns + "::protection", p.protection) << ",\n"
      << "  " << ns << "::env_records,\n"
      << "  {" << ns << "::dependencies, " << ns << "::element_caps, " << ns << "::plausibility, " << ns
      << "::copy_triggers, " << ns << "::download_skips, " << ns << "::remaps},\n};\n";
}

} // namespace

void write_profiles(std::ostream& out, const std::vector<Profile>& profiles) {
  out << "// Generated by zov_profilegen from data/profiles. Do not edit.\n"
      << "#include \"offline/firmware/par_profile.h\"\n\n"
      << "namespace fw {\nnamespace {\n";
  for (const Profile& p : profiles)
    write_profile(out, p);
  out << "\nconst par_profile* const all_profiles[] = {\n";
  for (const Profile& p : profiles)
    out << "  &" << symbol_of(p.id) << ",\n";
  out << "};\n} // namespace\n\n"
      << "std::span<const par_profile* const> generated_profiles() {\n  return all_profiles;\n}\n\n"
      << "} // namespace fw\n";
}

} // namespace profilegen
