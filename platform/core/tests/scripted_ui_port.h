#pragma once
// A UiPort for tests: records every call and answers from a script.

#include "platform/core/ui_port.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zov {

class ScriptedUiPort final : public UiPort {
public:
  enum class Kind { MessageBox, OpenFile, SaveFile, Folder };

  struct Call {
    Kind kind;
    std::string text;    // message, or the title of a choice
    std::string caption; // box caption, or the start folder / proposed name of a choice
    unsigned flags = 0;  // box flags
    std::string file_name{}; // the proposed file name of a file choice
    std::string filter{};    // the filter of a file choice
  };

  // Answers are used in order. A box with no scripted answer gets its default button;
  // a choice with no scripted answer is cancelled.
  void answer_box(int result) { m_box_answers.push_back(result); }
  void answer_path(std::optional<std::string> path) { m_path_answers.push_back(std::move(path)); }

  const std::vector<Call>& calls() const { return m_calls; }
  std::vector<Call> boxes() const;
  /// The texts of the message boxes shown, in order.
  std::vector<std::string> box_texts() const;
  void clear() { m_calls.clear(); }

  int message_box(std::string_view text, std::string_view caption, unsigned flags) override;
  std::optional<std::string> choose_open_file(const FileChoice& choice) override;
  std::optional<std::string> choose_save_file(const FileChoice& choice) override;
  std::optional<std::string> choose_folder(std::string_view title, std::string_view start) override;

private:
  std::optional<std::string> next_path();

  std::vector<Call> m_calls;
  std::deque<int> m_box_answers;
  std::deque<std::optional<std::string>> m_path_answers;
};

} // namespace zov
