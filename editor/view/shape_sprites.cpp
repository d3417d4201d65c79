/*
 * Caches rendered shapes as cropped images and draws them at whole-pixel positions. For each
 * shape, paint_shapes asks find_sprite, which returns a cached image, makes one, reports the shape
 * as outside the picture, or sends it to be painted directly. The cache key holds the look and the
 * fraction of a pixel but neither scale nor render hints, so a change of those empties the cache.
 * The painting counter marks which images are in use, and make_room spares these when the budget
 * runs out.
 */
#include "editor/view/shape_sprites.h"

#include "editor/view/drawing_painter.h"

#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pentrix {
namespace {

// Shapes whose origins lie this close in their fraction of a pixel share one image.
constexpr double fraction_steps = 64;

void append_number(std::string& key, std::int64_t value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The smallest rectangle holding every pixel of the image that is not wholly transparent.
QRect painted_part(const QImage& image) {
  const int width = image.width(), height = image.height();
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (qAlpha(line[x]) == 0)
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void ShapeSprites::paint_shapes(QPainter& picture, std::span<const std::unique_ptr<draw::Shape>> shapes, bool ports,
                                const QTransform& to_device) {
  QPaintDevice* device = picture.device();
  // Sprites are pixel copies, so a rotated or sheared transform, or a device pixel ratio other
  // than 1, bypasses them and leaves the cache untouched.
  if (to_device.type() > QTransform::TxScale || device->devicePixelRatioF() != 1.0) {
    picture.setTransform(to_device);
    for (const auto& shape : shapes)
      paint_shape(picture, *shape, ports);
    return;
  }
  if (to_device.m11() != m_scale_x || to_device.m22() != m_scale_y || int(picture.renderHints()) != m_hints) {
    clear();
    m_scale_x = to_device.m11();
    m_scale_y = to_device.m22();
    m_hints = int(picture.renderHints());
  }
  ++m_painting;
  m_swept = false;
  const QRect area(0, 0, device->width(), device->height());
  picture.resetTransform();
  for (const auto& shape : shapes) {
    const draw::Rect r = shape->rect();
    const QPointF at = to_device.map(QPointF(r.left, r.top));
    // floor, not a cast alone, keeps the fraction from going negative: -0.25 gives pixel -1 and
    // fraction 0.75.
    const QPoint origin(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    const Sprite* sprite = nullptr;
    switch (find_sprite(*shape, ports, to_device, at, origin, area, sprite)) {
    case Found::sprite: picture.drawImage(origin + sprite->offset, sprite->image); break;
    case Found::outside: break;
    case Found::paint_directly:
      // Painted at its turn in the loop, so the stacking order holds between direct shapes and
      // sprites; the reset afterwards is needed because sprites are placed in device pixels.
      picture.setTransform(to_device);
      paint_shape(picture, *shape, ports);
      picture.resetTransform();
      break;
    }
  }
}

ShapeSprites::Found ShapeSprites::find_sprite(const draw::Shape& shape, bool ports, const QTransform& to_device,
                                              QPointF at, QPoint origin, const QRect& picture, const Sprite*& sprite) {
  const draw::Rect r = shape.rect();
  m_key.clear();
  // Fractions are rounded to 1/64 pixel: 0.26 and 0.27 both give 17 and can share an image.
  append_number(m_key, std::lround((at.x() - origin.x()) * fraction_steps));
  append_number(m_key, std::lround((at.y() - origin.y()) * fraction_steps));
  append_look(m_key, shape, {r.left, r.top}, ports);
  if (auto found = m_sprites.find(m_key); found != m_sprites.end()) {
    found->second.last_painting = m_painting;
    sprite = &found->second;
    return picture.intersects(QRect(origin + sprite->offset, sprite->image.size())) ? Found::sprite : Found::outside;
  }
  // Rounded outwards to whole pixels, with one more on every side. A shape outside the picture is
  // dropped here, before an image is made for it.
  const QRect area = to_device.mapRect(painted_bounds(shape, ports)).toAlignedRect().adjusted(-1, -1, 1, 1);
  if (!picture.intersects(area))
    return Found::outside;
  // Counts the uncropped area, an upper limit for what is kept, so adding the cropped size to
  // m_bytes below cannot exceed the budget.
  const auto bytes = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()) * 4;
  if (area.width() * static_cast<std::int64_t>(area.height()) > largest_sprite || !make_room(bytes + m_key.size()))
    return Found::paint_directly;
  Sprite made = make_sprite(shape, ports, to_device, area);
  // Turns the offset from area-relative to origin-relative: with area left 97, origin 100 and
  // first painted column 2, it becomes -1, and the image lands at 99.
  made.offset += area.topLeft() - origin;
  made.last_painting = m_painting;
  m_bytes += static_cast<std::size_t>(made.image.sizeInBytes()) + m_key.size();
  // The pointer stays valid when the map rehashes, but not after its entry is erased, so the
  // caller draws before looking up the next shape.
  sprite = &m_sprites.emplace(m_key, std::move(made)).first->second;
  return Found::sprite;
}

ShapeSprites::Sprite ShapeSprites::make_sprite(const draw::Shape& shape, bool ports, const QTransform& to_device,
                                               const QRect& area) const {
  Sprite sprite;
  sprite.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
  sprite.image.fill(Qt::transparent);
  QPainter painter(&sprite.image);
  painter.setRenderHints(QPainter::RenderHints(m_hints));
  // Applied after to_device, this moves the area's corner to (0, 0) by whole pixels, which
  // preserves the shape's fraction of a pixel.
  painter.setTransform(to_device * QTransform::fromTranslate(-area.left(), -area.top()));
  paint_shape(painter, shape, ports);
  painter.end();
  // Only the pixels painted are kept: copying an image costs for each of its pixels.
  const QRect painted = painted_part(sprite.image);
  // A blank image yields a null rectangle, for which copy returns the whole image; the offset is
  // then (0, 0).
  sprite.image = sprite.image.copy(painted);
  sprite.offset = painted.topLeft();
  return sprite;
}

// Room for bytes more within the budget: once in a painting, the images that painting has not
// used yet are given up for it.
bool ShapeSprites::make_room(std::size_t bytes) {
  if (m_bytes + bytes <= m_budget)
    return true;
  // A second sweep in the same painting is not tried; further looks that do not fit are painted
  // directly.
  if (m_swept)
    return false;
  m_swept = true;
  for (auto it = m_sprites.begin(); it != m_sprites.end();) {
    if (it->second.last_painting == m_painting) {
      ++it;
      continue;
    }
    // Must subtract exactly what find_sprite added for the entry, image and key, or m_bytes drifts
    // from the real total.
    m_bytes -= static_cast<std::size_t>(it->second.image.sizeInBytes()) + it->first.size();
    it = m_sprites.erase(it);
  }
  return m_bytes + bytes <= m_budget;
}

void ShapeSprites::clear() {
  m_sprites.clear();
  m_bytes = 0;
}

} // namespace pentrix
