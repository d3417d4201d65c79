#pragma once
// CTransparentBitmap: the device library's picture painter. The picture is drawn so that its
// pixels of the transparent colour leave what lies under them unchanged.

#include <QColor>
#include <QString>

class QPainter;

namespace devicelib {

class CTransparentBitmap {
public:
  // resource_path: a picture among the library's resources (":/pentrix_kuv2_artwork/...") or a
  // file; SVG pictures are drawn at the size they declare.
  CTransparentBitmap(QString resource_path, QColor transparent);
  // Draws nothing when the picture cannot be read.
  void Draw(QPainter& painter, int x, int y) const;

private:
  QString m_resource_path;
  QColor m_transparent;
};

} // namespace devicelib

// The library's callers name the class without its namespace.
using devicelib::CTransparentBitmap;
