#pragma once
// SWGStatusViewDlg: the modeless window beside the drawing that lists its switchgears with
// their configuration and interlocking status, shows each one's configuration in a property
// tree, keeps the selection in step with the drawing, and starts the two editing tasks: the
// configuration (the "Configuration" button makes the properties editable, "Save" writes
// them to the editor) and the interlocking conditions. Everything it shows comes from the
// editor's switchgear list; everything it changes goes back through the editor's callbacks.
//
// A mode change re-creates the window's contents after the button's handler has returned
// (a queued call), never inside it.

#include "devicelib/core/config_rows.h"
#include "devicelib/core/ilock_host.h"
#include "devicelib/ui/c_modeless_popup_dlg.h"
#include "devicelib/ui/config_row_items.h"
#include "interfaces/device_library.h"
#include "common/proptree/property_tree.h"

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace zov::controls {
class CPropertyTreeCtrl;
}

namespace devicelib {

// The status list: four centred columns on a pale background, one row per switchgear.
class CSwgStatusListCtrl : public QTreeWidget {
  Q_OBJECT

public:
  enum Column { number_column, name_column, configuration_column, interlocking_column, columns };
  explicit CSwgStatusListCtrl(QWidget* parent);
  // Row i: "  i+1   ", the display name and the two status texts.
  void add_row(int index, const QString& name, int status);
  QString cell(int row, int column) const;
  void set_cell(int row, int column, const QString& text);
};

class SWGStatusViewDlg : public CModelessPopupDlg, private proptree::NotifyTarget {
  Q_OBJECT

public:
  enum ControlId {
    configuration_id = 1068,
    interlocking_id = 1069,
    status_list_id = 1070,
    caption_line_id = 1071,
    status_line_id = 1082,
    picture_id = 1086,
    property_tree_id = 101,
  };
  enum Mode { configure_mode = 0, view_mode = 1 };

  // Runs the interlocking editor for the row pairs; true when it was saved.
  using InterlockingEditor = std::function<bool(const RowPairs&, QWidget*)>;

  explicit SWGStatusViewDlg(QWidget* owner);
  ~SWGStatusViewDlg() override;

  // Creates (shows) the window, running the initialisation.
  int Show(int pinned = 0);
  // Destroys (hides) the window: its position stored.
  int Hide();
  void clear_contents();
  void take_switchgear_list(const std::vector<pentrix::dt_swg_objects_info>& list);
  void select_rows(const std::string& composite_name);
  void set_display_name(const std::string& composite_name, const std::string& display_name);
  void store_position();

  // The configuration checked and handed to the editor; false (after a message) when a row
  // is not valid.
  bool save_configuration();
  void set_interlocking_editor(InterlockingEditor editor) { m_interlocking_editor = std::move(editor); }

  int mode() const { return m_mode; }
  const RowPairs& row_pairs() const { return m_pairs; }
  const std::vector<RowItems>& rows() const { return m_rows; }
  const std::vector<std::string>& composite_names() const { return m_composite_names; }
  int device_type() const { return m_device_type; }
  int spacer_id() const { return m_spacer_id; }
  CSwgStatusListCtrl* status_list() const { return m_list; }
  zov::controls::CPropertyTreeCtrl* property_tree() const { return m_tree; }
  QPushButton* configuration_button() const { return m_configuration; }
  QPushButton* interlocking_button() const { return m_interlocking; }
  QLabel* caption_line() const { return m_caption; }
  QLabel* status_line() const { return m_status; }

protected:
  void on_window_destroy() override;

private:
  long on_tree_notify(int control_id, int code, proptree::CPropertyTreeItem* item) override;
  void initialise();
  void restore_position();
  void place_beside_owner_window();
  void build_rows(bool disable_unconfigured);
  void on_configuration();
  void on_interlocking();
  void on_list_click();
  void show_caption(int row);
  void highlight_in_list(int row);
  void clear_list();
  void set_button_mode(bool save);
  void recreate_then(std::function<void()> after);

  QLabel* m_picture = nullptr;
  QLabel* m_caption = nullptr;
  QPushButton* m_interlocking = nullptr;
  QPushButton* m_configuration = nullptr;
  CSwgStatusListCtrl* m_list = nullptr;
  QLabel* m_status = nullptr;
  zov::controls::CPropertyTreeCtrl* m_tree = nullptr;
  std::vector<std::string> m_prefixes;
  std::vector<std::string> m_composite_names;
  std::vector<std::string> m_config_texts;
  std::vector<std::string> m_display_names;
  std::vector<RowItems> m_rows;
  std::vector<int> m_status_codes;
  RowPairs m_pairs{};
  int m_shown_row = -1; // the list row of the switchgear the window shows, -1 for none
  int m_mode = view_mode;
  int m_spacer_id = 0;
  int m_device_type = 0;
  InterlockingEditor m_interlocking_editor;
};

} // namespace devicelib
