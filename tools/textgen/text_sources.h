#pragma once
// The readable text sources of one profile (data/offline_texts/<profile id>/):
//   texts.csv       number,german,english  the numbered texts (UTF-8), numbers 2..65535
//   names.csv       code,text              name table: parameter code -> text number
// and, where they are needed (see data/offline_texts/README.md):
//   short_list.csv  value,text             the 96-value list (values 0..95)
//   long_list.csv   value,text             the 216-value list (values 0..215)
//   type_values.csv type,selector,value,text  value texts of types that do not follow the
//                                             firmware's fixed rules (selector 0: any)
//   bit_names.csv   type,bit,text             bit names of such bit-field types
// Texts 0 (language name) and 1 (text version) are not authored; the generator adds them.

#include "offline/firmware/par_profile.h"
#include "offline/texts/par_text_tables.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace textgen {

struct text_sources {
  std::map<int32_t, std::string> german;  // UTF-8
  std::map<int32_t, std::string> english; // UTF-8
  std::map<int32_t, uint16_t> names;      // code -> text number
  std::vector<par_value_entry> short_list; // in value order
  std::vector<par_value_entry> long_list;  // in value order
  std::vector<par_type_value_entry> type_values;
  std::vector<par_bit_name_entry> bit_names;
};

// Reads the files of a folder, checking each on its own (numbers, repeats, list values). Throws std::runtime_error naming the file and line of the first problem.
text_sources read_text_sources(const std::filesystem::path& folder);

// The name table in the order of the profile's definition table: the unknown and the end
// entry name the unknown-name text, every other definition its entry in names.csv.
std::vector<par_name_entry> name_table(const fw::par_profile& profile, const text_sources& sources);

// The tables over the sources; names as name_table gives them, which must outlive them.
par_text_tables text_tables(const fw::par_profile& profile, const std::vector<par_name_entry>& names,
                            const text_sources& sources);

// Checks the sources against the profile: names.csv names exactly the profile's codes, the
// value texts and bit names belong to types of the profile, every bit of a bit field that
// does not follow the firmware's bit names is named, and every text the profile's name and value texts can ask for
// exists. Throws std::runtime_error listing what is wrong.
void check_sources(const fw::par_profile& profile, const text_sources& sources);

} // namespace textgen
