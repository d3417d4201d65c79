// The store speaks one language at a time: every box it shows, every reason of a refused write
// and every reason a line of a file could not be read is all German when the program speaks
// German and all English otherwise, with its values (paths, numbers, modes) filled in.

#include "platform/registry/reg_file_format.h"
#include "platform/registry/reg_file_store.h"
#include "platform/registry/reg_file_trust.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_texts.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

constexpr StoreLanguage Languages[] = {StoreLanguage::german, StoreLanguage::english};

const char* name_of(StoreLanguage language) { return language == StoreLanguage::german ? "German" : "English"; }

// The store speaks language while this lives, and English again after.
class SpokenLanguage {
public:
  explicit SpokenLanguage(StoreLanguage language) { use_store_language(language == StoreLanguage::german ? "de" : "en"); }
  ~SpokenLanguage() { use_store_language("en"); }
  SpokenLanguage(const SpokenLanguage&) = delete;
  SpokenLanguage& operator=(const SpokenLanguage&) = delete;
};

// Words both languages write alike: the names of the file's forms and of its kept copy, and
// words German and English share.
const std::set<std::string> SharedTerms = {"bad",  "byte", "bytes", "dword", "form",   "hex",
                                           "in",   "name", "text",  "utf",   "windows"};

// The words of text in lower case (letters and the bytes of UTF-8 letters).
std::set<std::string> words_of(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  for (const char c : text + ' ') {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) || byte >= 0x80) {
      word += char(std::tolower(byte));
    } else if (!word.empty()) {
      words.insert(std::exchange(word, {}));
    }
  }
  return words;
}

std::string without(std::string text, const std::vector<std::string>& values) {
  std::vector<std::string> longest_first = values;
  std::sort(longest_first.begin(), longest_first.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& value : longest_first)
    for (size_t at; !value.empty() && (at = text.find(value)) != std::string::npos;)
      text.replace(at, value.size(), " ");
  return text;
}

// Whether value stands in text as a whole, not as a part of a longer name or number.
bool holds_value(const std::string& text, const std::string& value) {
  const auto part_of_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 1))
    if ((at == 0 || !part_of_word(text[at - 1])) &&
        (at + value.size() == text.size() || !part_of_word(text[at + value.size()])))
      return true;
  return false;
}

// A text as shown in one language, with the values filled into it.
struct Filled {
  std::string text;
  std::vector<std::string> values;
};

// One text in German and in English: each value filled in, no placeholder left, and no word of
// the one but the shared terms in the other.
void expect_one_language_each(const std::string& what, const Filled& german, const Filled& english) {
  SCOPED_TRACE(what + "\nGerman:  " + german.text + "\nEnglish: " + english.text);
  for (const Filled& shown : {german, english}) {
    for (const std::string& value : shown.values)
      EXPECT_TRUE(holds_value(shown.text, value)) << "the value \"" << value << "\" is not filled in";
    EXPECT_EQ(without(shown.text, shown.values).find('%'), std::string::npos) << "a placeholder is left";
  }
  const std::set<std::string> german_words = words_of(without(german.text, german.values));
  const std::set<std::string> english_words = words_of(without(english.text, english.values));
  EXPECT_FALSE(german_words.empty());
  EXPECT_FALSE(english_words.empty());
  for (const std::string& word : english_words)
    EXPECT_TRUE(!german_words.contains(word) || SharedTerms.contains(word)) << "\"" << word << "\" in both";
}

void expect_one_language_each(const std::string& what, const StoreText& text, const std::vector<std::string>& values) {
  expect_one_language_each(what, {text.in(StoreLanguage::german), values}, {text.in(StoreLanguage::english), values});
}

class StoreTexts : public test_support::RegistryFolderWithPortTest {
protected:
  void SetUp() override {
    RegistryFolderWithPortTest::SetUp();
    m_previous_sleeper = RegFileStore::instance().use_sleeper([](int64_t) {});
  }
  void TearDown() override {
    RegFileStore::instance().use_sleeper(m_previous_sleeper);
    RegistryFolderWithPortTest::TearDown();
  }

  struct Shown {
    std::string box;     // the text of the one box shown, or "" for none
    std::string caption; // its title
    std::string failure; // registry_write_failure() after the write
  };

  // Prepares a store folder of its own, reads the store and writes to it, in language.
  Shown run(StoreLanguage language, const std::function<void(const std::string& folder)>& prepare) {
    const SpokenLanguage spoken(language);
    m_ui.clear();
    const std::string folder = make_folder();
    prepare(folder);
    HKEY key = nullptr;
    if (reg_open_key(HKEY_LOCAL_MACHINE, "Software", &key) == ERROR_SUCCESS)
      reg_close_key(key);
    if (reg_create_key(HKEY_LOCAL_MACHINE, "Software\\Written", &key) == ERROR_SUCCESS)
      reg_close_key(key);
    Shown shown;
    if (m_ui.boxes().size() == 1) {
      shown.box = m_ui.boxes()[0].text;
      shown.caption = m_ui.boxes()[0].caption;
    }
    EXPECT_LE(m_ui.boxes().size(), 1u);
    shown.failure = registry_write_failure();
    return shown;
  }

  std::vector<int> m_held; // lock files held for a case, let go after its run

private:
  RegFileStore::Sleeper m_previous_sleeper = nullptr;
};

std::string mode_text(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", unsigned(mode));
  return text;
}

// Each box of the store and the reason of each refused write, as the store shows them.
TEST_F(StoreTexts, EveryBoxAndRefusalIsOfTheLanguageSpoken) {
  const std::string header = std::string(RegFileHeader) + "\n";
  struct Case {
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    std::vector<std::string> values; // below the folder; the folder's own path is one in every case
    bool box;
    bool failure;
  };
  const Case cases[] = {
      {"a damaged file",
       [&](const std::string& folder) {
         std::ofstream(folder + "/HKEY_LOCAL_MACHINE.reg")
             << header << "[HKEY_LOCAL_MACHINE\\Good]\n\"A\"=\"open\n\"B\"=\"open\n";
       },
       {"/HKEY_LOCAL_MACHINE.reg", "3", "1"}, true, false},
      {"a file too large to read",
       [&](const std::string& folder) {
         std::ofstream(folder + "/HKEY_LOCAL_MACHINE.reg") << header << std::string(17 << 20, ';') << "\n";
       },
       {"/HKEY_LOCAL_MACHINE.reg", "16777216"}, true, true},
      {"a file others may write to",
       [&](const std::string& folder) {
         const std::string file = folder + "/HKEY_LOCAL_MACHINE.reg";
         std::ofstream(file) << header;
         ::chmod(file.c_str(), 0664);
         ::chmod(folder.c_str(), 0711);
       },
       {"/HKEY_LOCAL_MACHINE.reg", mode_text(0664)}, true, true},
      {"a lock file others may write to",
       [&](const std::string& folder) {
         const std::string lock = folder + "/HKEY_LOCAL_MACHINE.reg.lock";
         std::ofstream(lock) << "";
         ::chmod(lock.c_str(), 0664);
         ::chmod(folder.c_str(), 0711);
       },
       {"/HKEY_LOCAL_MACHINE.reg.lock", mode_text(0664)}, true, true},
      {"a lock another program holds",
       [&](const std::string& folder) {
         const int held = ::open((folder + "/HKEY_LOCAL_MACHINE.reg.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         ASSERT_GE(held, 0);
         ASSERT_EQ(::flock(held, LOCK_EX), 0);
         m_held.push_back(held);
       },
       {"/HKEY_LOCAL_MACHINE.reg.lock", "3"}, true, true},
  };
  for (const Case& c : cases) {
    Shown shown[2];
    std::vector<std::string> values[2];
    for (int i = 0; i < 2; ++i) {
      std::string folder;
      shown[i] = run(Languages[i], [&](const std::string& made) {
        folder = made;
        c.prepare(made);
      });
      for (const std::string& value : c.values)
        values[i].push_back(value.starts_with('/') ? folder + value : value);
      for (const int held : std::exchange(m_held, {}))
        ::close(held);
    }
    SCOPED_TRACE(c.name);
    ASSERT_EQ(!shown[0].box.empty(), c.box);
    ASSERT_EQ(!shown[1].box.empty(), c.box);
    if (c.box) {
      expect_one_language_each(std::string(c.name) + ": box", {shown[0].box, values[0]}, {shown[1].box, values[1]});
      EXPECT_EQ(shown[0].caption, store_table_text(StoreLanguage::german, StoreTextId::Title));
      EXPECT_EQ(shown[1].caption, "Registry");
    }
    if (c.failure)
      expect_one_language_each(std::string(c.name) + ": write refused", {shown[0].failure, values[0]},
                               {shown[1].failure, values[1]});
  }
}

// What the store shows only where this test cannot bring it about (another user's file, as root;
// a file grown past what is read back, the damage of the file as a whole): composed from the
// reasons as the store composes them.
TEST_F(StoreTexts, ReasonsOfOtherUsersAndOfSizeAreOfTheLanguageSpoken) {
  struct stat others_file {};
  others_file.st_mode = S_IFREG | 0600;
  others_file.st_uid = ::geteuid() + 1;
  const std::optional<StoreText> owner = distrust_reason(others_file);
  ASSERT_TRUE(owner);
  const struct {
    const char* name;
    StoreText text;
    std::vector<std::string> values;
  } cases[] = {
      {"another user's file", {StoreTextId::FileNotUsed, {"/s/f.reg", *owner}}, {"/s/f.reg", user_label(::geteuid() + 1)}},
      {"a write past the size read back", {StoreTextId::WriteWouldBeTooLarge, {"16777216"}}, {"16777216"}},
      {"a file that cannot be made private", StoreTextId::CannotMakePrivate, {}},
      {"damage of the whole file",
       {StoreTextId::Damaged, {"/s/f.reg", StoreTextId::ClosingQuoteMissing, {StoreTextId::MoreDamagedLines, {"7"}}, "/s/f.reg"}},
       {"/s/f.reg", "7"}},
  };
  for (const auto& c : cases)
    expect_one_language_each(c.name, c.text, c.values);
}

// Every reason a line of a store file cannot be read, each in a file of its own: the reasons are
// texts of the table, in either language whole.
TEST_F(StoreTexts, EveryReasonOfADamagedLineIsOfTheLanguageSpoken) {
  const std::string header = std::string(RegFileHeader) + "\n";
  const std::string key = "[HKEY_LOCAL_MACHINE\\Good]\n";
  std::string deep = "[HKEY_LOCAL_MACHINE";
  for (uint32_t i = 0; i <= RegMaxKeyDepth; ++i)
    deep += "\\k";
  const std::string long_part(3 * RegMaxValueSize, '0');
  const struct {
    StoreTextId reason;
    std::string file;
  } cases[] = {
      {StoreTextId::LineTooLong, header + key + std::string(5 << 20, 'x') + "\n"},
      {StoreTextId::HeaderMissing, key},
      {StoreTextId::KeyLineUnclosed, header + "[HKEY_LOCAL_MACHINE\\Software\n"},
      {StoreTextId::KeyDeletion, header + "[-HKEY_LOCAL_MACHINE\\Good]\n"},
      {StoreTextId::KeyNameNot1252, header + "[HKEY_LOCAL_MACHINE\\\xFF]\n"},
      {StoreTextId::KeyOutsideRoot, header + "[HKEY_CURRENT_USER\\Software]\n"},
      {StoreTextId::KeysTooDeep, header + deep + "]\n"},
      {StoreTextId::KeyNameLength, header + "[HKEY_LOCAL_MACHINE\\\\Good]\n"},
      {StoreTextId::ValueLineStart, header + key + "A=dword:1\n"},
      {StoreTextId::EqualsMissing, header + key + "\"A\" dword:1\n"},
      {StoreTextId::ValueOfFailedKey, header + "[HKEY_LOCAL_MACHINE\\Software\n\"A\"=dword:1\n"},
      {StoreTextId::ValueBeforeKey, header + "\"A\"=dword:1\n"},
      {StoreTextId::ValueNameTooLong, header + key + "\"" + std::string(RegMaxValueNameLength + 1, 'n') + "\"=dword:1\n"},
      {StoreTextId::TextNot1252, header + key + "\"A\"=\"\xFF\xFE\"\n"},
      {StoreTextId::BackslashUnescaped, header + key + "\"A\"=\"C:\\Data\"\n"},
      {StoreTextId::ClosingQuoteMissing, header + key + "\"A\"=\"open\n"},
      {StoreTextId::ValueDeletion, header + key + "\"A\"=-\n"},
      {StoreTextId::UnknownValueForm, header + key + "\"A\"=word:1\n"},
      {StoreTextId::TextAfterQuote, header + key + "\"A\"=\"text\" more\n"},
      {StoreTextId::ValueTooLarge, header + key + "\"A\"=\"" + std::string(RegMaxValueSize, 'v') + "\"\n"},
      {StoreTextId::DwordDigits, header + key + "\"A\"=dword:123456789\n"},
      {StoreTextId::HexTypeDigits, header + key + "\"A\"=hex(zz):01\n"},
      {StoreTextId::HexColonMissing, header + key + "\"A\"=hexx\n"},
      {StoreTextId::BadHexByte, header + key + "\"A\"=hex:01,2g\n"},
      {StoreTextId::ContinuedIntoKeyLine, header + key + "\"A\"=hex:01,\\\n[HKEY_LOCAL_MACHINE\\B]\n"},
      {StoreTextId::ValueLineTooLong, header + key + "\"A\"=hex:" + long_part + "\\\n" + long_part + "\n"},
  };
  for (const auto& c : cases) {
    const RegFileContent content = parse_reg_file(c.file, "HKEY_LOCAL_MACHINE");
    const auto found = std::find_if(content.errors.begin(), content.errors.end(),
                                    [&](const RegFileError& error) { return error.reason.id() == c.reason; });
    ASSERT_NE(found, content.errors.end()) << "no reason " << unsigned(c.reason) << " in " << c.file.substr(0, 80);
    std::vector<std::string> values;
    for (const StoreText& value : found->reason.values())
      values.push_back(value.value());
    expect_one_language_each("reason " + std::to_string(unsigned(c.reason)), found->reason, values);
  }
}

} // namespace
} // namespace zov
