/*
 * Gives the viewer's tests the real texts of its language table and small helpers for files and
 * lines. The table is read on first use and kept as one map from id to text per language;
 * ViewerTexts puts one of these maps behind a port, and english fills placeholders so that tests
 * can compare message boxes.
 */
#include "viewer/core/tests/viewer_test_support.h"

#include "platform/text/text_fill.h"
#include "tools/stringgen/string_source.h"
#include "viewer/core/viewer_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace viewer::test {
namespace {

using text_tables = std::map<table_language, std::map<unsigned, std::string>>;

const text_tables& tables() {
  static const text_tables read = [] {
    const auto source = zov::stringgen::read_string_source(std::string(ZOV_LANGUAGE_DATA_DIR) + "/Kelvara.tsv");
    // Reading errors are reported as failures of whichever test needs the texts first.
    for (const std::string& error : source.errors)
      ADD_FAILURE() << "Kelvara.tsv: " << error;
    text_tables texts;
    for (const auto& row : source.rows) {
      texts[table_language::english][row.id] = row.english;
      texts[table_language::german][row.id] = row.german;
    }
    return texts;
  }();
  return read;
}

const std::map<unsigned, std::string>& english_table() { return tables().at(table_language::english); }

} // namespace

// m_texts is declared before m_port, so it exists when the port takes its address.
ViewerTexts::ViewerTexts(table_language language) : m_port(&m_texts) {
  m_texts.strings = tables().at(language);
}

std::string english(unsigned id, std::initializer_list<std::string> values) {
  const auto found = english_table().find(id);
  EXPECT_NE(found, english_table().end()) << "no text " << id;
  // The expectation does not stop the function, so a missing id must return here before found is
  // dereferenced.
  if (found == english_table().end())
    return {};
  return zov::fill_placeholders(found->second, std::vector<std::string_view>(values.begin(), values.end()));
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

} // namespace viewer::test
