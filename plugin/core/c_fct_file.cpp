#include "plugin/core/c_fct_file.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/atomic_file.h"
#include "platform/text/paths.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_parameter.h"

#include <algorithm>
#include <optional>

namespace {

// The parameter whose value texts are the function texts of a kind.
std::optional<uint32_t> parameter_of(int32_t kind) {
  switch (kind) {
  case fct_kind::digital_inputs:
    return 203;
  case fct_kind::relays:
    return 209;
  case fct_kind::leds:
    return 323;
  default:
    return std::nullopt;
  }
}

// The digital-input texts of value v are asked for element v, the later ones for this one.
constexpr int32_t last_digital_input_element = 11;

// Progress while reading: the count of texts against the number a relay usually has, kept
// below 100, which ends the progress display.
constexpr std::size_t usual_text_count = 200;
int16_t progress_after(std::size_t texts) {
  return static_cast<int16_t>(std::min<std::size_t>(texts * 100 / usual_text_count, 99));
}

bool read_device_info(int32_t& device_type, int32_t& language, dt_sw_version& version) {
  if (c_exe_interface_holder::read_device_info(device_type, language, version))
    return true;
  device_type = 0;
  return false;
}

// The choice list of values 1, 2, ... (c_parameter::offered_choices), at most fct_max_texts,
// each cut to what a record holds.
std::vector<std::string> read_device_texts(const fct_header& header) {
  c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01();
  const std::optional<uint32_t> number = parameter_of(header.kind);
  if (!host || !number)
    return {};
  const c_exe_wait_cursor wait;
  host->set_progress(0);
  c_parameter parameter;
  parameter.set_number(*number);
  parameter.select_index(header.kind == fct_kind::leds ? static_cast<uint16_t>(header.state) : 1);
  parameter.select_set(0);
  choice_list_reading reading{1, static_cast<int>(fct_max_texts)};
  if (header.kind == fct_kind::digital_inputs)
    reading.element_of = [](int32_t value) { return static_cast<uint16_t>(std::min(value, last_digital_input_element)); };
  reading.after_each = [host](std::size_t entries) { host->set_progress(progress_after(entries)); };
  std::vector<std::string> texts;
  for (offered_choice& choice : parameter.offered_choices(reading)) {
    choice.text.resize(std::min(choice.text.size(), fct_max_text_length));
    texts.push_back(std::move(choice.text));
  }
  host->set_progress(100);
  return texts;
}

std::string path_of(const std::string& name) { return c_fct_file::cache_folder() + '/' + name; }

// The texts of the file for header when it is whole and was written for exactly that.
std::optional<std::vector<std::string>> cached_texts(const fct_header& header) {
  std::optional<fct_contents> contents = read_fct_file(path_of(fct_file_name(header)));
  if (!contents || !(contents->header == header) || contents->texts.empty())
    return std::nullopt;
  return std::move(contents->texts);
}

bool store(const fct_header& header, const std::vector<std::string>& texts) {
  return zov::replace_file(path_of(fct_file_name(header)), make_fct_image(header, texts)) == 0;
}

} // namespace

c_fct_file::~c_fct_file() = default;

std::string c_fct_file::cache_folder() { return zov::cache_folder() + "/function-texts"; }

int c_fct_file::get_device_ident(int32_t& device_type, dt_sw_version& version) const {
  int32_t language = 0;
  return read_device_info(device_type, language, version) ? 1 : 0;
}

int c_fct_file::get_device_version(int32_t& language) const {
  int32_t device_type = 0;
  dt_sw_version version;
  return read_device_info(device_type, language, version) ? 1 : 0;
}

int c_fct_file::get_device_words(dt_sw_version& version) const {
  int32_t device_type = 0;
  int32_t language = 0;
  return read_device_info(device_type, language, version) ? 1 : 0;
}

int c_fct_file::is_cache_valid(const fct_header& header, std::string& name) const {
  name = fct_file_name(header);
  return cached_texts(header) ? 1 : 0;
}

int c_fct_file::write_cache(const fct_header& header, std::string& name) const {
  name = fct_file_name(header);
  const std::vector<std::string> texts = read_device_texts(header);
  return !texts.empty() && store(header, texts) ? 1 : 0;
}

int c_fct_file::read_cache(const std::string& name, std::vector<std::string>& texts) const {
  std::optional<fct_contents> contents = read_fct_file(path_of(name));
  if (!contents || contents->texts.empty())
    return 0;
  texts.insert(texts.end(), contents->texts.begin(), contents->texts.end());
  return 1;
}

// The texts read from the relay are served even when the file cannot be written.
int c_fct_file::load_texts(int32_t state, int32_t kind, std::vector<std::string>& texts) const {
  fct_header header;
  header.state = state;
  header.kind = kind;
  if (!get_device_ident(header.device_type, header.version) || !get_device_version(header.language))
    return 0;
  if (std::optional<std::vector<std::string>> cached = cached_texts(header)) {
    texts = std::move(*cached);
    return 1;
  }
  std::vector<std::string> read = read_device_texts(header);
  if (read.empty())
    return 0;
  store(header, read);
  texts = std::move(read);
  return 1;
}
