/*
 * Gathers a table and its texts, shows them, and hands them to a print page or a text file. The
 * setters just store: columns and rows go into m_data, the heading, closing text and caption into
 * strings. on_init_dialog then moves them into the widgets, so the setters have to be called
 * before the dialog runs. Printing and exporting read the shown list and the heading as edited,
 * together with the stored closing text.
 */
#include "plugin/dialogs/c_dlg_list_output.h"
#include "platform/gui/texts.h"
#include "plugin/dialogs/dialog_texts.h"

#include "common/controls/eight_bit_field.h"
#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "plugin/dialogs/c_list_text_export.h"
#include "plugin/dialogs/c_print_page.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/print_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Text lines the heading edit is tall enough for; a longer heading scrolls.
constexpr int HeadingLines = 3;


QPushButton* make_button(zov::gui::Dialog& dialog, int id, unsigned text, int bitmap) {
  auto* button = new QPushButton(zov::gui::text(text));
  dialog.add_control(id, button);
  button->setAutoDefault(false); // Return presses no button
  dialog_pictures::set_button_picture(*button, bitmap);
  return button;
}

} // namespace

c_dlg_list_output::c_dlg_list_output(QWidget* parent)
    : Dialog(DialogId, parent), m_heading_edit(new QPlainTextEdit), m_list(new TVisualListCtrl),
      m_closing_label(new QLabel) {
  add_control(IdcHeading, m_heading_edit);
  m_heading_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  zov::controls::keep_8bit(*m_heading_edit); // printed and written to a Windows-1252 file
  // With a line spacing of 16 and a frame width of 1 this gives 16 * 3 + 2 * 1 + 8 = 58 pixels.
  m_heading_edit->setFixedHeight(m_heading_edit->fontMetrics().lineSpacing() * HeadingLines +
                                 2 * m_heading_edit->frameWidth() + 8);
  m_heading_edit->setAccessibleName(zov::gui::text(plugin_ids::text::HeadingName));
  add_control(IdcList, m_list);
  m_list->setAccessibleName(zov::gui::text(plugin_ids::text::TableName));
  add_control(IdcClosing, m_closing_label);

  QPushButton* print = make_button(*this, IdcPrint, plugin_ids::text::Print, dialog_pictures::PrintButton);
  QPushButton* redirect =
      make_button(*this, IdcExport, plugin_ids::text::RedirectToFile, dialog_pictures::RedirectButton);
  // Closing goes through on_cancel, because on_ok is overridden to do nothing.
  QPushButton* close =
      make_button(*this, zov::IdCancel, plugin_ids::text::CloseButton, dialog_pictures::CloseButton);
  connect(print, &QPushButton::clicked, this, [this] { print_list(); });
  connect(redirect, &QPushButton::clicked, this, [this] { export_list(); });
  connect(close, &QPushButton::clicked, this, [this] { on_cancel(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print);
  buttons->addWidget(redirect);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_heading_edit);
  layout->addWidget(m_list, 1);
  layout->addWidget(m_closing_label);
  layout->addLayout(buttons);
  setSizeGripEnabled(true);
  resize(640, 480);
}

c_dlg_list_output::~c_dlg_list_output() = default;

void c_dlg_list_output::copy_list(const TVisualListCtrl* list) { m_data.append_list(list); }

void c_dlg_list_output::set_column_names(const std::vector<std::string>& names) { m_data.replace_columns(names); }

// A vector holding one empty string is a row with an empty cell, not a separator.
void c_dlg_list_output::set_row(const std::vector<std::string>& cells) {
  if (cells.empty())
    m_data.add_separator();
  else
    m_data.add_row(cells);
}

void c_dlg_list_output::set_print_footer(const std::string& text, bool with_time) {
  // The stored text keeps its \r\n, as printing and export get it unchanged; the label gets it
  // through screen_lines.
  m_closing = with_time ? text + "\r\n" + print_time_text() : text;
}

void c_dlg_list_output::on_init_dialog() {
  setWindowTitle(zov::gui::text(plugin_ids::text::Print) + QStringLiteral(" : ") + zov::gui::to_qstring(m_caption));
  m_heading_edit->setPlainText(zov::gui::to_qstring(screen_lines(m_heading + "\r\n" + m_caption)));
  m_closing_label->setText(zov::gui::to_qstring(screen_lines(m_closing)));
  fill_list();
}

void c_dlg_list_output::fill_list() {
  for (const list_column& column : m_data.columns()) {
    m_list->InsertColumn(m_list->GetColumnCount(), zov::gui::to_qstring(column.title), column.format, column.width);
    // One column of width 0 is enough to have the list sized to its texts, which waits until the
    // rows are in.
    m_auto_size = m_auto_size || column.width == 0;
  }
  m_list->DrawHorizontalGrid(1);
  m_list->DrawVerticalGrid(1);
  const int column_count = m_list->GetColumnCount();
  for (const c_list_data::row& row : m_data.rows()) {
    // Without columns no row can be shown; the rows are cleared below all the same.
    if (column_count == 0)
      break;
    // Taken from the list on each pass, so a skipped row without cells leaves no gap.
    const int index = m_list->GetItemCount();
    if (row.separator) {
      m_list->InsertSeparator(index, TVisualListCtrl::SEPARATOR_SINGLE);
      continue;
    }
    if (row.cells.empty())
      continue;
    m_list->InsertItem(index, zov::gui::to_qstring(row.cells.front()));
    // With 3 columns, 5 cells fill columns 0 to 2 and the last two are dropped; 2 cells leave
    // column 2 without a text.
    for (int column = 1; column < std::min<int>(column_count, int(row.cells.size())); ++column)
      m_list->SetItemText(index, column, zov::gui::to_qstring(row.cells[std::size_t(column)]));
  }
  if (m_auto_size)
    m_list->AutoSizeColumns(-1);
  // The list widget holds the rows from here on, and printing and export read them there.
  m_data.clear_rows();
}

std::string c_dlg_list_output::heading_text() const { return file_lines(zov::gui::to_utf8(m_heading_edit->toPlainText())); }

// The heading is read anew at each press, so edits made between two printouts count.
void c_dlg_list_output::print_list() {
  c_print_page page;
  page.set_header_text(heading_text());
  page.set_footer_text(m_closing, 0);
  page.set_list(m_list);
  page.print();
}

void c_dlg_list_output::export_list() {
  c_list_text_export exporter;
  exporter.set_file_name(m_caption);
  exporter.set_heading(heading_text());
  exporter.set_closing(m_closing);
  exporter.set_list(m_list);
  exporter.export_file();
}
