#include "plugin/dialogs/c_list_text_export.h"

#include "common/list/visual_list_ctrl.h"
#include "common/prefs/c_prefs.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/paths.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/print_texts.h"

#include <QSaveFile>

namespace {

bool write_text(QIODevice& file, const std::string& utf8) {
  const std::string bytes = zov::utf8_to_cp1252(file_lines(utf8));
  return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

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
  if (const auto path = zov::ui_port().choose_save_file(choice))
    write_file(*path);
}

bool c_list_text_export::write_file(const std::string& path) {
  QSaveFile file(QString::fromStdString(path));
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    written = write_text(file, m_heading + "\r\n\r\n");
    written = (!m_list || m_list->FormatTextToFile(file)) && written;
    written = write_text(file, m_closing) && written;
    written = file.commit() && written;
  }
  if (!written)
    zov::message_box(fill_placeholders(zov::load_string(plugin_ids::text::ExportFailed), {path}), "",
                     zov::mb::Ok | zov::mb::IconError);
  return written;
}
