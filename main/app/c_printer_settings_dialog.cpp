/*
 * Shows the stored printout fonts on three buttons and the stored header text in an edit field,
 * and writes changes back to the settings store. One table, font_rows, drives both the building of
 * the rows and their refresh, so that each button stays tied to its store row and its word. The
 * dialog keeps no copy of the fonts: show_fonts reads them from the store on opening and after
 * each change. The header text lives in the edit field until on_ok writes it.
 */
#include "main/app/c_printer_settings_dialog.h"

#include "common/controls/eight_bit_field.h"
#include "main/app/c_font_dialog.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using print_settings::font_row;

using dialog = c_printer_settings_dialog;

// The dialog's three font rows, top to bottom.
struct font_row_ids {
  font_row row;
  int label_id;
  int button_id;
  unsigned word;
};
// The order here is the order on screen. A row added here gets its button and button text by
// itself, but its label text is set separately in on_init_dialog.
constexpr font_row_ids font_rows[] = {
    {font_row::header, dialog::IdcHeaderLabel, dialog::IdcHeaderFont, dialog::HeaderWord},
    {font_row::text, dialog::IdcTextLabel, dialog::IdcTextFont, dialog::TextWord},
    {font_row::footer, dialog::IdcFooterLabel, dialog::IdcFooterFont, dialog::FooterWord},
};

// The font buttons are wide enough for a long face name, so that the dialog keeps its layout.
constexpr char WidestButtonText[] = "Times New Roman (22)  ";
constexpr int ButtonMargin = 24;

// The search goes on behind the inserted text. Otherwise replacing "\n" by "\r\n" would find the
// new "\n" again and never end. For the same reason from must not be empty.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

} // namespace

c_printer_settings_dialog::c_printer_settings_dialog(QWidget* parent)
    : Dialog(DialogId, parent), m_header(new QPlainTextEdit) {
  zov::controls::keep_8bit(*m_header);
  auto* fonts = new QGroupBox;
  add_control(IdcFontGroup, fonts);
  auto* font_grid = new QGridLayout(fonts);
  int grid_row = 0;
  for (const font_row_ids& row : font_rows) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add_control(row.label_id, label);
    auto* button = new QPushButton;
    // An auto-default button would take over Enter while it has the focus; this way OK stays the
    // default button.
    button->setAutoDefault(false);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(WidestButtonText) + ButtonMargin);
    label->setBuddy(button);
    add_control(row.button_id, button);
    // The row is captured by value, so the handler does not depend on the loop variable.
    connect(button, &QPushButton::clicked, this, [this, row] { choose_font(row.row, row.word); });
    font_grid->addWidget(label, grid_row, 0);
    font_grid->addWidget(button, grid_row++, 1);
  }

  auto* header_group = new QGroupBox;
  add_control(IdcHeaderGroup, header_group);
  add_control(IdcHeaderText, m_header);
  // Tab moves on to the next control instead of putting a tab character into the header text.
  m_header->setTabChangesFocus(true);
  auto* header_layout = new QVBoxLayout(header_group);
  header_layout->addWidget(m_header);

  auto* ok = dialog_buttons::button(dialog_buttons::OkText);
  add_control(zov::IdOk, ok);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &c_printer_settings_dialog::accept);

  auto* groups = new QHBoxLayout;
  groups->addWidget(fonts);
  groups->addWidget(header_group);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);
}

std::string c_printer_settings_dialog::button_text(const print_settings::font_choice& font) {
  return font.face + " (" + std::to_string(font.size) + ")";
}

std::string c_printer_settings_dialog::shown_lines(const std::string& stored) { return replace_all(stored, "\r\n", "\n"); }

// Expects bare "\n" line ends, as the edit field delivers them: "A\nB" becomes "A\r\nB", while a
// "\r\n" already present would become "\r\r\n".
std::string c_printer_settings_dialog::stored_lines(const std::string& shown) { return replace_all(shown, "\n", "\r\n"); }

void c_printer_settings_dialog::on_init_dialog() {
  setWindowTitle(zov::gui::text(Caption));
  set_item_text(IdcFontGroup, zov::load_string(PrintSettings));
  set_item_text(IdcHeaderLabel, zov::load_string(HeaderWord));
  set_item_text(IdcTextLabel, zov::load_string(TextWord));
  set_item_text(IdcFooterLabel, zov::load_string(FooterWord));
  const std::string header_group = zov::load_string(HeaderTextGroup);
  set_item_text(IdcHeaderGroup, header_group);
  m_header->setAccessibleName(QString::fromStdString(header_group));
  show_fonts();
  m_header->setPlainText(zov::gui::from_cp1252(shown_lines(print_settings::read_header_text())));
}

void c_printer_settings_dialog::show_fonts() {
  for (const font_row_ids& row : font_rows) {
    const std::string text = button_text(print_settings::read_font(row.row));
    set_item_text(row.button_id, text);
    // The accessible name puts the row's word before the font, for example "Kopf: Arial (10)",
    // since the button text alone does not tell which row it belongs to.
    item(row.button_id)->setAccessibleName(QString::fromStdString(zov::load_string(row.word) + ": " + text));
  }
}

void c_printer_settings_dialog::choose_font(font_row row, unsigned row_word) {
  const print_settings::font_choice stored = print_settings::read_font(row);
  c_font_dialog dialog(this);
  dialog.set_title(zov::load_string(PrintSettings) + " : " + zov::load_string(row_word));
  dialog.set_font(stored.face, stored.size);
  // Any result but OK leaves both the store and the buttons as they were.
  if (dialog.do_modal() != zov::IdOk)
    return;
  print_settings::write_font(row, {dialog.face(), dialog.size()});
  show_fonts();
}

void c_printer_settings_dialog::on_ok() {
  // The reverse of the steps in on_init_dialog: first the text is converted to code page 1252,
  // then its line ends are changed.
  print_settings::write_header_text(stored_lines(zov::gui::to_cp1252(m_header->toPlainText())));
  end_dialog(zov::IdOk);
}
