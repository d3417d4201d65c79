#include "devicelib/panel/c_transparent_bitmap.h"

#include "common/controls/c_transparent_bitmap.h"
#include "platform/gui/qt_convert.h"

#include <utility>

namespace devicelib {

CTransparentBitmap::CTransparentBitmap(QString resource_path, QColor transparent)
    : m_resource_path(std::move(resource_path)), m_transparent(transparent) {}

void CTransparentBitmap::Draw(QPainter& painter, int x, int y) const {
  // The common painter of the same kind does the work.
  zov::controls::CTransparentBitmap(m_resource_path, zov::gui::to_colorref(m_transparent)).Draw(painter, x, y);
}

} // namespace devicelib
