#pragma once
// Artwork drawn from SVG files into pictures of a fixed size: the one way every picture of the
// suite is drawn, at build time (tools/svgrender, for pictures built in as plain pixels) as at
// run time.

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

namespace zov {

// The file (source: only that part of it) drawn into a picture of size, or of the size the
// file declares when size is empty, on a transparent background; an empty picture when the
// file cannot be read or declares no size where it is asked for.
QPixmap draw_svg(const QString& file, QSize size = {}, const QRectF& source = {});

} // namespace zov
