/*
 * Writes a list, between a heading and a closing text, to a file the user picks. export_file gets
 * the path and write_file joins the three parts and replaces the target. Heading and closing are
 * converted from UTF-8 to Windows-1252 here, while the table's bytes go in as FormatTextToFile
 * gives them.
 */
#include "plugin/dialogs/c_list_text_export.h"

#include "common/list/visual_list_ctrl.h"
#include "common/prefs/c_prefs.h"
#include "platform/core/atomic_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/paths.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/print_texts.h"

#include <QBuffer>

namespace {

std::string file_text(const std::string& utf8) { return zov::utf8_to_cp1252(file_lines(utf8)); }

// The list as the text table FormatTextToFile writes.
std::string table_text(TVisualListCtrl* list) {
  // Without a list the file still gets its heading and closing text.
  if (!list)
    return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  list->FormatTextToFile(buffer);
  return bytes.toStdString();
}

} // namespace

// Makes a name fit for a file: "U</f:1" becomes "U_Kl f 1". The replaced characters are ASCII, so
// the bytes of longer UTF-8 characters pass unchanged.
void c_list_text_export::set_file_name(const std::string& name) {
  m_file_name.clear();
  for (char c : name) {
    if (c == '<')
      m_file_name += "_Kl";
    else if (c == '>')
      m_file_name += "_Gr";
    else if (std::string_view(":/\\*?|").find(c) != std::string_view::npos)
      m_file_name += ' ';
    else
      m_file_name += c;
  }
}

void c_list_text_export::export_file() {
  zov::FileChoice choice;
  choice.title = zov::load_string(plugin_ids::text::RedirectToFile);
  choice.folder = zov::native_path(c_prefs().get_predefined_dir());
  choice.file_name = m_file_name + ".txt";
  choice.default_ext = "txt";
  // Without a chosen path the export ends with no file and no message.
  if (const auto path = zov::ui_port().choose_save_file(choice))
    write_file(*path);
}

// The file goes only into a folder that exists, and replaces an old one whole once written.
bool c_list_text_export::write_file(const std::string& path) {
  const std::string bytes = file_text(m_heading + "\r\n\r\n") + table_text(m_list) + file_text(m_closing);
  const int error = zov::replace_file(path, bytes, zov::missing_folders::refuse);
  if (error != 0)
    zov::message_box(
        zov::with_reason(zov::fill_placeholders(zov::load_string(plugin_ids::text::ExportFailed), {path}), error), "",
        zov::mb::Ok | zov::mb::IconError);
  return error == 0;
}
