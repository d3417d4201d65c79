#pragma once
// What the connected relay reports, turned into texts for the user: the model text, the names
// of the protection functions that changed with the device software, the caption of the
// program tree's root item, and device texts with their control characters replaced by
// symbol words. Also the test of the relay's software version against a fixed minimum.

#include <string>
#include <string_view>

struct dt_sw_version;

// Tests the software version the relay reported at log-in (device_software_version()).
class c_version_test {
public:
  virtual ~c_version_test();

  /// 1 when the relay's version is at least major.minor.bugfix (the ss word takes no part).
  int is_at_least(unsigned major, unsigned minor, unsigned bugfix) const;
};

class c_device_type {
public:
  virtual ~c_device_type();

  /// "KUV", the hardware-type part ("1 " for hardware type 0, "2 " for 1, "x " for any other,
  /// nothing when the device client cannot tell) and " T".
  std::string get_model_text() const;
};

// The protection functions whose names changed with device software 2.6.5.
class c_device_name_texts : public c_version_test {
public:
  /// The name of text (trip-circuit supervision, voltage-transformer supervision or breaker
  /// failure) for the relay's software, from the current resources; "---" for any other text.
  std::string get_name(unsigned text) const;
};

/// The caption of the program tree's root item: the model text, two blanks, then online the
/// device number text and the CAN device number of the stored identifiers (0 when none);
/// offline the software version of the device information ("V03.00.00/0000"), nothing when
/// the device client does not answer.
std::string make_root_caption();

/// A software version as the relay's service data shows it: "V<major>.<minor>.<bugfix>/<ss>",
/// each part at least two places (the ss word four), for example "V02.05.00/0017".
std::string software_version_text(const dt_sw_version& version);

/// A device text (Windows-1252 bytes, ending at its end or its first zero byte) with each
/// control character 1 to 31 replaced by its symbol word; every other byte stays as it is.
/// The result is Windows-1252 too (character 8 becomes the degree sign 176 and a blank).
std::string expand_symbol_text(std::string_view text);
