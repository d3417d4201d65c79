#include "platform/gui/raw_image.h"

#include <QtEndian>

#include <cstring>

namespace zov::gui {

namespace {

constexpr char Mark[] = "ZOVARGB1";
constexpr qsizetype MarkSize = 8;
constexpr qsizetype HeaderSize = MarkSize + 8;
constexpr quint32 MaxSide = 8192;

} // namespace

QByteArray raw_image_bytes(const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QByteArray bytes(Mark, MarkSize);
  char size[8];
  qToLittleEndian<quint32>(quint32(pixels.width()), size);
  qToLittleEndian<quint32>(quint32(pixels.height()), size + 4);
  bytes.append(size, sizeof size);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      char pixel[4];
      qToLittleEndian<quint32>(row[x], pixel);
      bytes.append(pixel, sizeof pixel);
    }
  }
  return bytes;
}

QImage raw_image(const QByteArray& bytes) {
  if (bytes.size() < HeaderSize || std::memcmp(bytes.constData(), Mark, MarkSize) != 0)
    return {};
  const quint32 width = qFromLittleEndian<quint32>(bytes.constData() + MarkSize);
  const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + MarkSize + 4);
  if (width == 0 || height == 0 || width > MaxSide || height > MaxSide ||
      bytes.size() - HeaderSize != qsizetype(width) * qsizetype(height) * 4)
    return {};
  QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
  const char* at = bytes.constData() + HeaderSize;
  const qsizetype row_bytes = qsizetype(width) * 4;
  for (int y = 0; y < image.height(); ++y, at += row_bytes) {
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
      std::memcpy(image.scanLine(y), at, size_t(row_bytes));
    } else {
      auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
      for (quint32 x = 0; x < width; ++x)
        row[x] = qFromLittleEndian<quint32>(at + 4 * x);
    }
  }
  return image;
}

} // namespace zov::gui
