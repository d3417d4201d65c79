/*
 * Turns the text of a bus description into relay records or into a list of error lines.
 * configured_bus picks the file or the built-in text, and both end in parse_bus, which runs a
 * fresh bus_parser over the lines. A relay line opens a section, later lines fill it, and the next
 * relay line or the end of the text closes it into the bus. Helpers report mistakes by throwing
 * bus_error, which parse catches per line, so one bad line doesn't stop the check of the rest. A
 * single error is enough to return no relays.
 */
#include "standins/relay_sim/bus_description.h"

#include "common/device_prefs/c_can_id_table.h"
#include "offline/firmware/profiles.h"
#include "platform/core/regular_file.h"
#include "standins/relay_sim/sim_texts.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

namespace relay_sim {
namespace {

constexpr size_t max_bus_file_size = 64 * 1024;
// Measured before the comment is cut off, so a long comment counts too; 256 characters pass, 257
// do not.
constexpr size_t max_line_length = 256;

// The bus without a description file: one model T relay on the first identifier row.
constexpr std::string_view default_bus_text =
    "relay 606 607 602 603\n"
    "type 6\n"
    "software 0 3 0 2 0 3 0 2\n";

// A mistake in the description: its text's id and what fills it. The parser turns it into the
// reading's error in the program's language.
struct bus_error {
  explicit bus_error(unsigned id, std::string first = {}, std::string second = {}, std::string third = {})
      : text_id(id), arguments{std::move(first), std::move(second), std::move(third)} {}

  unsigned text_id;
  // Unused places stay empty, since note_error passes all three on.
  std::array<std::string, 3> arguments;
};

bool is_blank(char c) {
  // The carriage return counts as blank so that lines ending in CR LF parse like those ending in
  // LF.
  return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the line and are valid only as long as the parsed text is.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i]))
      ++i;
    const size_t start = i;
    while (i < line.size() && !is_blank(line[i]))
      ++i;
    if (i > start)
      words.push_back(line.substr(start, i - start));
  }
  return words;
}

int64_t number(std::string_view word, int64_t lowest, int64_t highest) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a decimal number: "12x" stops at the x and is refused, as is a value
  // too large for int64_t. "-1" does parse and fails the range check below instead.
  if (error != std::errc() || end != word.data() + word.size())
    throw bus_error(text::NotANumber, std::string(word));
  if (value < lowest || value > highest)
    throw bus_error(text::OutOfRange, std::string(word), std::to_string(lowest), std::to_string(highest));
  return value;
}

template <size_t N>
std::array<uint16_t, N> words16(std::span<const std::string_view> words) {
  // The count is checked first, so the loop can't read past the words given.
  if (words.size() != N)
    throw bus_error(text::WrongNumberCount, std::to_string(N));
  std::array<uint16_t, N> values{};
  for (size_t i = 0; i < N; ++i)
    values[i] = static_cast<uint16_t>(number(words[i], 0, 0xFFFF));
  return values;
}

// One relay's section while it is read: what the lines gave, the rest from the profile.
struct relay_section {
  // Set by open_section once all four identifiers have passed.
  can_row row;
  const fw::par_profile* profile = nullptr;
  // Empty means no line gave a value. The profile's value is filled in only by complete(), so a
  // type line may stand before or after the profile line.
  std::optional<uint32_t> device_type;
  std::optional<std::array<uint16_t, 8>> software_words;
  std::optional<int32_t> hardware_type;
  std::optional<std::array<uint16_t, 4>> hardware_words;
  int32_t language = 2;
  int64_t block_time_ms = 0;

  // Runs when the section closes, because only then is the profile that supplies the missing
  // values settled.
  relay_description complete() const {
    relay_description relay;
    relay.row = row;
    relay.profile = profile ? profile : &default_profile();
    const fw::device_identity& identity = relay.profile->identity;
    relay.device_type = device_type.value_or(identity.device_type);
    relay.software_words = software_words.value_or(std::to_array(identity.software_words));
    relay.hardware_type = hardware_type.value_or(identity.hardware_variant);
    relay.hardware_words = hardware_words.value_or(std::to_array(identity.hardware_words));
    relay.language = language;
    relay.block_time_ms = block_time_ms;
    return relay;
  }
};

// Good for one parse only: the line count and errors carry on from call to call, and the bus is
// moved out at the end.
class bus_parser {
public:
  explicit bus_parser(sim_language language) : m_language(language) {}

  // Reads every line: a reading with errors names each bad line (the first max_reported of
  // them with the reason) and holds no relay.
  bus_reading parse(std::string_view text, std::string_view source) {
    size_t start = 0;
    // The test is <= so that the piece after the last newline is read as well; when no newline is
    // left, end is the text's size and the next start lies beyond it.
    while (start <= text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      ++m_line;
      try {
        parse_line(text.substr(start, end - start));
      } catch (const bus_error& error) {
        note_error(source, error);
      }
      start = end + 1;
    }
    // No relay line follows the last section, so it has to be closed here to get into the bus.
    close_section();
    // With 23 bad lines, 20 are described and this line reports the other 3.
    if (m_bad_lines > max_reported)
      m_errors += "\n" + sim_text(m_language, text::MoreBadBusLines, {source, std::to_string(m_bad_lines - max_reported)});
    if (!m_errors.empty())
      return {{}, std::move(m_errors)};
    return {std::move(m_bus), {}};
  }

private:
  void parse_line(std::string_view line) {
    if (line.size() > max_line_length)
      throw bus_error(text::LineTooLong, std::to_string(max_line_length));
    // Without a '#', find gives npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty())
      return;
    const std::string_view key = words[0];
    const std::span<const std::string_view> values(words.begin() + 1, words.end());
    // The order of the tests matters: timeout is taken only while no section has been opened.
    // After a relay line, even a bad one, it reaches set_value and is an unknown key there.
    if (key == "relay")
      open_section(values);
    else if (key == "timeout" && !m_section && m_bus.relays.empty())
      m_bus.timeout_ms = number(single(values), 0, max_timeout_ms);
    else if (!m_section)
      throw bus_error(text::BeforeFirstRelay, std::string(key));
    else
      set_value(key, values);
  }

  void note_error(std::string_view source, const bus_error& error) {
    // Counting goes on past the limit, because parse needs the full number for its closing line.
    if (++m_bad_lines > max_reported)
      return;
    if (!m_errors.empty())
      m_errors += '\n';
    const auto& [first, second, third] = error.arguments;
    const std::string what = sim_text(m_language, error.text_id, {first, second, third});
    m_errors += sim_text(m_language, text::BadBusLine, {source, std::to_string(m_line), what});
  }

  void open_section(std::span<const std::string_view> values) {
    // The previous relay must be in the bus before the limit and the identifiers are checked
    // against it.
    close_section();
    // The lines of a section whose relay line is bad are still checked, but it is no relay.
    m_section = relay_section{};
    // Stays set if a check below throws, so close_section drops the section.
    m_section_is_bad = true;
    if (m_bus.relays.size() == max_relays)
      throw bus_error(text::TooManyRelays, std::to_string(max_relays));
    if (values.size() != 4)
      throw bus_error(text::RelayNeedsFourIdentifiers);
    uint16_t ids[4];
    for (size_t i = 0; i < 4; ++i) {
      ids[i] = static_cast<uint16_t>(number(values[i], 1, max_can_identifier));
      // Looks at the identifiers before this one on the same line, then at the finished relays.
      // "relay 606 607 606 603" fails at the third value, when ids holds 606 and 607.
      if (std::find(ids, ids + i, ids[i]) != ids + i || identifier_in_use(ids[i]))
        throw bus_error(text::IdentifierUsedTwice, std::to_string(ids[i]));
    }
    m_section->row = {ids[0], ids[1], ids[2], ids[3]};
    m_section_is_bad = false;
  }

  // Needs an open section, which parse_line makes sure of. A key given twice keeps the later
  // value.
  void set_value(std::string_view key, std::span<const std::string_view> values) {
    relay_section& section = *m_section;
    if (key == "profile")
      section.profile = profile(values);
    else if (key == "type")
      section.device_type = static_cast<uint32_t>(number(single(values), 1, max_device_type));
    else if (key == "software")
      section.software_words = words16<8>(values);
    else if (key == "hardware")
      set_hardware(section, values);
    else if (key == "language")
      section.language = static_cast<int32_t>(number(single(values), 0, 255));
    else if (key == "block_time")
      section.block_time_ms = number(single(values), 0, max_block_time_ms);
    else
      throw bus_error(text::UnknownKey, std::string(key));
  }

  static void set_hardware(relay_section& section, std::span<const std::string_view> values) {
    if (values.size() != 5)
      throw bus_error(text::HardwareNeedsFiveWords);
    section.hardware_type = static_cast<int32_t>(number(values[0], 0, 0xFFFF));
    // The first value is the type, so words16 gets the remaining four.
    section.hardware_words = words16<4>(values.subspan(1));
  }

  static std::string_view single(std::span<const std::string_view> values) {
    if (values.size() != 1)
      throw bus_error(text::ExpectsOneValue);
    return values[0];
  }

  static const fw::par_profile* profile(std::span<const std::string_view> values) {
    const std::string_view id = single(values);
    const fw::par_profile* found = fw::find_profile(id);
    if (!found)
      throw bus_error(text::UnknownProfile, std::string(id));
    return found;
  }

  // An identifier may serve one relay in one role only, so all four places are compared. Sections
  // with a bad relay line are not in the bus and reserve nothing.
  bool identifier_in_use(uint16_t id) const {
    return std::any_of(m_bus.relays.begin(), m_bus.relays.end(), [id](const relay_description& relay) {
      const can_row& row = relay.row;
      return id == row.kuv_transmit || id == row.kuv_receive || id == row.ffs_transmit || id == row.ffs_receive;
    });
  }

  // Does nothing when no section is open, as before the first relay line.
  void close_section() {
    if (m_section && !m_section_is_bad)
      m_bus.relays.push_back(m_section->complete());
    m_section.reset();
  }

  static constexpr size_t max_reported = 20;

  sim_language m_language;
  bus_description m_bus;
  std::optional<relay_section> m_section;
  bool m_section_is_bad = false;
  // Raised before each line is parsed, so errors count lines from 1.
  size_t m_line = 0;
  size_t m_bad_lines = 0;
  std::string m_errors;
};

} // namespace

can_row row_of_can_number(int32_t number) {
  const c_can_id_table table;
  // CAN numbers start at 1 and table rows at 0.
  const c_can_id_row& ids = table.row(number - 1);
  return can_row{ids.kuv_transmit, ids.kuv_receive, ids.ffs_transmit, ids.ffs_receive};
}

std::optional<int32_t> can_number_of_row(const can_row& row) {
  // Goes upwards, so the lowest number wins if two rows are equal.
  for (int32_t number = 1; number <= c_can_id_table::RowCount; ++number)
    if (row_of_can_number(number) == row)
      return number;
  return std::nullopt;
}

std::string can_row::folder_name() const {
  return std::to_string(kuv_transmit) + "-" + std::to_string(kuv_receive) + "-" + std::to_string(ffs_transmit) +
         "-" + std::to_string(ffs_receive);
}

// Both identifiers must match on the same relay. The pointer leads into relays and is valid only
// until that vector changes or goes away.
const relay_description* bus_description::find_kuv(uint16_t transmit, uint16_t receive) const {
  const auto it = std::find_if(relays.begin(), relays.end(), [&](const relay_description& relay) {
    return relay.row.kuv_transmit == transmit && relay.row.kuv_receive == receive;
  });
  return it == relays.end() ? nullptr : &*it;
}

const relay_description* bus_description::find_ffs(uint16_t transmit, uint16_t receive) const {
  const auto it = std::find_if(relays.begin(), relays.end(), [&](const relay_description& relay) {
    return relay.row.ffs_transmit == transmit && relay.row.ffs_receive == receive;
  });
  return it == relays.end() ? nullptr : &*it;
}

const fw::par_profile& default_profile() {
  if (const fw::par_profile* model_t = fw::find_profile("T_3.00"))
    return *model_t;
  const fw::par_profile* model_l = fw::find_profile("L_2.09");
  if (!model_l)
    std::abort(); // the build always compiles the L_2.09 profile in
  return *model_l;
}

bus_reading parse_bus(std::string_view text, std::string_view source, sim_language language) {
  return bus_parser(language).parse(text, source);
}

bus_reading read_bus_file(const std::string& path, sim_language language) {
  zov::file_bytes file = zov::read_regular_file(path, max_bus_file_size);
  // Has to come before the general test, since EFBIG is also a non-zero error.
  if (file.error == EFBIG)
    return {{}, sim_text(language, text::BusFileTooLarge, {path, std::to_string(max_bus_file_size)})};
  if (file.error != 0)
    return {{}, sim_text(language, text::BusFileUnreadable, {path})};
  return parse_bus(file.bytes, path, language);
}

bus_reading configured_bus() {
  const sim_language language = program_language();
  const char* path = std::getenv(bus_variable);
  // A variable that is set but empty counts as not set.
  if (path && *path)
    return read_bus_file(path, language);
  return parse_bus(default_bus_text, sim_text(language, text::DefaultBus), language);
}

} // namespace relay_sim
