#pragma once
// The copy dialogs. Both copy one protection set of the relay onto another (From 790, To 792,
// OK "Parametersätze kopieren") and stay open until "Schließen":
// - c_dlg_copy_parameter_offline (template 975), for relay software 2.8.0 and later: the relay
//   copies the set itself (c_copy_command_steps, ticked by the dialog's timer; the result is
//   told 2 s after the last step);
// - c_dlg_copy_parameter (template 783), for older software: the set's file is copied on the
//   flash disk, and single sets or all sets are saved to or loaded from .crc files on the PC
//   (set choice 826, buttons 820 and 822), with an animation (828) while a copy runs.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_set_copy.h"
#include "plugin/dialogs/c_copy_flow_windows.h"

#include <optional>

class c_copy_animation;

class c_dlg_copy_set_base : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcFrom = 790;
  static constexpr int IdcTo = 792;
  static constexpr int IdcFromText = 793;
  static constexpr int IdcToText = 794;
  static constexpr int IdcWithinGroup = 824;
  static constexpr int IdcRelayPicture = 814; // the relay, beside the copy within it

  /// The chosen sets (1 to 4); 0 without a choice.
  uint16_t source() const;
  uint16_t target() const;

protected:
  c_dlg_copy_set_base(int template_id, QWidget* parent);
  void on_init_dialog() override;
  /// Lays out the group of the copy within the relay, with the buttons under extra.
  void lay_out(QLayout* extra);
};

class c_dlg_copy_parameter final : public c_dlg_copy_set_base {
  Q_OBJECT

public:
  static constexpr int IdcPcToDevice = 820;
  static constexpr int IdcDeviceToPc = 822;
  static constexpr int IdcPcGroup = 825;
  static constexpr int IdcSet = 826;
  static constexpr int IdcSetText = 827;
  static constexpr int IdcAnimation = 828;
  static constexpr int IdcPcSidePicture = 816;    // the PC
  static constexpr int IdcRelaySidePicture = 818; // the relay

  explicit c_dlg_copy_parameter(QWidget* parent = nullptr);
  c_copy_animation* animation() const;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  int chosen_kind() const;

  c_copy_flow_windows m_windows{this};
};

class c_dlg_copy_parameter_offline final : public c_dlg_copy_set_base {
  Q_OBJECT

public:
  static constexpr unsigned StepTimer = 1;
  static constexpr unsigned ResultTimer = 2;
  static constexpr unsigned ResultDelay = 2000; // ms

  explicit c_dlg_copy_parameter_offline(QWidget* parent = nullptr);
  zov::gui::WindowTimers& timers() { return m_timers; }
  bool copying() const { return m_steps.has_value(); }
  void done(int result) override;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void on_timer(unsigned id);

  c_copy_flow_windows m_windows{this};
  std::optional<c_copy_command_steps> m_steps;
  zov::gui::WindowTimers m_timers;
};
