#pragma once
// c_dlg_dist_recorder: the relay's disturbance recorder. The status line, the relay's records
// beside the PC's folders (a record dragged onto a folder is copied there), and the buttons
// that start a recording and delete a record. The poll (c_dist_recorder_poll) does the
// device work on the dialog's timer; the opener hands over the recorder operations. Without
// the host's services or its device client the dialog says so and does not poll.

#include "platform/gui/window_timers.h"
#include "plugin/core/c_dist_recorder_poll.h"
#include "plugin/dialogs/c_sizing_dialog.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class c_tree_folders;
class c_tree_records;

class c_dlg_dist_recorder : public c_sizing_dialog, private c_dist_recorder_screen {
  Q_OBJECT

public:
  static constexpr unsigned PollTimer = 1005;
  static constexpr int IdcStatusGroup = 897;
  static constexpr int IdcStatus = 891;
  static constexpr int IdcRecords = 909;
  static constexpr int IdcFolders = 911;
  static constexpr int IdcDeviceGroup = 899;
  static constexpr int IdcTrigger = 896;
  static constexpr int IdcDelete = 913;

  /// device: the relay's recorder operations, borrowed for the dialog's life (null: none).
  explicit c_dlg_dist_recorder(c_dist_recorder_device* device, QWidget* parent = nullptr);
  ~c_dlg_dist_recorder() override;

  zov::gui::WindowTimers& timers() { return m_timers; }
  c_tree_records& records() { return *m_records; }
  c_tree_folders& folders() { return *m_folders; }
  const c_dist_recorder_poll* poll() const { return m_poll ? &*m_poll : nullptr; }

protected:
  void on_init_dialog() override;
  void on_ok() override {}
  void on_cancel() override;

private:
  void show_status(const std::string& text) override;
  void show_records(const std::vector<std::string>& item_texts) override;
  void trigger();
  void delete_record();
  void place_controls();

  c_dist_recorder_device* m_device;
  std::optional<c_dist_recorder_poll> m_poll;
  QLabel* m_status;
  c_tree_records* m_records;
  c_tree_folders* m_folders;
  QPushButton* m_trigger;
  QPushButton* m_delete;
  QPushButton* m_close;
  zov::gui::WindowTimers m_timers;
};

/// The dialog of the program tree's item 3, modal, inside the plug-in's language resources,
/// on the recorder of the host's device client.
void run_dist_recorder_dialog();
