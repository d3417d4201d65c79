/*
 * Runs a modal wait on two timers: one advances the animation, the other ticks the step object
 * until it reports that it needs no further tick. The step object holds this dialog as its view
 * and can end it through close(), which gives the same result as the user's Cancel. The frames are
 * drawn in the constructor, on_init_dialog starts both timers and done stops them.
 */
#include "plugin/dialogs/c_dlg_set_switch_wait.h"

#include "platform/gui/texts.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/dialog_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/svg_picture.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace text = plugin_ids::text;

// The artwork of data/artwork/plugin_dialogs, built into the plug-in.
const QString PictureFile = dialog_pictures::artwork("set_switch.svg");
const QString AnimationFile = dialog_pictures::artwork("set_switch_animation.svg");
constexpr int PictureSize = 48;
constexpr int FrameSize = 32; // the animation's file is a strip of its frames

using dialog_pictures::picture_label;

} // namespace

c_dlg_set_switch_wait::c_dlg_set_switch_wait(QWidget* parent)
    : Dialog(plugin_ids::dialog::SetSwitchWait, parent), m_timers([this](unsigned id) { on_timer(id); }) {
  QWidget* picture =
      add_control(IdcPicture, picture_label(zov::draw_svg(PictureFile, {PictureSize, PictureSize}), text::ParameterSetsPictureName));
  QWidget* animation = add_control(IdcAnimation, picture_label({}, text::ActivityIndicatorName));
  animation->setMinimumSize(FrameSize, FrameSize);
  // Frame n is cut from the strip at x = n * 32: frame 3 covers x from 96 to 128, and the 8 frames
  // need a strip 256 units wide.
  for (int frame = 0; frame < AnimationFrames; ++frame)
    m_frames.push_back(zov::draw_svg(AnimationFile, {FrameSize, FrameSize}, QRectF(frame * FrameSize, 0, FrameSize, FrameSize)));
  auto* cancel = new QPushButton(zov::gui::text(text::CancelButton));
  add_control(zov::IdCancel, cancel);
  cancel->setAccessibleName(cancel->text());
  connect(cancel, &QPushButton::clicked, this, [this] { on_cancel(); });

  auto* rows = new QVBoxLayout(this);
  rows->addWidget(picture);
  rows->addWidget(animation);
  rows->addWidget(cancel, 0, Qt::AlignHCenter);
  setMinimumWidth(280);
}

void c_dlg_set_switch_wait::on_init_dialog() {
  m_timers.set(WaitTimer, c_set_switch_steps::TickPeriod);
  setWindowTitle(zov::gui::text(text::SwitchingSetCaption));
  // Starting on the last frame makes the first advance wrap to frame 0, (7 + 1) % 8 = 0, so a
  // picture is there before the animation timer first fires.
  m_frame = AnimationFrames - 1;
  show_next_frame();
  m_timers.set(AnimationTimer, AnimationFrameTime);
}

void c_dlg_set_switch_wait::on_timer(unsigned id) {
  if (id == AnimationTimer)
    return show_next_frame();
  // Only the wait timer stops here; the animation runs on until done() kills both.
  if (m_steps.tick() == c_set_switch_steps::NoFurtherTick)
    m_timers.kill(WaitTimer);
}

void c_dlg_set_switch_wait::show_next_frame() {
  m_frame = (m_frame + 1) % AnimationFrames;
  item_as<QLabel>(IdcAnimation)->setPixmap(m_frames[std::size_t(m_frame)]);
}

void c_dlg_set_switch_wait::done(int result) {
  m_timers.kill_all();
  Dialog::done(result);
}

void c_dlg_set_switch_wait::close() { end_dialog(zov::IdCancel); }
