#pragma once
// c_dlg_panel_picture (template 785): the transfer of the relay's panel picture. Button 800
// saves the relay's picture to a PC file, button 798 loads a PC file into the relay (see
// plugin/core/c_panel_picture.h); an animation (812) runs while a copy runs. "Schließen" ends it.
// Pictures: the PC (806), the relay (809), its feeder picture (810) and the online strip (987).

#include "platform/gui/dialog.h"
#include "plugin/dialogs/c_copy_flow_windows.h"

class c_copy_animation;

class c_dlg_panel_picture final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcPcToDevice = 798;
  static constexpr int IdcDeviceToPc = 800;
  static constexpr int IdcAnimation = 812;
  static constexpr int IdcPcPicture = 806;
  static constexpr int IdcRelayPicture = 809;
  static constexpr int IdcFeederPicture = 810;
  static constexpr int IdcOnlineStrip = 987;

  explicit c_dlg_panel_picture(QWidget* parent = nullptr);
  c_copy_animation* animation() const;

protected:
  void on_init_dialog() override;
  void on_ok() override {}

private:
  c_copy_flow_windows m_windows{this};
};
