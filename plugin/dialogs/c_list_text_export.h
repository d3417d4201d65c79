#pragma once
// c_list_text_export: a list written as a text file (Windows-1252, "\r\n"): the heading, two
// line breaks, the list as a ruled table, two line breaks and the closing text. The proposed
// file lies in the predefined data folder and is named after the caption. A file that cannot
// be written is reported and never left half written.

#include <string>

class TVisualListCtrl;

class c_list_text_export {
public:
  virtual ~c_list_text_export() = default;

  /// The file's name without extension: name with "<" as "_Kl", ">" as "_Gr" and each of
  /// ": / \ * ? |" as a blank.
  void set_file_name(const std::string& name);
  void set_heading(const std::string& text) { m_heading = text; }
  void set_closing(const std::string& text) { m_closing = "\r\n\r\n" + text; }
  /// The list to write (borrowed).
  void set_list(TVisualListCtrl* list) { m_list = list; }

  const std::string& file_name() const { return m_file_name; }

  /// Asks where to save, proposing the file name in the predefined data folder, and writes
  /// the file there; nothing when the user cancels.
  void export_file();
  /// Writes the file at path; false, after saying so, when it cannot be written.
  bool write_file(const std::string& path);

private:
  std::string m_file_name;
  std::string m_heading;
  std::string m_closing;
  TVisualListCtrl* m_list = nullptr;
};
