#pragma once
// c_sw_version: the newest relay software version the installation supports per relay model,
// kept in the shared preferences, and the comparison of software versions. The ss word never
// takes part in a comparison: a version's value is major * 10000 + minor * 100 + bugfix.

#include <cstdint>
#include <optional>

// A relay software version as the device reports it and the files carry it.
struct dt_sw_version {
  uint16_t ss = 0;
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t bugfix = 0;
};
static_assert(sizeof(dt_sw_version) == 8);

class c_sw_version {
public:
  virtual ~c_sw_version();

  // Writes the model's four values; 0, writing nothing, for a model without values (5 DS
  // and codes outside 1..6) and when the preferences key can be neither opened nor made.
  // Failures of single writes are not reported.
  int write(int model, dt_sw_version version) const;
  // Sets each word of version from its stored value (a missing value leaves the word as it
  // was; only the low 16 bits count); 0, version untouched, for a model without values and
  // when the preferences key can be neither opened nor made.
  int read(int model, dt_sw_version& version) const;

  // The version stored for the model; nothing for a model without values (5 DS and codes
  // outside 1..6) and when the preferences cannot be read.
  std::optional<dt_sw_version> stored(int model) const;
  // Whether this installation serves a relay running device software: a version is stored
  // for its model and it is at least the device's major.minor (the device's bugfix does not
  // count). The connect and the bus scan both decide by it, so the scan never offers a relay
  // the connect refuses.
  static bool supports(const std::optional<dt_sw_version>& stored, dt_sw_version device);

  static uint32_t value(dt_sw_version version);
  static int is_at_least(dt_sw_version a, dt_sw_version b);
  static int is_equal(dt_sw_version a, dt_sw_version b);
  static int is_greater(dt_sw_version a, dt_sw_version b);

  // The versions the main program writes at every start: F1 0.2.6.8; F3, F5, DL, T 0.3.0.0.
  static void write_supported_versions();
};
