#pragma once
// Conversions between the layer's plain types and Qt's.

#include "platform/gui/gdi_types.h"
#include "platform/text/cp1252.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <algorithm>
#include <string>
#include <string_view>

namespace zov::gui {

inline QString to_qstring(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
inline std::string to_utf8(const QString& text) { return text.toUtf8().toStdString(); }

// An 8-bit text as devices, files and the registry store carry it (Windows-1252) as a person
// sees it, and a person's text back as those bytes (see cp1252.h for what has no byte).
// Windows-1252 is Latin-1 but for 0x80..0x9F: a text without those bytes is taken as Latin-1
// straight (assistive tools ask for the name of every shape of a drawing).
inline QString from_cp1252(std::string_view bytes) {
  const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte <= 0x9F;
  });
  if (latin1)
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
  return to_qstring(cp1252_to_utf8(bytes));
}
inline std::string to_cp1252(const QString& text) { return utf8_to_cp1252(to_utf8(text)); }

inline QColor to_qcolor(ColorRef c) { return QColor(red_of(c), green_of(c), blue_of(c)); }
inline ColorRef to_colorref(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// The cell alignment of a list column's format: its two low bits 0 left, 1 right, 2 centred
// (the LVCFMT_ values of the list controls), 3 left.
inline Qt::Alignment column_alignment(int format) {
  switch (format & 3) {
  case 1:
    return Qt::AlignRight | Qt::AlignVCenter;
  case 2:
    return Qt::AlignHCenter | Qt::AlignVCenter;
  default:
    return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

inline QRect to_qrect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
inline Rect to_rect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The tallest pixel size a font gets: far above any page of a printer of high resolution.
inline constexpr int LargestFontPixelSize = 32767;

// A QFont for a logical font; the height is taken as pixels of the target device.
QFont to_qfont(const LogFont& font);

// The logical font of a QFont, its height as the negative pixel size at dpi.
LogFont to_logfont(const QFont& font, int dpi);

// The screen's logical resolution (96 without a screen).
int screen_dpi();

} // namespace zov::gui
