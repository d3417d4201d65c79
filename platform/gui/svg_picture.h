#pragma once
// Artwork drawn from SVG files into pictures of a fixed size.

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

namespace zov {

// The file (source: only that part of it) drawn into a picture of size on a transparent
// background; an empty picture when the file cannot be read.
QPixmap draw_svg(const QString& file, QSize size, const QRectF& source = {});

} // namespace zov
