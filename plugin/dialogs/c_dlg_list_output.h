#pragma once
// c_dlg_list_output: the modal dialog (template 680) through which every view prints and
// exports a table. The view fills it (a copy of its list, or columns and rows one by one), sets
// the heading, the closing text and the caption, and shows it. The dialog shows the heading
// (editable) with the caption, the table with grid lines and the closing text; "Drucken"
// prints the table, "In Datei umleiten" writes it into a text file, "Schließen" ends the
// dialog. Return does nothing. The table grows with the dialog; the heading and the closing
// text follow its width, and the buttons stay at the bottom.

#include "platform/gui/dialog.h"
#include "plugin/dialogs/c_list_data.h"

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class TVisualListCtrl;

class c_dlg_list_output final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int DialogId = 680;
  static constexpr int IdcHeading = 743;
  static constexpr int IdcList = 742;
  static constexpr int IdcClosing = 745;
  static constexpr int IdcPrint = 747;
  static constexpr int IdcExport = 971;

  explicit c_dlg_list_output(QWidget* parent = nullptr);
  ~c_dlg_list_output() override;

  /// Appends the columns and rows of list (separator rows included).
  void copy_list(const TVisualListCtrl* list);
  /// The columns, one per name, sized to their texts when the dialog opens; no names change
  /// nothing.
  void set_column_names(const std::vector<std::string>& names);
  /// Appends a row; no cells append a separator row.
  void set_row(const std::vector<std::string>& cells);
  /// The closing text; with_time adds a line with the date and time of this call.
  void set_print_footer(const std::string& text, bool with_time);
  void set_print_header(const std::string& text) { m_heading = text; }
  /// The caption: the second line of the heading, the window title after "Drucken : " and
  /// the name of the exported file.
  void set_title(const std::string& text) { m_caption = text; }

  TVisualListCtrl& list() const { return *m_list; }

protected:
  void on_init_dialog() override;
  void on_ok() override {}

private:
  void fill_list();
  // The heading as the user left it, with the file's line breaks.
  std::string heading_text() const;
  void print_list();
  void export_list();

  c_list_data m_data;
  std::string m_closing;
  std::string m_heading;
  std::string m_caption;
  bool m_auto_size = false;
  QPlainTextEdit* m_heading_edit;
  TVisualListCtrl* m_list;
  QLabel* m_closing_label;
};
