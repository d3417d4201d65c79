#pragma once
// The drawing's picture for Export to Bitmap: the page and every shape, those beyond the page
// too, painted by the view's painter as the printout shows them (without grid, margins and port
// marks), written in one step as a PNG or BMP file.

#include "editor/draw/draw_model.h"

#include <QImage>
#include <QRectF>

#include <string>

namespace pentrix {

// The page area the picture shows: the page and what every shape paints (drawing_extent),
// widened to whole page units.
QRectF drawing_image_extent(const draw::DrawModel& model);
// The picture at zoom percent (one page unit is zoom / 100 pixels), on white.
QImage drawing_image(const draw::DrawModel& model, int zoom);

// The image as the file at path holds it: BMP for a path ending in ".bmp" (any case), else
// PNG. 0, or the errno of the write (the old file then stays whole).
int write_drawing_image(const draw::DrawModel& model, int zoom, const std::string& path);

// Export to Bitmap: the user chooses the file (".png" added when no extension is typed); a
// failed write is told. False when cancelled or failed.
bool export_drawing_bitmap(const draw::DrawModel& model, int zoom);

} // namespace pentrix
