#pragma once
// c_printer_settings_dialog: the page header text and the header, body and footer fonts of
// every printout. A font chosen in its font dialog is stored at once; the header text only
// with OK, so Cancel stores nothing more. Changing a font keeps the header text typed so far.

#include "main/app/print_settings_store.h"
#include "platform/gui/dialog.h"

#include <string>

class QPlainTextEdit;

class c_printer_settings_dialog : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 14;
  static constexpr int IdcFontGroup = 72;
  static constexpr int IdcHeaderLabel = 73;
  static constexpr int IdcFooterLabel = 74;
  static constexpr int IdcTextLabel = 75;
  static constexpr int IdcHeaderFont = 76;
  static constexpr int IdcTextFont = 77;
  static constexpr int IdcFooterFont = 79;
  static constexpr int IdcHeaderGroup = 82;
  static constexpr int IdcHeaderText = 83;

  static constexpr unsigned Caption = 61238;         // "Voreinstellungen"
  static constexpr unsigned PrintSettings = 61298;   // "Druck Einstellungen"
  static constexpr unsigned HeaderWord = 61299;      // "Kopf"
  static constexpr unsigned TextWord = 61300;        // "Text"
  static constexpr unsigned FooterWord = 61301;      // "Fuß"
  static constexpr unsigned HeaderTextGroup = 64150; // "Kopftext"

  explicit c_printer_settings_dialog(QWidget* parent = nullptr);

  /// A font button's text: "face (size)".
  static std::string button_text(const print_settings::font_choice& font);
  /// The header text as the edit shows it ("\n" between lines) and as it is stored ("\r\n").
  static std::string shown_lines(const std::string& stored);
  static std::string stored_lines(const std::string& shown);

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void show_fonts();
  void choose_font(print_settings::font_row row, unsigned row_word);

  QPlainTextEdit* m_header;
};
