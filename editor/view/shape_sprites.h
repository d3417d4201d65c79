#pragma once
// Paints the shapes of a drawing into the view's picture from small images, one for each look
// a shape has at the view's scale: a look is painted once and copied into place after that, so
// that a drawing of many shapes is painted again quickly after a move, an undo or a paste
// (copies share their look). The images are bounded in memory; a shape past the bound, a large
// shape, and every shape of a turned view or a view of fractional pixel ratio paint directly.

#include "editor/draw/draw_model.h"

#include <QImage>
#include <QPoint>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

class QPainter;

namespace pentrix {

class ShapeSprites {
public:
  static constexpr std::size_t default_budget = std::size_t{64} << 20; // bytes
  // Larger shapes are painted directly: few of them fill a picture.
  static constexpr int largest_sprite = 512 * 256; // pixels

  explicit ShapeSprites(std::size_t budget = default_budget) : m_budget(budget) {}

  // Paints the shapes onto picture, whose transform is reset, placed by to_device (page units
  // to the picture's pixels); only shapes within the picture are painted.
  void paint_shapes(QPainter& picture, std::span<const std::unique_ptr<draw::Shape>> shapes, bool ports,
                    const QTransform& to_device);

  std::size_t bytes() const { return m_bytes; }
  std::size_t count() const { return m_sprites.size(); }

private:
  struct Sprite {
    QImage image;
    QPoint offset; // of the image from the shape's origin pixel
    std::uint64_t last_painting = 0;
  };
  enum class Found { sprite, outside, paint_directly };

  // at: the shape's origin in the picture; origin: the pixel it lies in.
  Found find_sprite(const draw::Shape& shape, bool ports, const QTransform& to_device, QPointF at, QPoint origin,
                    const QRect& picture, const Sprite*& sprite);
  Sprite make_sprite(const draw::Shape& shape, bool ports, const QTransform& to_device, const QRect& area) const;
  bool make_room(std::size_t bytes);
  void clear();

  std::size_t m_budget;
  std::size_t m_bytes = 0;
  std::unordered_map<std::string, Sprite> m_sprites; // by a shape's look and its fraction of a pixel
  std::string m_key;                                 // kept: its storage is reused for every shape
  std::uint64_t m_painting = 0;
  bool m_swept = false; // during this painting
  double m_scale_x = 0, m_scale_y = 0;
  int m_hints = -1;
};

} // namespace pentrix
