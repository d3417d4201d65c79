#pragma once
// The viewer's small modal dialogs: channel information, channel colour, display factor,
// print pages and the export's channel and file choice. The caller fills the public fields,
// runs the dialog (exec) and reads the fields back after OK; Prepare() fills the controls
// from the fields (exec calls it; tests call it to look at the controls without a run).

#include "platform/gui/gdi_types.h"
#include "viewer/core/comtrade_export.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class CNumEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace viewer {

class CChannel;
class chart_painter;

// The Info dialog's id for scripted modal runs (its template number).
inline constexpr int info_dialog_id = 140;
inline constexpr int colour_dialog_id = 141;
inline constexpr int factor_dialog_id = 142;
inline constexpr int export_dialog_id = 154;

class CInfoDlg final : public QDialog {
  Q_OBJECT
public:
  explicit CInfoDlg(QWidget* parent = nullptr);
  CChannel* channel = nullptr; // not owned
  std::optional<zov::gui::LogFont> channel_font; // the chart's font of the channel, when it has one
  void Prepare();
  int exec() override;
  QLabel* name_label() const { return m_name; }
  QLabel* info_text() const { return m_info; }
  QTableView* list() const { return m_list; }

private:
  QLabel* m_name;
  QLabel* m_info;
  QTableView* m_list;
};

class CColorDlg final : public QDialog {
  Q_OBJECT
public:
  explicit CColorDlg(QWidget* parent = nullptr);
  std::string channel_name;
  uint32_t colour = 0; // 0x00BBGGRR
  void Prepare();
  int exec() override;
  /// What the colour picker would give (the tests choose through it).
  std::function<std::optional<uint32_t>(uint32_t current)> pick;
  QPushButton* picker() const { return m_picker; }
  uint32_t picked() const { return m_picked; }

private:
  void ShowPicked();
  QPushButton* m_picker;
  uint32_t m_picked = 0;
};

class CDisplayFactorDlg final : public QDialog {
  Q_OBJECT
public:
  static constexpr double minimum = 1.0, maximum = 1000000.0;
  explicit CDisplayFactorDlg(QWidget* parent = nullptr);
  double factor = 0.0;
  void Prepare();
  int exec() override;
  /// OK: the entered number within the range becomes the factor, else the range message.
  void accept() override;
  CNumEdit* edit() const { return m_edit; }

private:
  CNumEdit* m_edit;
};

class CPrintPagesDlg final : public QDialog {
  Q_OBJECT
public:
  explicit CPrintPagesDlg(QWidget* parent = nullptr);
  chart_painter* chart = nullptr; // not owned
  /// Computes the pages again after a page break changed.
  std::function<void()> repaginate;
  void Prepare();
  int exec() override;
  void Fill();
  void InsertBreak();
  void RemoveBreak();
  QTreeWidget* list() const { return m_list; }
  QLabel* count_text() const { return m_count; }
  QPushButton* insert_button() const { return m_insert; }
  QPushButton* remove_button() const { return m_remove; }

protected:
  /// Return and Enter do nothing here: only "Print" prints.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void SelectionChanged();
  int SelectedData() const;
  QTreeWidget* m_list;
  QLabel* m_count;
  QPushButton* m_insert;
  QPushButton* m_remove;
};

class CExportDlg final : public QDialog {
  Q_OBJECT
public:
  explicit CExportDlg(QWidget* parent = nullptr);
  std::string file_name;
  std::string caption;
  std::string filter;
  std::string default_extension;
  std::vector<std::string> channel_names;
  std::vector<int> channel_choices;
  void Prepare();
  int exec() override;
  void accept() override;
  /// "...": the save dialog, starting at the name typed.
  void Browse();
  QListWidget* list() const { return m_list; }
  QLineEdit* edit() const { return m_edit; }
  QPushButton* ok_button() const { return m_ok; }

private:
  QListWidget* m_list;
  QLineEdit* m_edit;
  QPushButton* m_ok;
};

// The export dialog as the exports ask for it.
class export_dialog_chooser final : public CExportChooser {
public:
  explicit export_dialog_chooser(QWidget* parent) : m_parent(parent) {}
  std::optional<export_selection> Choose(const std::vector<std::string>& names, const std::string& filter,
                                         const std::string& title, const std::string& default_extension) override;

private:
  QWidget* m_parent;
};

/// name with default_extension appended when its file name has no extension.
std::string with_default_extension(const std::string& name, const std::string& default_extension);

} // namespace viewer
