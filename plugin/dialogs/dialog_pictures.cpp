#include "plugin/dialogs/dialog_pictures.h"

#include "platform/gui/dialog.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace dialog_pictures {

namespace {

struct dialog_picture_file {
  int bitmap;
  const char* file;
  QSize size;
  unsigned name;
};

constexpr QSize DialogIconSize{48, 48};

const dialog_picture_file DialogPictureFiles[] = {
    {Pc, "pc.svg", DialogIconSize, plugin_ids::text::PcPictureName},
    {Relay, "relay.svg", DialogIconSize, plugin_ids::text::RelayPictureName},
    {FeederPicture, "feeder_picture.svg", DialogIconSize, plugin_ids::text::FeederPictureName},
    {OnlineStrip, "online_strip.svg", {1200, 3}, plugin_ids::text::OnlineBanner},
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

QLabel* add_picture(zov::gui::Dialog& dialog, int control, int bitmap) {
  const auto* picture = std::find_if(std::begin(DialogPictureFiles), std::end(DialogPictureFiles),
                                     [bitmap](const dialog_picture_file& entry) { return entry.bitmap == bitmap; });
  if (picture == std::end(DialogPictureFiles))
    return nullptr;
  QLabel* label = picture_label(zov::draw_svg(artwork(picture->file), picture->size), picture->name);
  if (bitmap == OnlineStrip) {
    label->setScaledContents(true);
    label->setFixedHeight(picture->size.height());
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  dialog.add_control(control, label);
  return label;
}

} // namespace dialog_pictures
