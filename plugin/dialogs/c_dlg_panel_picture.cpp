/*
 * Lets the user copy the relay's panel picture to the PC or back. The constructor creates the
 * controls, and each transfer button calls a panel_picture function with the shared m_windows,
 * which has been given the animation beforehand. on_init_dialog then supplies the captions and
 * puts the animation at rest.
 */
#include "plugin/dialogs/c_dlg_panel_picture.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_panel_picture.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_copy_animation.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace text = plugin_ids::text;

c_dlg_panel_picture::c_dlg_panel_picture(QWidget* parent) : Dialog(plugin_ids::dialog::PanelPicture, parent) {
  auto* to_pc = new QPushButton;
  auto* to_device = new QPushButton;
  add_control(IdcDeviceToPc, to_pc);
  add_control(IdcPcToDevice, to_device);
  // Keeps focus from making a transfer button the default one, so that Enter does not start a
  // copy.
  to_pc->setAutoDefault(false);
  to_device->setAutoDefault(false);
  auto* animation = new c_copy_animation;
  add_control(IdcAnimation, animation);
  // Must come before a transfer can be clicked, since both transfers reach the animation only
  // through m_windows.
  m_windows.set_animation(animation);
  connect(to_pc, &QPushButton::clicked, this, [this] { panel_picture::save_to_pc(m_windows); });
  connect(to_device, &QPushButton::clicked, this, [this] { panel_picture::load_into_device(m_windows); });
  // The relay with its feeder picture at the left, the PC at the right, the transfers between.
  auto* transfers = new QGridLayout;
  // In the left column the relay takes row 0 and the feeder picture rows 1 and 2; the PC spans all
  // three rows at the right. The middle column holds a button, the animation and a button, and
  // takes the spare width.
  transfers->addWidget(dialog_pictures::add_picture(*this, IdcRelayPicture, dialog_pictures::Relay), 0, 0);
  transfers->addWidget(dialog_pictures::add_picture(*this, IdcFeederPicture, dialog_pictures::FeederPicture), 1, 0,
                       2, 1);
  transfers->addWidget(to_pc, 0, 1);
  transfers->addWidget(animation, 1, 1);
  transfers->addWidget(to_device, 2, 1);
  transfers->addWidget(dialog_pictures::add_picture(*this, IdcPcPicture, dialog_pictures::Pc), 0, 2, 3, 1);
  transfers->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialog_pictures::add_picture(*this, IdcOnlineStrip, dialog_pictures::OnlineStrip));
  layout->addLayout(transfers);
  layout->addLayout(state_dialogs::button_row({state_dialogs::add_button(*this, zov::IdCancel, text::CloseButton)}));
  setMinimumWidth(300);
}

c_copy_animation* c_dlg_panel_picture::animation() const { return item_as<c_copy_animation>(IdcAnimation); }

void c_dlg_panel_picture::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::PanelPictureCaption));
  set_item_text(zov::IdCancel, zov::load_string(text::CloseButton));
  set_item_text(IdcPcToDevice, "<< " + zov::load_string(text::FromPcToKuv) + " <<");
  set_item_text(IdcDeviceToPc, ">> " + zov::load_string(text::FromKuvToPc) + " >>");
  // The accessible names leave out the arrows of the captions, so a screen reader gets just the
  // words.
  item(IdcPcToDevice)->setAccessibleName(zov::gui::text(text::FromPcToKuv));
  item(IdcDeviceToPc)->setAccessibleName(zov::gui::text(text::FromKuvToPc));
  item(zov::IdCancel)->setAccessibleName(zov::gui::text(text::CloseButton));
  animation()->stop();
}
