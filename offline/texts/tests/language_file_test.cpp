// Loading language text files into the text environment: names, overlapping and empty
// tables, the language and version checks, and files that are missing or damaged.

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "offline/client/tests/offline_fixture.h"
#include "offline/texts/c_offline_text_env.h"
#include "offline/texts/language_file.h"
#include "offline/texts/language_file_writer.h"
#include "offline/texts/language_names.h"
#include "offline/texts/tests/temp_folder.h"

#include <algorithm>
#include <functional>

namespace offline_texts_test {
namespace {

using offline_texts::language_table_texts;
using offline_test::error_set;
using offline_test::l_profile;

constexpr int32_t english = offline_texts::english;
constexpr int32_t german = offline_texts::german;
constexpr char not_found[] = "Text not found";

// A good English file: the language and version texts with two names, the unknown-name
// text, and the texts of a switch.
std::vector<language_table_texts> english_tables() {
  return {{0, {"englisch", "2.23", "Rated frequency", "CT primary current"}},
          {447, {"Unknown parameter"}},
          {879, {"Off", "On"}}};
}

// Blocks written one by one, with correct checksums, so the content can be wrong in ways
// a checksum does not catch.
class raw_file {
public:
  explicit raw_file(const std::string& path) {
    m_file.set_path(path.c_str());
    m_writer.attach(&m_file);
  }
  ~raw_file() { m_writer.detach(); }

  void count(uint16_t tables) {
    unsigned char bytes[2];
    binfile::put_u16(bytes, tables);
    m_writer.write_block(11, 0, 2, 1, bytes);
  }
  void table(uint16_t index, uint16_t first, uint16_t count, uint16_t size, const std::vector<uint16_t>& offsets,
             const std::string& block) {
    unsigned char head[6];
    binfile::put_u16(&head[0], first);
    binfile::put_u16(&head[2], count);
    binfile::put_u16(&head[4], size);
    m_writer.write_indexed_block(11, 1, index, 6, 1, head);
    std::vector<unsigned char> offset_bytes(offsets.size() * 2);
    for (size_t i = 0; i < offsets.size(); ++i)
      binfile::put_u16(&offset_bytes[2 * i], offsets[i]);
    m_writer.write_indexed_block(11, 2, index, static_cast<uint32_t>(offset_bytes.size()), 1, offset_bytes.data());
    m_writer.write_indexed_block(11, 3, index, static_cast<uint32_t>(block.size()), 1, block.data());
  }
  // The language and version texts as table 0.
  void language_table() { table(0, 0, 2, 14, {0, 9}, std::string("englisch\0" "2.23\0", 14)); }

private:
  dt_file_object_pc m_file;
  dt_block_writer m_writer;
};

class LanguageFileTest : public ::testing::Test {
protected:
  LanguageFileTest() { port.clear(); }

  std::string path_of(int32_t language) const { return env.file_path(language); }

  void write(int32_t language, const std::vector<language_table_texts>& tables) {
    std::string problem;
    ASSERT_TRUE(offline_texts::write_language_file(path_of(language), tables, problem)) << problem;
  }

  std::vector<std::string> box_texts() const { return offline_test::box_texts(port); }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope{port};
  temp_folder folder;
  c_offline_device device{l_profile()};
  par_text_tables no_tables{};
  c_offline_text_env env{device.engine().table(), device.env(), no_tables, folder.path().string()};
};

TEST(LanguageFileName, FollowsTheLanguageAndTheTextVersion) {
  EXPECT_EQ(offline_texts::language_file_name(1, "2.23"), "kuv_text_V2_23.eng");
  EXPECT_EQ(offline_texts::language_file_name(2, "2.23"), "kuv_text_V2_23.ger");
  EXPECT_EQ(offline_texts::language_file_name(3, "2.23"), "kuv_text_V2_23.esp");
  EXPECT_EQ(offline_texts::language_file_name(4, "2.23"), "kuv_text_V2_23.por");
  EXPECT_EQ(offline_texts::language_file_name(5, "2.23"), "kuv_text_V2_23.tsc");
  EXPECT_EQ(offline_texts::language_file_name(6, "2.23"), "kuv_text_V2_23.slo");
  EXPECT_EQ(offline_texts::language_file_name(7, "2.23"), "kuv_text_V2_23.eng");
  EXPECT_EQ(offline_texts::language_file_name(0, "3.00"), "kuv_text_V3_00.eng");
}

TEST_F(LanguageFileTest, LoadsTheFileOfTheLanguageFromItsFolder) {
  EXPECT_EQ(path_of(german), folder.file("kuv_text_V2_23.ger"));
  write(english, english_tables());
  auto german_tables = english_tables();
  german_tables[0].texts = {"deutsch", "2.23", "Nennfrequenz", "Stromwandler Primärstrom"};
  write(german, german_tables);

  ASSERT_EQ(env.load(german), 0);
  EXPECT_EQ(env.text(2), "Nennfrequenz");
  EXPECT_EQ(env.checked_language(), german);
  ASSERT_EQ(env.load(english), 0);
  EXPECT_EQ(env.text(2), "Rated frequency");
  EXPECT_EQ(env.text(880), "On");
  EXPECT_EQ(env.text(4), not_found);
  EXPECT_EQ(env.text(446), not_found);
  EXPECT_EQ(env.checked_language(), english);
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(LanguageFileTest, FirstTableHoldingANumberAnswers) {
  language_table_texts low{0, {"englisch", "2.23"}};
  language_table_texts high{400, {}};
  for (int n = 2; n < 500; ++n)
    low.texts.push_back("low " + std::to_string(n));
  for (int n = 400; n < 1000; ++n)
    high.texts.push_back("high " + std::to_string(n));
  write(english, {{5, {}}, low, high});

  ASSERT_EQ(env.load(english), 0);
  EXPECT_EQ(env.tables().size(), 3u);
  EXPECT_EQ(env.text(450), "low 450");
  EXPECT_EQ(env.text(999), "high 999");
  EXPECT_EQ(env.text(5), "low 5") << "a table without texts holds no number";
  EXPECT_EQ(env.text(1000), not_found);
}

// The version check runs after the load and at every request for the language; the wrong
// language is told once, at the load.
TEST_F(LanguageFileTest, FileWithoutTextsKnowsNoLanguageAndWarnsAtEveryCheck) {
  write(english, {{0, {}}});
  ASSERT_EQ(env.load(english), 0);
  EXPECT_EQ(env.text(0), not_found);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{error_set("lang_ver", 1), "Wrong Language in 'kuv_lang' file!"}));
  port.clear();
  EXPECT_EQ(env.checked_language(), 0);
  EXPECT_EQ(env.checked_language(), 0);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{error_set("lang_ver", 1), error_set("lang_ver", 1)}));
}

TEST_F(LanguageFileTest, WrongTextVersionIsUsedAndWarnedAtEveryCheck) {
  auto tables = english_tables();
  tables[0].texts[1] = "2.22";
  write(english, tables);

  ASSERT_EQ(env.load(english), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{error_set("lang_ver", 1)});
  EXPECT_EQ(env.text(2), "Rated frequency");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(env.checked_language(), english);
  EXPECT_EQ(box_texts(), std::vector<std::string>(4, error_set("lang_ver", 1)));

  ASSERT_EQ(env.load(english), 0);
  EXPECT_EQ(box_texts().size(), 5u) << "a new load checks again";
}

TEST_F(LanguageFileTest, FileOfAnotherLanguageIsUsedWithOneWarning) {
  write(german, english_tables()); // English texts under the German name
  ASSERT_EQ(env.load(german), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Wrong Language in 'kuv_lang' file!"});
  EXPECT_EQ(env.checked_language(), english);
  EXPECT_EQ(env.text(2), "Rated frequency");
}

TEST_F(LanguageFileTest, FailedLoadLeavesNoTablesOfTheLoadBefore) {
  write(english, english_tables());
  ASSERT_EQ(env.load(english), 0);
  ASSERT_EQ(env.load(german), -1); // there is no German file
  EXPECT_EQ(env.text(2), not_found);
  EXPECT_EQ(env.checked_language(), 0);
}

// ---------------------------------------------------------------------------------------
// Files that cannot be read completely: each is refused, naming what is wrong; nothing is
// shown at the load, tables read before the fault stay, nothing is read out of bounds, and
// without the version text every check of the version warns.

struct damaged_file {
  std::string name;
  std::function<void(const std::string& path)> make;
  std::string problem;
  std::vector<int32_t> still_found; // texts of tables read before the fault
  std::vector<int32_t> lost;        // texts of the damaged table and those behind it
};

std::vector<char> good_file_bytes(const std::string& path) {
  std::string problem;
  offline_texts::write_language_file(path, english_tables(), problem);
  return read_bytes(path);
}

// The good file cut to `size(bytes)` bytes.
std::function<void(const std::string&)> truncated(std::function<size_t(size_t)> size) {
  return [size](const std::string& path) {
    std::vector<char> bytes = good_file_bytes(path);
    bytes.resize(size(bytes.size()));
    write_bytes(path, bytes);
  };
}

// The good file with one byte inverted; where(bytes) gives its position.
std::function<void(const std::string&)> altered(std::function<size_t(const std::vector<char>&)> where) {
  return [where](const std::string& path) {
    std::vector<char> bytes = good_file_bytes(path);
    bytes[where(bytes)] ^= 0xFF;
    write_bytes(path, bytes);
  };
}

size_t position_of(const std::vector<char>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) - bytes.begin();
}

// Bytes of the count block and table 0 of the good file.
size_t first_table_end() {
  temp_folder scratch;
  std::string problem;
  offline_texts::write_language_file(scratch.file("one"), {english_tables()[0]}, problem);
  return read_bytes(scratch.file("one")).size();
}

std::vector<damaged_file> damaged_files() {
  const std::vector<int32_t> all = {0, 1, 2, 447, 879};
  return {
      {"missing", [](const std::string&) {}, "the file is missing or cannot be opened", {}, all},
      {"empty", [](const std::string& path) { write_bytes(path, {}); }, "the file is empty or holds no complete block",
       {}, all},
      {"cut in the first header", truncated([](size_t) { return 5; }),
       "the file is empty or holds no complete block", {}, all},
      {"cut after the table count", truncated([](size_t) { return 16; }), "table 0: block (11, 1) is missing or damaged",
       {}, all},
      {"cut between two tables", truncated([](size_t) { return first_table_end(); }),
       "table 1: block (11, 1) is missing or damaged", {0, 1, 2}, {447, 879}},
      {"cut in the last text block", truncated([](size_t size) { return size - 8; }),
       "table 2: block (11, 3) is missing, damaged or not 7 bytes long", {0, 1, 2, 447}, {879, 880}},
      {"cut in the last checksum", truncated([](size_t size) { return size - 1; }),
       "table 2: block (11, 3) is missing, damaged or not 7 bytes long", {0, 1, 447}, {879}},
      {"table count altered", altered([](const std::vector<char>&) { return 10; }),
       "the number of tables (block (11, 0)) is missing or damaged", {}, all},
      {"text altered", altered([](const std::vector<char>& b) { return position_of(b, "Rated"); }),
       "table 0: block (11, 3) is missing, damaged or not 49 bytes long", {}, all},
      {"checksum altered", altered([](const std::vector<char>& b) { return b.size() - 3; }),
       "table 2: block (11, 3) is missing, damaged or not 7 bytes long", {0, 1, 447}, {879}},
      {"offset outside the text block",
       [](const std::string& path) {
         raw_file file(path);
         file.count(2);
         file.language_table();
         file.table(1, 447, 2, 4, {0, 9}, std::string("ab\0c", 4));
       },
       "table 1: text 448 starts outside its text block", {0, 1}, {447, 448}},
      {"last text without terminator",
       [](const std::string& path) {
         raw_file file(path);
         file.count(2);
         file.language_table();
         file.table(1, 447, 2, 4, {0, 2}, std::string("a\0bc", 4));
       },
       "table 1: text 448 is not terminated", {0, 1}, {447, 448}},
      {"text block size differs from its block",
       [](const std::string& path) {
         raw_file file(path);
         file.count(2);
         file.language_table();
         file.table(1, 447, 1, 10, {0}, std::string("abc\0", 4));
       },
       "table 1: block (11, 3) is missing, damaged or not 10 bytes long", {0, 1}, {447}},
      {"offsets block too short",
       [](const std::string& path) {
         raw_file file(path);
         file.count(2);
         file.language_table();
         file.table(1, 447, 3, 4, {0}, std::string("abc\0", 4));
       },
       "table 1: block (11, 2) is missing, damaged or not 6 bytes long", {0, 1}, {447}},
      {"more tables counted than written",
       [](const std::string& path) {
         raw_file file(path);
         file.count(2);
         file.language_table();
       },
       "table 1: block (11, 1) is missing or damaged", {0, 1}, {447}},
  };
}

TEST_F(LanguageFileTest, DamagedFilesAreRefusedSilentlyAndWarnedAtEveryCheck) {
  for (const damaged_file& c : damaged_files()) {
    SCOPED_TRACE(c.name);
    port.clear();
    const std::string path = path_of(english);
    std::filesystem::remove(path);
    c.make(path);

    EXPECT_EQ(offline_texts::read_language_file(path).problem, c.problem);
    EXPECT_EQ(env.load(english), -1);
    EXPECT_TRUE(box_texts().empty()) << "nothing is shown at the load";
    for (int32_t number : c.still_found)
      EXPECT_NE(env.text(number), not_found) << number;
    for (int32_t number : c.lost)
      EXPECT_EQ(env.text(number), not_found) << number;
    const bool version_read = std::find(c.still_found.begin(), c.still_found.end(), 1) != c.still_found.end();
    env.checked_language();
    env.checked_language();
    EXPECT_EQ(box_texts(), version_read ? std::vector<std::string>{}
                                        : std::vector<std::string>(2, error_set("lang_ver", 1)));
  }
}

// ---------------------------------------------------------------------------------------
// Reading takes work growing with the size of the file, whatever the order of its tables:
// counted as the stream's seeks and reads, so the check holds on a machine of any speed and
// load.

// A file stream that counts what the reader asks of it.
class counting_file : public dt_file_object_pc {
public:
  int read(int count, void* buffer, int* got) override {
    ++operations;
    return dt_file_object_pc::read(count, buffer, got);
  }
  int seek(int offset) override {
    ++operations;
    return dt_file_object_pc::seek(offset);
  }
  int operations = 0;
};

// n tables of one text each, the last table first in the file.
void write_tables_in_reverse_order(const std::string& path, uint16_t n) {
  raw_file file(path);
  file.count(n);
  for (uint16_t index = n; index-- > 0;) {
    const std::string text = "text " + std::to_string(index);
    file.table(index, static_cast<uint16_t>(10 + index), 1, static_cast<uint16_t>(text.size() + 1), {0},
               std::string(text.c_str(), text.size() + 1));
  }
}

// A reader that searches each block from where it stopped, around the end of the file, asks
// 16 times as much of the stream for 4n tables as for n (some hundred million calls at 4,000);
// one that reads the file in one pass, 4 times.
TEST(LanguageFileGrowth, TablesInReverseOrderReadInOnePass) {
  temp_folder folder;
  constexpr uint16_t n = 1000;
  int operations[2] = {};
  for (int i = 0; i < 2; ++i) {
    const uint16_t tables = static_cast<uint16_t>(i == 0 ? n : 4 * n);
    const std::string path = folder.file(std::to_string(tables));
    write_tables_in_reverse_order(path, tables);
    counting_file file;
    ASSERT_EQ(file.set_path(path.c_str()), 0);
    const offline_texts::language_file_content content = offline_texts::read_language_file(file);
    ASSERT_TRUE(content.complete) << content.problem;
    ASSERT_EQ(content.tables.size(), tables);
    EXPECT_EQ(content.tables.back().text(10 + tables - 1), "text " + std::to_string(tables - 1));
    operations[i] = file.operations;
  }
  EXPECT_LE(operations[1], 4 * operations[0] + 16) << operations[0] << " for " << n << " tables";
  EXPECT_LE(operations[1], 10 * 3 * 4 * n) << "a few calls for each block";
}

} // namespace
} // namespace offline_texts_test
