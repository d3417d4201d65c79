#pragma once
// c_folder_dialog: chooses a folder in the folder tree (the file-system root and the home
// folder), by clicking it or by typing its path. The dialog's result is the chosen folder's
// path; the folder command stores it as the predefined data folder.

#include "platform/gui/dialog.h"

#include <string>

class c_dir_tree;
class QLabel;
class QLineEdit;

class c_folder_dialog : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 88;
  static constexpr int IdcTree = 1000;
  static constexpr int IdcSelection = 1001;
  static constexpr int IdcSelectTyped = 1002;
  static constexpr int IdcTypedPath = 1003;
  static constexpr int IdcChoose = 1004;

  static constexpr unsigned Caption = 61305;            // "Kopie Verzeichnisse definieren "
  static constexpr unsigned TypePrompt = 64151;         // "Tragen Sie einen Verzeichnisnamen ein"
  static constexpr unsigned SelectTypedText = 64152;    // "Wählen Sie den Pfad aus "
  static constexpr unsigned ChooseText = 64153;         // "Auswählen"
  static constexpr unsigned SelectionLabel = 64154;     // "Aktuelle Auswahl:"
  static constexpr unsigned FileSystemCaption = 64155;  // "Dateisystem"
  static constexpr unsigned HomeCaption = 64156;        // "Persönlicher Ordner"
  static constexpr unsigned TreeName = 64157;           // "Verzeichnisse", for assistive tools

  explicit c_folder_dialog(QWidget* parent = nullptr);

  /// The folder the tree opens on; empty: the working folder.
  void set_start_folder(const std::string& folder) { m_start_folder = folder; }
  /// The chosen folder, without "/" at its end (but "/" itself); empty when none was chosen.
  const std::string& selection() const { return m_selection; }

  /// The folder command: opens the dialog on the stored data folder (nothing selected when that
  /// is gone) and stores the folder chosen with "Auswählen". Nothing is stored without a chosen
  /// folder.
  static void choose_data_folder(QWidget* parent);
  /// The folder the dialog opens on for the stored data folder (a path of the system).
  static std::string start_folder_for(const std::string& stored);

protected:
  void on_init_dialog() override;
  /// Enter does not end the dialog.
  void on_ok() override {}

private:
  void select_typed_path();
  void show_selection();

  c_dir_tree* m_tree;
  QLineEdit* m_typed;
  QLabel* m_shown_selection;
  std::string m_start_folder;
  std::string m_selection;
};
