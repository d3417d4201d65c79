#pragma once
// CTransparentBitmap: a picture drawn so that the pixels of its transparent colour leave what
// lies under it unchanged.

#include "platform/gui/gdi_types.h"

#include <QImage>
#include <QString>

class QPainter;

namespace zov::controls {

// Draws image at (x, y) except its pixels of the transparent colour.
void draw_transparent(QPainter& painter, const QImage& image, zov::gui::ColorRef transparent, int x, int y);

class CTransparentBitmap {
public:
  // picture: a file or a built-in resource (":/..."); SVG pictures are drawn at the size
  // they declare.
  CTransparentBitmap(QString picture, zov::gui::ColorRef transparent) : m_picture(std::move(picture)), m_transparent(transparent) {}
  void Draw(QPainter& painter, int x, int y) const;
  // The picture as drawn before the transparent colour is taken out; null when unreadable.
  QImage image() const;

private:
  QString m_picture;
  zov::gui::ColorRef m_transparent;
};

} // namespace zov::controls
