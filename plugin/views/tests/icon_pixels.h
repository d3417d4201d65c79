#pragma once
// The pixels of an icon at the tree's size, in one format, so icons compare by what they show.

#include "plugin/views/c_tree_images.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace plugin_test {

inline QImage icon_pixels(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
  const QSize size(c_tree_images::Size, c_tree_images::Size);
  return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace plugin_test
