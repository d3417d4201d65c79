#pragma once
// c_bus_scan_dlg: the modal bus scan dialog behind BusKUV (connect mode) and SetCanId
// (CAN-number mode). It shows the 16 CAN identifier slots side by side: a slot label, a slot
// button, a search animation and a round rescan button each (and, in the developer layout, a
// version label). A full scan runs on the scan thread, slot 1 to 16, and can be cancelled; a
// single rescan runs there too, so the dialog never waits for a relay. The thread reaches the
// widgets only through the dialog's queued signals; the cancel flag and the running marker
// are its atomics.
//
// In connect mode the user chooses a slot whose relay this installation knows and connects
// to it: OK stores its identifiers as the current ones. In CAN-number mode the user chooses a
// free slot as the relay's new CAN device number: OK stores nothing but the slot states,
// since the identifiers may only change once the relay took the new number. The slot states
// and texts are kept in the preferences, so the next opening can show them without a scan.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "scan/c_bus_scan_thread.h"
#include "scan/c_slot_button_bar.h"

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class c_shaded_round_button;

class c_bus_scan_dlg final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int PlainTemplate = 14043;
  static constexpr int DeveloperTemplate = 14001;
  static constexpr int IdSearch = 14020;
  static constexpr int IdCancelSearch = 14015;
  static constexpr int IdConnect = 14120;
  static constexpr int FirstRescanId = 14104;
  static constexpr int FirstVersionLabelId = 14121;
  static constexpr int IdDeveloperPicture = 14042; // the developer layout's only
  static constexpr std::array<int, 16> SlotLabelIds{14018, 14019, 14021, 14026, 14027, 14028, 14038, 14039,
                                                    14040, 14050, 14051, 14052, 14072, 14082, 14083, 14084};
  static constexpr std::array<int, 16> AnimationIds{14011, 14016, 14017, 14023, 14024, 14025, 14035, 14036,
                                                    14037, 14047, 14048, 14049, 14071, 14079, 14080, 14081};
  static constexpr unsigned StartTimer = 1000;
  static constexpr unsigned AnimationTimer = 1001;
  static constexpr unsigned StartDelay = 100;     // ms after opening
  static constexpr unsigned AnimationFrameTime = 100; // ms

  // clients: where the scan's device clients come from, for the dialog's life.
  explicit c_bus_scan_dlg(c_kuv_client_source& clients, QWidget* parent = nullptr);
  // Cancels a running scan and waits for its thread.
  ~c_bus_scan_dlg() override;

  void set_scan_at_start(bool on) { m_scan_at_start = on; }
  void set_can_number_mode(bool on) { m_can_number_mode = on; }

  // 1 when the dialog ended with OK and a slot was selected (in CAN-number mode: chosen).
  int connect_flag() const { return m_connect_flag; }
  // The selected slot 0..15, or -1.
  int selected_slot() const { return m_selected; }
  // 1..16 while a slot is chosen, else 0.
  int chosen_slot() const { return m_chosen; }
  // The 1-based slot of the relay the main program is connected to, 0 when none matches, -1
  // when it is not connected.
  int connected_slot() const { return m_connected_slot; }
  bool scan_running() const { return m_scan.running(); }
  bool animating(int slot) const { return m_animating[size_t(slot)]; }

  const c_slot_button_bar& slot_buttons() const { return m_slots; }
  QString slot_label(int slot) const;
  QString version_label(int slot) const;
  zov::gui::WindowTimers& timers() { return m_timers; }

  // Waits until the scan thread has ended and takes what it reported (for tests and before
  // the dialog goes).
  void wait_for_scan();

signals:
  // From the scan thread, each delivered on the dialog's thread.
  void scan_reset();
  void scan_slot_started(int slot);
  void scan_slot_finished(int slot);
  void scan_slot_connected(int slot);
  void scan_slot_answered(int slot, QString text, QString version, int state, int bitmap, int tooltip);
  void scan_finished();

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void on_cancel() override;

private:
  class thread_events;

  void build_controls(bool developer);
  void initialise();
  void set_button_texts();
  void on_timer(unsigned id);
  void restore();
  void start_full_scan();
  void start_scan(int first, int last, bool reset);
  void scanning_state();
  void idle_state();
  void cancel_search();
  void rescan(int slot);
  void slot_clicked(int slot);
  void choose(int slot);
  void give_back_look(int slot);
  void connect_clicked();
  bool store_record();
  void fail_registry();

  void on_scan_reset();
  void on_slot_started(int slot);
  void on_slot_finished(int slot);
  void on_slot_answered(int slot, const QString& text, const QString& version, int state, int bitmap, int tooltip);
  void on_scan_finished();
  void start_animation(int slot);
  void stop_animation(int slot);
  void next_frame();

  scan_texts::language m_language;
  bool m_developer = false;
  int m_connect_flag = 0;
  bool m_scan_at_start = true;
  bool m_can_number_mode = false;
  int m_selected = -1;
  bool m_chosen_for_can_number = false;
  int m_chosen = 0;
  int m_connected_slot = -1;
  int m_scanned = -1;
  int m_pending_can_choice = -1;
  int m_frame = 0;
  std::array<bool, 16> m_animating{};
  c_slot_button_bar m_slots;
  std::array<QLabel*, 16> m_labels{};
  std::array<QLabel*, 16> m_versions{};
  std::array<QLabel*, 16> m_animations{};
  std::array<c_shaded_round_button*, 16> m_rescans{};
  QPushButton* m_search = nullptr;
  QPushButton* m_cancel_search = nullptr;
  QPushButton* m_connect = nullptr;
  QPushButton* m_cancel = nullptr;
  zov::gui::WindowTimers m_timers;
  std::unique_ptr<thread_events> m_events;
  c_bus_scan_thread m_scan;
};
