/*
 * Converts between logical font records, system colour indexes and their Qt counterparts. Colours
 * and the stock font come from the application when a QApplication exists, else from Qt's
 * defaults. Sizes in points become pixels by a resolution in dots per inch and are stored as
 * negative heights.
 */
#include "platform/gui/gdi_types.h"

#include "platform/gui/qt_convert.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zov::gui {

void LogFont::set_face(std::string_view face) {
  // Clearing the whole array ends the name with a zero and leaves no old bytes, which the
  // defaulted comparison would count as a difference.
  std::memset(face_name, 0, FaceSize);
  std::memcpy(face_name, face.data(), std::min(face.size(), FaceSize - 1));
}

std::string LogFont::face() const { return std::string(face_name, strnlen(face_name, FaceSize)); }

namespace {

QPalette::ColorRole role_of(int index, QPalette::ColorGroup& group) {
  namespace s = sys_color_index;
  group = QPalette::Active;
  switch (index) {
  case s::Menu: return QPalette::Window;
  case s::MenuText: return QPalette::WindowText;
  case s::Window: return QPalette::Base;
  case s::WindowText: return QPalette::Text;
  case s::Highlight: return QPalette::Highlight;
  case s::HighlightText: return QPalette::HighlightedText;
  case s::BtnShadow: return QPalette::Dark;
  case s::BtnText: return QPalette::ButtonText;
  case s::BtnHighlight: return QPalette::Light;
  case s::DarkShadow3d: return QPalette::Shadow;
  case s::Light3d: return QPalette::Midlight;
  // Grey text has no role of its own: it is the text role in the disabled group, hence the group
  // handed back by reference.
  case s::GrayText: group = QPalette::Disabled; return QPalette::Text;
  default: return QPalette::Button; // BtnFace and everything else
  }
}

} // namespace

ColorRef sys_color(int index) {
  QPalette::ColorGroup group;
  const QPalette::ColorRole role = role_of(index, group);
  const QPalette palette = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::palette() : QPalette();
  return to_colorref(palette.color(group, role));
}

int screen_dpi() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* screen = app->primaryScreen())
      return int(std::lround(screen->logicalDotsPerInchY()));
  return 96;
}

QFont to_qfont(const LogFont& font) {
  QFont q;
  const std::string face = font.face();
  if (!face.empty())
    q.setFamilies({QString::fromStdString(face)});
  // Heights are device units (a printer's large ones included); stored heights are checked
  // where they are read. The magnitude is taken in 64 bits, as INT_MIN has none in 32.
  if (font.height != 0)
    q.setPixelSize(int(std::clamp<int64_t>(std::llabs(int64_t(font.height)), 1, LargestFontPixelSize)));
  // Weight 0 leaves Qt's default; a positive one is held within 1 to 1000, the range QFont takes.
  if (font.weight > 0)
    q.setWeight(QFont::Weight(std::clamp(int(font.weight), 1, 1000)));
  q.setItalic(font.italic != 0);
  q.setUnderline(font.underline != 0);
  q.setStrikeOut(font.strike_out != 0);
  return q;
}

LogFont to_logfont(const QFont& font, int dpi) {
  LogFont lf;
  const QFontInfo info(font);
  // A font sized in pixels has no point size (pointSizeF gives -1), so pixels are asked for first.
  // Otherwise 72 points make an inch: 12 points at 96 dpi give 16, stored as -16.
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * dpi / 72.0));
  lf.height = -pixels;
  lf.weight = font.weight();
  lf.italic = font.italic();
  lf.underline = font.underline();
  lf.strike_out = font.strikeOut();
  lf.set_face(to_utf8(info.family()));
  return lf;
}

LogFont stock_font(StockFont) {
  const QFont font = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::font() : QFont();
  return to_logfont(font, screen_dpi());
}

LogFont point_font(std::string_view face, int tenths_of_point) {
  LogFont lf;
  // Tenths of a point, so 720 to the inch. The division cuts: 80 at 96 dpi is 7680 / 720, height
  // -10, where to_logfont would round to -11.
  lf.height = -std::abs(tenths_of_point * screen_dpi() / 720);
  lf.char_set = 1; // default character set
  lf.set_face(face);
  return lf;
}

} // namespace zov::gui
