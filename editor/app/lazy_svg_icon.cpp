#include "editor/app/lazy_svg_icon.h"

#include "platform/gui/deferred_icon.h"
#include "platform/gui/svg_picture.h"

#include <QFile>

namespace pentrix {

QIcon lazy_svg_icon(const QString& file, QSize size) {
  if (!QFile::exists(file))
    return QIcon(); // as a picture of missing artwork was
  return zov::gui::deferred_icon([file, size] { return QIcon(zov::draw_svg(file, size)); }, size);
}

} // namespace pentrix
