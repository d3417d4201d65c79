// Reading the text sources and the checks that stop the build on incomplete or wrong ones.

#include "offline/firmware/profiles.h"
#include "offline/texts/tests/temp_folder.h"
#include "tools/textgen/csv_reader.h"
#include "tools/textgen/text_sources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>

namespace textgen_test {
namespace {

using offline_texts_test::temp_folder;

void write_text(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // function returns. Binary mode keeps the line ends as given.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string read_text(const std::filesystem::path& path) {
  const std::vector<char> bytes = offline_texts_test::read_bytes(path.string());
  return {bytes.begin(), bytes.end()};
}

// The message of the exception that call throws; empty when it throws none.
std::string failure_of(const std::function<void()>& call) {
  // Only std::exception is turned into a message; anything else thrown would leave this function
  // and fail the test.
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

TEST(CsvReader, QuotedFieldsKeepBlanksCommasAndQuotes) {
  temp_folder folder;
  const auto path = folder.path() / "texts.csv";
  // The comment and the blank line come before the header on purpose: the header is the first
  // record, not the first line.
  write_text(path, "# a comment\n\nnumber,german,english\n"
                   "2, plain , \"Function of input \"\n"
                   "3,\"a, b\",\"say \"\"hi\"\"\"  \n"
                   "4,,last\n");
  textgen::csv_reader in(path, {"number", "german", "english"});
  std::vector<std::string> fields;
  ASSERT_TRUE(in.next(fields));
  // Blanks around an unquoted field go, while the one inside the quotes stays.
  EXPECT_EQ(fields, (std::vector<std::string>{"2", "plain", "Function of input "}));
  ASSERT_TRUE(in.next(fields));
  // Each doubled quote becomes one, and the comma inside the quotes does not split the field.
  EXPECT_EQ(fields, (std::vector<std::string>{"3", "a, b", "say \"hi\""}));
  ASSERT_TRUE(in.next(fields));
  // Two commas in a row make an empty field, so the record still has its three fields.
  EXPECT_EQ(fields, (std::vector<std::string>{"4", "", "last"}));
  EXPECT_FALSE(in.next(fields));
}

TEST(CsvReader, RefusesMalformedFilesNamingTheLine) {
  temp_folder folder;
  const auto path = folder.path() / "names.csv";
  const std::vector<std::string> header = {"code", "text"};
  // Overwrites the same file with `text`, reads it to the end and returns the error message, if
  // any. The first field of each record is also read as a number from 1 to 100, so the number
  // checks are reached as well.
  const auto reading = [&](const std::string& text) {
    write_text(path, text);
    return failure_of([&] {
      textgen::csv_reader in(path, header);
      std::vector<std::string> fields;
      while (in.next(fields))
        in.number(fields[0], 1, 100);
    });
  };
  // The control case: a well-formed file gives no message, so the failures below come from their
  // faults and not from the helper.
  EXPECT_EQ(reading("code,text\n1,2\n"), "");
  EXPECT_NE(reading("code,name\n").find("names.csv:1: the first line must be the header code,text"), std::string::npos);
  EXPECT_NE(reading("code,text\n1,2,3\n").find("names.csv:2: expected 2 fields, found 3"), std::string::npos);
  EXPECT_NE(reading("code,text\n\"1,2\n").find("names.csv:2: a quoted field is not closed"), std::string::npos);
  EXPECT_NE(reading("code,text\n\"1\" x,2\n").find("names.csv:2: text follows a quoted field"), std::string::npos);
  EXPECT_NE(reading("code,text\n# c\n1x,2\n").find("names.csv:3: not a number: '1x'"), std::string::npos);
  EXPECT_NE(reading("code,text\n101,2\n").find("'101' lies outside 1..100"), std::string::npos);
}

// The model L sources, copied so that a test can spoil them.
class l_sources {
public:
  // The folder member exists before this body runs, so the files can be copied into it at once.
  l_sources() {
    for (const auto& entry : std::filesystem::directory_iterator(ZOV_TEXT_SOURCES_DIR "/L_2.09"))
      std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
  }

  // Replaces the first match of pattern in a file.
  void edit(const std::string& file, const std::string& pattern, const std::string& replacement) {
    const auto path = folder.path() / file;
    const std::string text = read_text(path);
    const std::string changed = std::regex_replace(text, std::regex(pattern), replacement,
                                                   std::regex_constants::format_first_only);
    // Proves that the pattern matched; otherwise a case could go on with intact sources. The
    // assertion leaves only this helper, not the test that called it.
    ASSERT_NE(changed, text) << pattern;
    write_text(path, changed);
  }

  std::string problems() {
    // Reading and checking both run inside the call, so the message may come from either step.
    return failure_of([&] { textgen::check_sources(profile, textgen::read_text_sources(folder.path())); });
  }

  temp_folder folder;
  // The reference needs the profile to be compiled in, since the result of the lookup is
  // dereferenced directly.
  const fw::par_profile& profile = *fw::find_profile("L_2.09");
};

// Each test gets a fixture object of its own and with it a fresh copy of the sources, so tests may
// change or remove files freely.
class LSources : public ::testing::Test, protected l_sources {};

TEST_F(LSources, AreCompleteForTheProfile) {
  // An empty message means that nothing was refused. The tests that spoil files rely on this
  // intact starting point.
  EXPECT_EQ(problems(), "");
  const textgen::text_sources sources = textgen::read_text_sources(folder.path());
  const std::vector<par_name_entry> names = textgen::name_table(profile, sources);
  // The table holds one name for each definition of the profile.
  ASSERT_EQ(names.size(), profile.definitions.size());
  EXPECT_EQ(names.front().text, 447);
  EXPECT_EQ(names.back().text, 447);
  EXPECT_EQ(sources.german.at(16), "I> Funktion");
  EXPECT_EQ(sources.english.at(205), "Mode of input ");
}

// One way to spoil a file: the first match of `pattern` in `file` is replaced, and `problem` must
// then occur in the message.
struct spoiled_sources {
  std::string name;
  std::string file, pattern, replacement;
  std::string problem;
};

TEST_F(LSources, IncompleteOrWrongSourcesAreRefused) {
  const std::vector<spoiled_sources> cases = {
      {"a code without name", "names.csv", "\n17,\\d+\n", "\n", "names.csv: code 17 has no name"},
      {"a code the profile lacks", "names.csv", "\n17,", "\n999,", "names.csv: code 999 is not a code of the profile"},
      {"a name without text", "names.csv", "\n17,\\d+\n", "\n17,2000\n", "texts.csv: text 2000 is needed but missing"},
      {"a value text missing", "texts.csv", "\n880,[^\n]*\n", "\n", "texts.csv: text 880 is needed but missing"},
      {"a bit name missing", "texts.csv", "\n881,[^\n]*\n", "\n", "texts.csv: text 881 is needed but missing"},
      {"a list text missing", "texts.csv", "\n1234,[^\n]*\n", "\n", "texts.csv: text 1234 is needed but missing"},
      {"a text given twice", "texts.csv", "\n3,", "\n2,", "texts.csv:6: text 2 is given twice"},
      {"a text in one language only", "texts.csv", "\n2,[^,]*,", "\n2,,", "texts.csv:5: text 2 needs a German and an English text"},
      {"a text Windows-1252 cannot hold", "texts.csv", "Nennfrequenz", "Nennfrequenz \xe2\x82\xbd",
       "texts.csv:5: \"Nennfrequenz \xe2\x82\xbd\" holds a character that Windows-1252 cannot hold"},
      {"text 1 authored", "texts.csv", "\n2,", "\n1,", "texts.csv:5: '1' lies outside 2..65535"},
      {"a list value out of order", "short_list.csv", "\n1,983\n", "\n2,983\n",
       "short_list.csv:5: expected value 1: the list holds every value in order"},
      {"a list text out of its range", "long_list.csv", "\n0,1019\n", "\n0,982\n", "'982' lies outside 1019..1244"},
      {"a short list cut short", "short_list.csv", "\n95,\\d+\n", "\n", "the list ends at 95 values; it needs 96"},
  };
  for (const spoiled_sources& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case, so that the damage of one case cannot show up in the next.
    l_sources fresh;
    fresh.edit(c.file, c.pattern, c.replacement);
    // The sources are read again for the output, but only if the expectation fails.
    EXPECT_NE(fresh.problems().find(c.problem), std::string::npos) << fresh.problems();
  }
}

TEST_F(LSources, ListsAreNeededForTheTypesThatUseThem) {
  // Removes the whole file instead of spoiling an entry, so the message has to name the missing
  // list and the types that need it.
  std::filesystem::remove(folder.path() / "long_list.csv");
  EXPECT_NE(problems().find("long_list.csv is needed for the value texts of types 16 and 23"), std::string::npos);
}

TEST_F(LSources, OwnValueTextsAndBitNamesMustFitTheProfile) {
  // One good and one bad row: type 7 may have value texts of its own, type 60 does not exist in
  // the profile.
  write_text(folder.path() / "type_values.csv", "type,selector,value,text\n7,0,0,839\n60,0,0,839\n");
  // Type 32 gets a name for bit 1 only, so bit 2 must be missed, and type 26 has no bit 5.
  write_text(folder.path() / "bit_names.csv", "type,bit,text\n32,1,881\n26,5,881\n");
  // The faults from both files are searched for in this one message, so the check has to collect
  // them rather than stop at the first.
  const std::string found = problems();
  EXPECT_NE(found.find("type_values.csv: type 60 is no type of the profile"), std::string::npos) << found;
  EXPECT_NE(found.find("bit_names.csv: type 26 has no bit 5"), std::string::npos) << found;
  EXPECT_NE(found.find("bit_names.csv: bit 2 of type 32 has no name"), std::string::npos) << found;
  // Looks for absence: type 7 must not turn up anywhere among the reported problems.
  EXPECT_EQ(found.find("type 7"), std::string::npos) << "a firmware type may have texts of its own";
}

TEST_F(LSources, BitFieldsWithMoreBitsThanTheFirmwareNamesNeedTheirOwnNames) {
  // Works on a copy, so the compiled profile that the other tests use stays as it is.
  fw::par_profile wider = profile;
  std::vector<fw::par_type> types(profile.types.begin(), profile.types.end());
  // Only type 27 is widened, to six bits; the source files stay intact, so the problem comes from
  // the profile alone.
  for (fw::par_type& t : types)
    if (t.code == 27)
      t.bits = 6;
  wider.types = types;
  const std::string found =
      failure_of([&] { textgen::check_sources(wider, textgen::read_text_sources(folder.path())); });
  // Bit 1 must be reported as well as bit 6: once the field is too wide, names are needed from the
  // first bit on, not just for the added ones.
  EXPECT_NE(found.find("bit_names.csv: bit 1 of type 27 has no name"), std::string::npos) << found;
  EXPECT_NE(found.find("bit_names.csv: bit 6 of type 27 has no name"), std::string::npos) << found;
}

} // namespace
} // namespace textgen_test
