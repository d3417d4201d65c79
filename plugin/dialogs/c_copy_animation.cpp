#include "plugin/dialogs/c_copy_animation.h"

#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_texts.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

constexpr int Size = 40;
constexpr double DotRadius = 3.5;
constexpr double RingRadius = 13.0;

QPixmap draw_frame(int lit, const QPalette& palette) {
  QPixmap pixmap(Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int dot = 0; dot < c_copy_animation::Frames; ++dot) {
    const double angle = 2 * M_PI * dot / c_copy_animation::Frames - M_PI / 2;
    painter.setBrush(dot == lit ? palette.color(QPalette::Highlight) : palette.color(QPalette::Mid));
    painter.drawEllipse(QPointF(Size / 2.0 + RingRadius * std::cos(angle), Size / 2.0 + RingRadius * std::sin(angle)),
                        DotRadius, DotRadius);
  }
  return pixmap;
}

} // namespace

c_copy_animation::c_copy_animation(QWidget* parent)
    : QLabel(parent), m_timers([this](unsigned) { show_frame((m_frame + m_step + Frames) % Frames); }) {
  setAlignment(Qt::AlignCenter);
  setMinimumSize(Size, Size);
  setAccessibleName(zov::gui::text(plugin_ids::text::CopyAnimationName));
  show_frame(0);
}

void c_copy_animation::start(bool loading) {
  m_step = loading ? -1 : 1;
  show_frame(0);
  m_timers.set(FrameTimer, FrameTime);
}

void c_copy_animation::stop() {
  m_timers.kill(FrameTimer);
  show_frame(0);
}

void c_copy_animation::show_frame(int frame) {
  m_frame = frame;
  setPixmap(draw_frame(frame, palette()));
}
