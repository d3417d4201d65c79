#pragma once
// Test support of the editor's files: the texts they show, a scripted write-lock prompt that
// runs the prompt's real check, and a temporary folder.

#include "editor/files/drawing_file.h"
#include "editor/files/files_ids.h"
#include "editor/files/write_lock.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <variant>
#include <vector>

namespace pentrix::test {

inline zov::test_support::StringTableSet files_texts() {
  return {{ids::wrong_password, "The password isn't correct"},
          {ids::wrong_current_password, "wrong current password"},
          {ids::confirmation_differs, "confirmation differs"},
          {ids::tail_incomplete, "tail incomplete"},
          {ids::file_unreadable, "cannot read %s: %s"},
          {ids::file_unwritable, "cannot write %s: %s"},
          {62700, "not a drawing"},
          {62703, "drawing incomplete"}};
}

// The prompt as a user drives it: each step types a password and presses OK, or presses
// "read-only" or Cancel. A wrong password keeps the prompt open for the next step.
class ScriptedPrompt : public WriteLockPrompt {
public:
  using Step = std::variant<std::string, Answer>;
  explicit ScriptedPrompt(std::vector<Step> steps = {}) : m_steps(std::move(steps)) {}

  Answer ask(std::uint32_t check_value) override {
    ++asked;
    for (; m_next < m_steps.size(); ++m_next) {
      const Step& step = m_steps[m_next];
      if (const Answer* button = std::get_if<Answer>(&step)) {
        ++m_next;
        return *button;
      }
      if (accept_unlock_password(std::get<std::string>(step), check_value)) {
        ++m_next;
        return unlocked;
      }
    }
    return cancelled; // the user closed it
  }

  int asked = 0;

private:
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
};

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pentrix_files_XXXXXX").string();
    m_path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

} // namespace pentrix::test
