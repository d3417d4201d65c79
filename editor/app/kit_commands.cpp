/*
 * Renders a drawing into an image in memory, encodes it and writes it to a file the user picks.
 * The extent sets the image's size and origin, the file name sets the format, and an error number
 * travels back up to export_drawing_bitmap, which reports it.
 */
#include "editor/app/kit_commands.h"

#include "editor/files/drawing_file.h"
#include "editor/files/files_ids.h"
#include "platform/text/text_fill.h"
#include "editor/view/drawing_painter.h"
#include "editor/view/pentrix_ids.h"
#include "platform/core/atomic_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace pentrix {
namespace {

bool is_bmp_path(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".bmp";
}

} // namespace

QRectF drawing_image_extent(const draw::DrawModel& model) {
  const QRectF extent = drawing_extent(model, false);
  // Whole page units, so that the page's corner stays on a pixel's corner at every zoom.
  return QRectF(QPointF(std::floor(extent.left()), std::floor(extent.top())),
                QPointF(std::ceil(extent.right()), std::ceil(extent.bottom())));
}

QImage drawing_image(const draw::DrawModel& model, int zoom) {
  const QRectF extent = drawing_image_extent(model);
  // A zoom below 1 counts as 1 percent. At zoom 50 an extent 801 units wide gives 400.5, rounded
  // up to 401 pixels so that the last unit is not cut off.
  const double scale = std::max(1, zoom) / 100.0;
  QImage image(std::max(1, int(std::ceil(extent.width() * scale))), std::max(1, int(std::ceil(extent.height() * scale))),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The scale is set first, so the shift after it is in page units: an extent whose left edge is
  // at -10 has that edge on pixel 0.
  painter.scale(scale, scale);
  painter.translate(-extent.left(), -extent.top());
  paint_drawing(painter, model, PageLook{false, false, false});
  return image;
}

int write_drawing_image(const draw::DrawModel& model, int zoom, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Encoding goes to memory first, so a picture that cannot be encoded leaves the file at path
  // untouched.
  if (!drawing_image(model, zoom).save(&buffer, is_bmp_path(path) ? "BMP" : "PNG"))
    return EIO;
  return zov::replace_file(path, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                           zov::missing_folders::refuse);
}

bool export_drawing_bitmap(const draw::DrawModel& model, int zoom) {
  zov::FileChoice choice;
  choice.filter = zov::load_string(text::bitmap_filter);
  choice.default_ext = "png";
  std::optional<std::string> path = zov::ui_port().choose_save_file(choice);
  if (!path || path->empty())
    return false;
  // The name is completed before the write because its extension picks the format.
  if (std::filesystem::path(*path).extension().empty())
    *path += ".png";
  const int error = write_drawing_image(model, zoom, *path);
  if (error != 0)
    report_unwritable(*path, error);
  return error == 0;
}

} // namespace pentrix
