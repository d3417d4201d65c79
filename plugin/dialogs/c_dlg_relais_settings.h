#pragma once
// The settings dialogs of one signal relay inside the parameter mode (plain modal dialogs,
// set 0):
// - c_dlg_relais_settings (892): usage ("Arbeitsstrom", "Ruhestrom"), minimum hold time within
//   the parameter's limits and acknowledgement. OK writes only what changed, in the order hold
//   time, usage, acknowledgement, and sets the changed flag; "Schließen" writes nothing.
// - c_dlg_relais_list (860), the relay's editor: the same settings (usage with "nicht belegt",
//   hold time 0..50000) and the list of its routing slots, read 500 ms after it opens; a double
//   click on a slot edits it with the slot dialog (c_dlg_relais_zuordnung). OK writes the
//   settings that changed; Cancel writes nothing.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_parameter.h"
#include "plugin/dialogs/c_value_dialog_parts.h"

class QComboBox;
class QLabel;
class CNumEdit;
class QLineEdit;
class TVisualListCtrl;

// The settings both dialogs edit: their controls, the values at opening and their writes.
class relay_settings_controls {
public:
  static constexpr int IdcUsageGroup = 525;
  static constexpr int IdcHoldTimeGroup = 527;
  static constexpr int IdcUsage = 689;
  static constexpr int IdcHoldTime = 696;
  static constexpr int IdcAcknowledgeGroup = 884;

  /// usage_offset: the usage value of the box's first entry.
  relay_settings_controls(zov::gui::Dialog& dialog, int usage_offset, std::initializer_list<unsigned> usage_entries,
                          std::initializer_list<int> acknowledge_ids);

  /// Reads the three settings of relay (from 0) from the edit session and shows them.
  void read(int relay);
  /// Writes each value that differs from the value at opening: hold time, usage (none while no
  /// entry is chosen), acknowledgement. @return 1 when one was written.
  int write_changes(int32_t hold_time);

  CNumEdit& hold_time_field() const { return *m_hold_time_field; }
  double hold_time_minimum() const { return m_hold_minimum; }
  double hold_time_maximum() const { return m_hold_maximum; }
  QWidget* usage_group() const { return m_usage_group; }
  QWidget* hold_time_group() const { return m_hold_group; }
  QWidget* acknowledge_group() const { return m_acknowledge_group; }

private:
  int m_usage_offset;
  c_parameter m_acknowledge, m_usage, m_hold_time;
  double m_acknowledge_at_opening = 0, m_usage_at_opening = 0, m_hold_at_opening = 0;
  double m_hold_minimum = 0, m_hold_maximum = 0;
  QComboBox* m_usage_box;
  CNumEdit* m_hold_time_field;
  value_dialogs::choice_buttons m_acknowledge_choice;
  QWidget* m_usage_group;
  QWidget* m_hold_group;
  QWidget* m_acknowledge_group;
};

class c_dlg_relais_settings final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcAckInactive = 887;
  static constexpr int IdcAckActive = 885;
  static constexpr int IdcMinimumLabel = 1068;
  static constexpr int IdcMaximumLabel = 1069;
  static constexpr int IdcMinimum = 1070;
  static constexpr int IdcMaximum = 1071;

  explicit c_dlg_relais_settings(QWidget* parent = nullptr);

  /// The relay number (from 1), set by the opener.
  int32_t m_relay_number = 1;
  /// 1 once a value was written.
  int32_t m_changed = 0;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  relay_settings_controls m_settings;
  QLabel* m_minimum;
  QLabel* m_maximum;
};

class c_dlg_relais_list final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcSlots = 521;
  static constexpr int IdcRoutingGroup = 692;
  static constexpr int IdcAckInactive = 885;
  static constexpr int IdcAckActive = 887;
  static constexpr unsigned SlotTimer = 31;
  static constexpr unsigned SlotDelay = 500; // ms
  static constexpr int32_t MaxHoldTime = 50000;

  explicit c_dlg_relais_list(QWidget* parent = nullptr);

  /// The relay (from 0), set by the opener.
  int m_relay = 0;

  TVisualListCtrl& slot_list() const { return *m_slots; }
  zov::gui::WindowTimers& timers() { return m_timers; }
  /// The slot dialog for the first selected row (row 0 without one); the row shows the
  /// slot's value afterwards.
  void edit_slot();

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void done(int result) override;

private:
  void read_slots();
  void show_slot(int slot);

  relay_settings_controls m_settings;
  TVisualListCtrl* m_slots;
  zov::gui::WindowTimers m_timers;
};
