/*
 * Stands in for the user: each call is appended to m_calls, then answered from the front of a
 * queue. Boxes draw on m_box_answers, while the file and folder choices share m_path_answers
 * through next_path, so path answers must be queued in the order the code under test asks,
 * whichever kind of choice it makes.
 */
#include "platform/core/tests/scripted_ui_port.h"

namespace zov {

std::vector<ScriptedUiPort::Call> ScriptedUiPort::boxes() const {
  std::vector<Call> result;
  for (const Call& call : m_calls)
    if (call.kind == Kind::MessageBox)
      result.push_back(call);
  return result;
}

std::vector<std::string> ScriptedUiPort::box_texts() const {
  std::vector<std::string> texts;
  for (const Call& call : m_calls)
    if (call.kind == Kind::MessageBox)
      texts.push_back(call.text);
  return texts;
}

int ScriptedUiPort::message_box(std::string_view text, std::string_view caption, unsigned flags) {
  m_calls.push_back({Kind::MessageBox, std::string(text), std::string(caption), flags, {}});
  // The call is already recorded here, so a box without a scripted answer still shows up in
  // boxes().
  if (m_box_answers.empty())
    return default_box_result(flags);
  const int answer = m_box_answers.front();
  m_box_answers.pop_front();
  return answer;
}

// A scripted nullopt and an empty queue both come back as a cancel; only the scripted one uses up
// an entry.
std::optional<std::string> ScriptedUiPort::next_path() {
  if (m_path_answers.empty())
    return std::nullopt;
  auto answer = std::move(m_path_answers.front());
  m_path_answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUiPort::choose_open_file(const FileChoice& choice) {
  m_calls.push_back({Kind::OpenFile, choice.title, choice.folder, 0, choice.file_name, choice.filter});
  return next_path();
}

std::optional<std::string> ScriptedUiPort::choose_save_file(const FileChoice& choice) {
  m_calls.push_back({Kind::SaveFile, choice.title, choice.folder, 0, choice.file_name, choice.filter});
  return next_path();
}

std::optional<std::string> ScriptedUiPort::choose_folder(std::string_view title, std::string_view start) {
  // A folder choice proposes no file name and has no filter, so both fields stay empty.
  m_calls.push_back({Kind::Folder, std::string(title), std::string(start), 0, {}});
  return next_path();
}

} // namespace zov
