#pragma once
// c_fct_file: who the connected relay is (device type, software version, language), and the
// function texts the routing editors list, cached in files.
//
// The relay delivers the names of the functions that can be routed to a digital input, an
// output relay or an LED as the value texts of one parameter, one text per request, which
// is slow. They are read once per device type, software version, kind, state selector and
// language, kept in a .fct file in the user's cache folder (cache_folder()/function-texts)
// and served from it afterwards. A file is written to a temporary name and renamed, so it
// is whole or absent; a file that is damaged, short, too long or written for another relay
// is read again from the device and replaced.
//
// Everything goes through the host's device client (version 1); without one the relay
// cannot be identified and there are no texts. Results are 1 for success and 0 for failure.

#include "plugin/core/c_fct_file_format.h"

#include <string>
#include <vector>

class c_fct_file {
public:
  virtual ~c_fct_file();

  // Identification.
  /// The device type and the four software-version words (ss, major, minor, bugfix); the
  /// type is 0 when the relay does not answer.
  int get_device_ident(int32_t& device_type, dt_sw_version& version) const;
  /// The language the relay's texts come in (1 English, 2 German, ...).
  int get_device_version(int32_t& language) const;
  /// The four software-version words.
  int get_device_words(dt_sw_version& version) const;

  // Cache files; name receives the file's name (without its folder).
  /// 1 when the file for header exists, is whole and was written for exactly that header.
  int is_cache_valid(const fct_header& header, std::string& name) const;
  /// Reads the texts from the relay (with the host's progress) and replaces the file.
  /// 0 when the relay gave no text or the file could not be written.
  int write_cache(const fct_header& header, std::string& name) const;
  /// Appends the texts of the named file to texts; 0, with texts untouched, when the file
  /// is missing, holds no text or is not a cache file.
  int read_cache(const std::string& name, std::vector<std::string>& texts) const;

  /// The function texts of kind for the connected relay: from its cache file when that is
  /// valid, else read from the relay and cached. They land in texts (replacing what it
  /// held). 0 when the relay cannot be identified or gives no text.
  int load_texts(int32_t state, int32_t kind, std::vector<std::string>& texts) const;

  /// The folder the cache files lie in.
  static std::string cache_folder();
};
