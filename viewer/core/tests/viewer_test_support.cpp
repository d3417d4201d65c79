#include "viewer/core/tests/viewer_test_support.h"

#include "tools/stringgen/string_source.h"
#include "viewer/core/viewer_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace viewer::test {
namespace {

const std::map<unsigned, std::string>& english_table() {
  static const std::map<unsigned, std::string> table = [] {
    const auto source = zov::stringgen::read_string_source(std::string(ZOV_LANGUAGE_DATA_DIR) + "/Kelvara.tsv");
    for (const std::string& error : source.errors)
      ADD_FAILURE() << "Kelvara.tsv: " << error;
    std::map<unsigned, std::string> texts;
    for (const auto& row : source.rows)
      texts[row.id] = row.english;
    return texts;
  }();
  return table;
}

} // namespace

ViewerTexts::ViewerTexts() : m_port(&m_texts) {
  for (const auto& [id, text] : english_table())
    m_texts.strings[id] = text;
}

std::string english(unsigned id, std::initializer_list<std::string> values) {
  const auto found = english_table().find(id);
  EXPECT_NE(found, english_table().end()) << "no text " << id;
  return found == english_table().end() ? std::string() : fill_text(found->second, values);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace viewer::test
