#include "main/app/halvane_pictures.h"

#include "main/app/halvane_ids.h"
#include "main/app/halvane_menus.h"
#include "platform/gui/resource_chain.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor Outline(0x40, 0x40, 0x40);
const QColor Blue(0x2a, 0x6f, 0xb5);
const QColor DarkBlue(0x0d, 0x2f, 0x57);
const QColor Green(0x2e, 0x9d, 0x3a);
const QColor Red(0xc8, 0x32, 0x2d);
const QColor Gold(0xe3, 0xb2, 0x2c);
const QColor Paper(0xfd, 0xfd, 0xfd);
const QColor Gray(0x9a, 0x9a, 0x9a);

QImage blank(int width, int height, const QColor& fill = Qt::transparent) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

QPen pen(const QColor& color, qreal width = 1.0) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Small shapes of the 16 × 16 glyphs.
void window_box(QPainter& p, const QRectF& r) {
  p.setPen(pen(Outline));
  p.setBrush(Paper);
  p.drawRect(r);
  p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 0.5, 2.5), Blue);
}

void page(QPainter& p, const QRectF& r) {
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - 3, r.top());
  path.lineTo(r.right(), r.top() + 3);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setPen(pen(Outline));
  p.setBrush(Paper);
  p.drawPath(path);
}

void cross(QPainter& p, const QPointF& c, qreal half) {
  p.setPen(pen(Red, 2));
  p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
  p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color) {
  p.setPen(pen(color, 1.6));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
  const QPointF n(-d.y(), d.x());
  p.setBrush(color);
  p.drawPolygon(QPolygonF({to + d * 1.5, to - d * 2.5 + n * 2.5, to - d * 2.5 - n * 2.5}));
}

void device(QPainter& p, const QRectF& r) {
  p.setPen(pen(Outline));
  p.setBrush(Gray);
  p.drawRect(r);
  p.fillRect(QRectF(r.left() + 1.5, r.top() + 1.5, r.width() - 2.5, 2.5), QColor(0x9f, 0xe0, 0x9f));
}

void monitor(QPainter& p, const QRectF& r) {
  p.setPen(pen(Outline));
  p.setBrush(QColor(0xbf, 0xd9, 0xf2));
  p.drawRect(r);
  p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.bottom() + 2));
  p.drawLine(QPointF(r.center().x() - 2, r.bottom() + 2), QPointF(r.center().x() + 2, r.bottom() + 2));
}

void printer(QPainter& p, qreal dx, qreal dy) {
  p.setPen(pen(Outline));
  p.setBrush(Paper);
  p.drawRect(QRectF(4 + dx, 1 + dy, 7, 5));
  p.setBrush(Gray);
  p.drawRect(QRectF(1 + dx, 6 + dy, 13, 5));
  p.setBrush(Paper);
  p.drawRect(QRectF(4 + dx, 9 + dy, 7, 5));
}

void floppy(QPainter& p, const QRectF& r) {
  p.setPen(pen(Outline));
  p.setBrush(Blue);
  p.drawRect(r);
  p.fillRect(QRectF(r.left() + r.width() * 0.25, r.top() + 1, r.width() * 0.5, r.height() * 0.35), Paper);
  p.fillRect(QRectF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.35, r.width() * 0.6, r.height() * 0.3), Gray);
}

void folder(QPainter& p, const QRectF& r) {
  p.setPen(pen(Outline));
  p.setBrush(Gold);
  p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.left() + r.width() * 0.4, r.top()),
                           QPointF(r.left() + r.width() * 0.5, r.top() + 2), QPointF(r.right(), r.top() + 2),
                           r.bottomRight(), r.bottomLeft()}));
}

void chain_link(QPainter& p, const QRectF& r, const QColor& color) {
  p.setPen(pen(color, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 3, 3);
}

// The tool bar glyph of each command, in a 16 × 16 box.
void draw_command(QPainter& p, unsigned id) {
  using namespace halvane::cmd;
  switch (id) {
  case ConnectTool:
    chain_link(p, QRectF(1, 5, 8, 6), Green);
    chain_link(p, QRectF(7, 5, 8, 6), Green);
    break;
  case DisconnectTool:
    chain_link(p, QRectF(0.5, 5, 6, 6), Gray);
    chain_link(p, QRectF(9.5, 5, 6, 6), Gray);
    cross(p, QPointF(8, 8), 2);
    break;
  case BusScan:
    p.setPen(pen(Outline));
    p.drawLine(QPointF(1, 14), QPointF(15, 14));
    for (qreal x : {3.0, 8.0, 13.0})
      p.drawLine(QPointF(x, 12), QPointF(x, 14));
    p.setPen(pen(Blue, 1.6));
    p.setBrush(QColor(0xdd, 0xee, 0xff));
    p.drawEllipse(QPointF(6.5, 5.5), 4, 4);
    p.drawLine(QPointF(9.5, 8.5), QPointF(13, 12));
    break;
  case Measure:
    p.setPen(pen(Outline));
    p.setBrush(Paper);
    p.drawPie(QRectF(1, 3, 14, 14), 0, 180 * 16);
    p.setPen(pen(Red, 1.6));
    p.drawLine(QPointF(8, 10), QPointF(12, 5));
    break;
  case CopyDeviceToPc:
    device(p, QRectF(0.5, 2.5, 5, 11));
    monitor(p, QRectF(9.5, 3.5, 6, 6));
    arrow(p, QPointF(5.5, 8), QPointF(9, 8), Blue);
    break;
  case CopyOfflineToDevice:
    page(p, QRectF(0.5, 2.5, 5.5, 11));
    device(p, QRectF(10.5, 2.5, 5, 11));
    arrow(p, QPointF(6.5, 8), QPointF(10, 8), Blue);
    break;
  case NewOfflineTool:
    page(p, QRectF(3.5, 1.5, 10, 13));
    p.setPen(pen(Green, 2));
    p.drawLine(QPointF(3, 4), QPointF(7, 4));
    p.drawLine(QPointF(5, 2), QPointF(5, 6));
    break;
  case LoadOfflineTool:
    folder(p, QRectF(0.5, 3.5, 15, 10));
    break;
  case SaveOfflineAs:
    floppy(p, QRectF(1.5, 1.5, 13, 13));
    break;
  case CloseOfflineTool:
    page(p, QRectF(2.5, 1.5, 10, 13));
    cross(p, QPointF(11, 11), 3);
    break;
  case ParameterMode:
    p.setPen(pen(Outline, 1.2));
    p.setBrush(Gold);
    p.drawEllipse(QPointF(5, 6), 3.5, 3.5);
    p.drawLine(QPointF(7.5, 8.5), QPointF(14, 15));
    p.drawLine(QPointF(11, 12), QPointF(13, 10));
    p.drawLine(QPointF(12.5, 13.5), QPointF(14.5, 11.5));
    break;
  case RecordViewer:
    p.setPen(pen(Outline));
    p.setBrush(Paper);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setPen(pen(Blue, 1.2));
    p.drawPolyline(QPolygonF({{1, 8}, {3, 4}, {5, 12}, {7, 4}, {9, 12}, {11, 6}, {13, 10}, {15, 8}}));
    break;
  case DiagramEditor:
    p.setPen(pen(Outline, 1.2));
    p.drawLine(QPointF(8, 0.5), QPointF(8, 4));
    p.setBrush(Paper);
    p.drawRect(QRectF(5.5, 4, 5, 4));
    p.drawLine(QPointF(8, 8), QPointF(8, 9.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 12.5), 3, 3);
    break;
  case PrintTool:
    printer(p, 0, 0);
    break;
  case PrintAll:
    page(p, QRectF(6.5, 0.5, 8, 7));
    printer(p, -1, 1.5);
    break;
  case TileHorzTool:
    window_box(p, QRectF(1.5, 0.5, 13, 7));
    window_box(p, QRectF(1.5, 8.5, 13, 7));
    break;
  case TileVertTool:
    window_box(p, QRectF(0.5, 1.5, 7, 13));
    window_box(p, QRectF(8.5, 1.5, 7, 13));
    break;
  case CascadeTool:
    window_box(p, QRectF(0.5, 0.5, 10, 9));
    window_box(p, QRectF(5.5, 6.5, 10, 9));
    break;
  case NextWindowTool:
    window_box(p, QRectF(0.5, 0.5, 10, 10));
    arrow(p, QPointF(7, 13), QPointF(13.5, 13), Green);
    break;
  case CloseAllTool:
    window_box(p, QRectF(0.5, 0.5, 10, 9));
    window_box(p, QRectF(3.5, 4.5, 10, 9));
    cross(p, QPointF(12, 12), 2.5);
    break;
  case SavePositionsTool:
    window_box(p, QRectF(0.5, 0.5, 12, 11));
    floppy(p, QRectF(8.5, 8.5, 7, 7));
    break;
  default:
    break;
  }
}

QImage tool_strip(int tool_bar_id) {
  std::vector<unsigned> buttons;
  for (unsigned id : halvane::tool_bar_buttons(tool_bar_id))
    if (id)
      buttons.push_back(id);
  QImage strip = blank(16 * int(buttons.size()), 16);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (unsigned id : buttons) {
    draw_command(p, id);
    p.translate(16, 0);
  }
  return strip;
}

// The window icon: a relay's coil and contact on a blue tile.
void relay_tile(QPainter& p, int size, qreal needle_degrees = -1) {
  const qreal s = size / 32.0;
  p.save();
  p.scale(s, s);
  p.setPen(Qt::NoPen);
  QLinearGradient fill(0, 0, 0, 32);
  fill.setColorAt(0, Blue.lighter(125));
  fill.setColorAt(1, DarkBlue);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  p.setPen(pen(Paper, 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(7, 15, 8, 10));
  p.drawLine(QPointF(7, 25), QPointF(15, 15));
  p.drawLine(QPointF(11, 15), QPointF(11, 7));
  p.drawLine(QPointF(20, 7), QPointF(20, 13));
  p.drawLine(QPointF(20, 13), QPointF(26, 19));
  p.drawLine(QPointF(20, 21), QPointF(20, 25));
  if (needle_degrees >= 0) {
    p.setPen(pen(Gold, 3));
    const qreal r = qDegreesToRadians(needle_degrees);
    p.drawLine(QPointF(16, 16), QPointF(16 + 12 * std::cos(r), 16 - 12 * std::sin(r)));
  }
  p.restore();
}

QImage app_icon() {
  QImage image = blank(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  relay_tile(p, 32);
  return image;
}

// Four frames of 16 pixels; black is the mask colour, so the tiles avoid pure black.
QImage animation_strip() {
  QImage strip = blank(64, 16, Qt::black);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (qreal degrees : {150.0, 110.0, 70.0, 30.0}) {
    relay_tile(p, 16, degrees);
    p.translate(16, 0);
  }
  return strip;
}

// Folder, page and device, 13 pixels wide; white is the mask colour.
QImage tree_images() {
  QImage strip = blank(39, 13, Qt::white);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  folder(p, QRectF(0.5, 2.5, 12, 8));
  page(p, QRectF(15.5, 0.5, 8, 11));
  device(p, QRectF(29.5, 0.5, 7, 11));
  return strip;
}

void banner_background(QPainter& p, const QRect& r) {
  QLinearGradient fill(r.topLeft(), r.bottomRight());
  fill.setColorAt(0, DarkBlue);
  fill.setColorAt(1, Blue);
  p.fillRect(r, fill);
}

QImage splash() {
  QImage image = blank(440, 260);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  banner_background(p, image.rect());
  p.setPen(pen(QColor(255, 255, 255, 60), 3));
  p.drawLine(QPointF(0, 190), QPointF(440, 190));
  for (int x = 60; x < 440; x += 120) {
    p.drawLine(QPointF(x, 190), QPointF(x, 150));
    p.drawRect(QRectF(x - 12, 126, 24, 24));
  }
  p.save();
  p.translate(18, 22);
  relay_tile(p, 64);
  p.restore();
  QFont title(QStringLiteral("Arial"), 30, QFont::Bold);
  p.setFont(title);
  p.setPen(Paper);
  p.drawText(QRect(98, 22, 330, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Halvane Soft"));
  QFont small(QStringLiteral("Arial"), 11);
  p.setFont(small);
  p.drawText(QRect(100, 76, 330, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KUV"));
  p.drawText(QRect(20, 220, 400, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("ZOV"));
  return image;
}

QImage info_banner() {
  QImage image = blank(330, 44);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  banner_background(p, image.rect());
  p.save();
  p.translate(4, 4);
  relay_tile(p, 36);
  p.restore();
  p.setPen(Paper);
  p.setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
  p.drawText(QRect(50, 0, 270, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Halvane Soft"));
  return image;
}

QImage draw(int id) {
  switch (id) {
  case halvane::res::Splash: return splash();
  case halvane::res::TreeImages: return tree_images();
  case halvane::res::AnimatedIcon: return animation_strip();
  case halvane::res::MainFrame:
  case halvane::res::InfoIcon: return app_icon();
  case halvane::res::ToolBar:
  case halvane::res::ToolBarPlain: return tool_strip(id);
  case halvane::res::InfoPicture: return info_banner();
  default: return {};
  }
}

std::string encode_png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

} // namespace

halvane_pictures& halvane_pictures::instance() {
  static halvane_pictures pictures;
  return pictures;
}

std::optional<std::string> halvane_pictures::find_bitmap(std::string_view name) const {
  std::lock_guard lock(m_mutex);
  if (const auto known = m_encoded.find(name); known != m_encoded.end())
    return known->second;
  int id = 0;
  for (char c : name) {
    if (c < '0' || c > '9' || id > 99999)
      return std::nullopt;
    id = id * 10 + (c - '0');
  }
  const QImage image = draw(id);
  if (name.empty() || image.isNull())
    return std::nullopt;
  return m_encoded.emplace(std::string(name), encode_png(image)).first->second;
}

QImage halvane_pictures::load(int id) {
  const std::optional<std::string> encoded = zov::gui::ResourceChain::find_bitmap(std::to_string(id));
  if (!encoded)
    return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(encoded->data()), int(encoded->size()));
}
