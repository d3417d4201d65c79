/*
 * Looks a bitmap number up in one table and turns the SVG file found there into a label, a mode
 * strip or a button icon. picture, mode_strip and set_button_picture draw the file at the table's
 * size; add_picture and picture_beside build on the first two to place the result in a dialog or a
 * row. A number without a table entry gives null, or leaves a button unchanged.
 */
#include "plugin/dialogs/dialog_pictures.h"

#include "platform/gui/dialog.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace dialog_pictures {

namespace {

// The string id in name becomes a label's accessible name and, for a strip, its visible text too;
// set_button_picture leaves it unused.
struct dialog_picture_file {
  int bitmap;
  const char* file;
  QSize size;
  unsigned name;
};

constexpr QSize DialogIconSize{48, 48};
constexpr QSize ButtonPictureSize{16, 16};
constexpr QSize GateSize{24, 24};
constexpr QSize MarkSize{16, 16};
// The strip is drawn once at this width and then scaled to the control's width when painted; only
// its height of 3 pixels is kept.
constexpr QSize StripSize{1200, 3};
constexpr int StripTextIndent = 4;
const QColor HotTextColour{0, 0, 255};

const dialog_picture_file DialogPictureFiles[] = {
    {Pc, "pc.svg", DialogIconSize, plugin_ids::text::PcPictureName},
    {Relay, "relay.svg", DialogIconSize, plugin_ids::text::RelayPictureName},
    {ParameterFile, "parameter_file.svg", DialogIconSize, plugin_ids::text::OfflinePicturePc},
    {FeederPicture, "feeder_picture.svg", DialogIconSize, plugin_ids::text::FeederPictureName},
    {OnlineStrip, "online_strip.svg", StripSize, plugin_ids::text::OnlineBanner},
    {OfflineStrip, "offline_strip.svg", StripSize, plugin_ids::text::OfflineBanner},
    {CloseButton, "close.svg", ButtonPictureSize, plugin_ids::text::CloseButton},
    {PrintButton, "print.svg", ButtonPictureSize, plugin_ids::text::Print},
    {RedirectButton, "redirect_to_file.svg", ButtonPictureSize, plugin_ids::text::RedirectToFile},
    {InverterGate, "gate_inverter.svg", GateSize, plugin_ids::text::InverterPictureName},
    {AndGate, "gate_and.svg", GateSize, plugin_ids::text::AndGatePictureName},
    {OrGate, "gate_or.svg", GateSize, plugin_ids::text::OrGatePictureName},
    {SignalOut, "signal_out.svg", MarkSize, plugin_ids::text::SignalOutPictureName},
    {SignalIn, "signal_in.svg", MarkSize, plugin_ids::text::SignalInPictureName},
    {SignalNone, "signal_none.svg", MarkSize, plugin_ids::text::SignalNonePictureName},
};

const dialog_picture_file* picture_file(int bitmap) {
  const auto* found = std::find_if(std::begin(DialogPictureFiles), std::end(DialogPictureFiles),
                                   [bitmap](const dialog_picture_file& entry) { return entry.bitmap == bitmap; });
  return found == std::end(DialogPictureFiles) ? nullptr : found;
}

// Turns a button's text blue while the mouse is over it.
class hot_text final : public QObject {
public:
  // The button is the filter's parent, so the filter is destroyed with it and m_button stays valid
  // while events arrive. The normal palette is copied here, so a palette of the button's own has
  // to be set beforehand.
  explicit hot_text(QPushButton& button) : QObject(&button), m_button(button), m_normal(button.palette()) {
    button.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter)
      show(true);
    else if (event->type() == QEvent::Leave)
      show(false);
    // Returning false passes the event on, so the button still does its own hover handling.
    return false;
  }

private:
  void show(bool hot) {
    // Both states start from the saved palette, so leaving the button restores the colour it had
    // before.
    QPalette palette = m_normal;
    if (hot)
      palette.setColor(QPalette::ButtonText, HotTextColour);
    m_button.setPalette(palette);
  }

  QPushButton& m_button;
  QPalette m_normal;
};

} // namespace

QString artwork(const char* file) { return QStringLiteral(":/plugin_artwork/dialogs/") + QLatin1String(file); }

QLabel* picture_label(const QPixmap& pixmap, unsigned name) {
  auto* label = new QLabel;
  label->setPixmap(pixmap);
  label->setAlignment(Qt::AlignCenter);
  label->setAccessibleName(zov::gui::text(name));
  return label;
}

QLabel* picture(int bitmap) {
  const dialog_picture_file* file = picture_file(bitmap);
  return file ? picture_label(zov::draw_svg(artwork(file->file), file->size), file->name) : nullptr;
}

c_mode_strip::c_mode_strip(const QPixmap& strip, const QString& text) : m_strip(strip) {
  setText(text);
  setAccessibleName(text);
  // The top margin equals the picture's height, which keeps the text below the painted strip.
  setContentsMargins(StripTextIndent, strip.height(), StripTextIndent, 0);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setMinimumWidth(0);
  // Ignoring the width hint keeps a long text from forcing the window wider; the layout alone
  // decides the width.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  fit_height();
}

void c_mode_strip::paintEvent(QPaintEvent* event) {
  {
    // The inner scope ends this painter before QLabel::paintEvent opens its own, because Qt allows
    // one active painter per widget at a time.
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width(), m_strip.height()), m_strip);
  }
  QLabel::paintEvent(event);
}

void c_mode_strip::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Dialog units depend on the font, so the fixed height set in the constructor has to be worked
  // out again for a new one.
  if (event->type() == QEvent::FontChange)
    fit_height();
}

void c_mode_strip::fit_height() {
  setFixedHeight(zov::gui::dialog_units_to_pixels(font(), QRect(0, 0, 0, HeightInDialogUnits)).height());
}

c_mode_strip* mode_strip(int bitmap) {
  // Both numbers let through here have a table entry, which is why the lookup below is used
  // without a null check.
  if (bitmap != OnlineStrip && bitmap != OfflineStrip)
    return nullptr;
  const dialog_picture_file* file = picture_file(bitmap);
  return new c_mode_strip(zov::draw_svg(artwork(file->file), file->size), zov::gui::text(file->name));
}

QLabel* add_picture(zov::gui::Dialog& dialog, int control, int bitmap) {
  // The strips need the control that stretches its picture; through picture they would be plain
  // labels with a centred pixmap 1200 pixels wide.
  QLabel* label = bitmap == OnlineStrip || bitmap == OfflineStrip ? mode_strip(bitmap) : picture(bitmap);
  if (!label)
    return nullptr;
  dialog.add_control(control, label);
  return label;
}

namespace {

// A null picture leaves the control alone in the row. The stretch at the end takes the spare
// width, which holds both widgets to the left. The row has no parent yet, so the caller has to put
// it into a layout.
QHBoxLayout* row_of(QLabel* picture, QWidget* control) {
  auto* row = new QHBoxLayout;
  if (picture)
    row->addWidget(picture);
  row->addWidget(control);
  row->addStretch(1);
  return row;
}

} // namespace

QHBoxLayout* picture_beside(int bitmap, QWidget* control) { return row_of(picture(bitmap), control); }

QHBoxLayout* picture_beside(zov::gui::Dialog& dialog, int control, int bitmap, QWidget* beside) {
  return row_of(add_picture(dialog, control, bitmap), beside);
}

void set_button_picture(QPushButton& button, int bitmap) {
  const dialog_picture_file* file = picture_file(bitmap);
  if (!file)
    return;
  button.setIcon(QIcon(zov::draw_svg(artwork(file->file), file->size)));
  // Qt would otherwise fit the icon to the style's default size instead of the size it was drawn
  // for.
  button.setIconSize(file->size);
  if (!button.findChild<hot_text*>(QString(), Qt::FindDirectChildrenOnly))
    new hot_text(button);
}

} // namespace dialog_pictures
