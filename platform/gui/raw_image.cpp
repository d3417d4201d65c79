/*
 * Stores a picture as a mark, its width and height and then premultiplied ARGB pixels, all
 * little-endian, and reads it back. Both readers let raw_image_size check the header first and
 * answer a null image when it refuses. One reader copies the pixels, the other uses them where
 * they lie, which spares built-in resources the copy.
 */
#include "platform/gui/raw_image.h"

#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace zov::gui {

namespace {

constexpr char Mark[] = "ZOVARGB1";
constexpr qsizetype MarkSize = 8;
constexpr qsizetype HeaderSize = MarkSize + 8;
constexpr quint32 MaxSide = 8192;

// The picture's size from its header; an empty size when the bytes are no such picture.
QSize raw_image_size(const char* bytes, qsizetype size) {
  if (size < HeaderSize || std::memcmp(bytes, Mark, MarkSize) != 0)
    return {};
  const quint32 width = qFromLittleEndian<quint32>(bytes + MarkSize);
  const quint32 height = qFromLittleEndian<quint32>(bytes + MarkSize + 4);
  // The sides are bounded before they are multiplied, so the product stays within 2^28 bytes. The
  // length must match exactly: 2 by 3 pixels take 16 + 24 = 40 bytes.
  if (width == 0 || height == 0 || width > MaxSide || height > MaxSide ||
      size - HeaderSize != qsizetype(width) * qsizetype(height) * 4)
    return {};
  return QSize(int(width), int(height));
}

} // namespace

// A null image gives a header with zero sides, which the readers refuse.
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
  const QSize size = raw_image_size(bytes.constData(), bytes.size());
  if (size.isEmpty())
    return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const char* at = bytes.constData() + HeaderSize;
  const qsizetype row_bytes = qsizetype(size.width()) * 4;
  for (int y = 0; y < image.height(); ++y, at += row_bytes) {
    // Here the stored bytes already have the layout of the pixels in memory, so whole rows are
    // copied; other machines swap each pixel.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
      std::memcpy(image.scanLine(y), at, size_t(row_bytes));
    } else {
      auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < size.width(); ++x)
        row[x] = qFromLittleEndian<quint32>(at + 4 * x);
    }
  }
  return image;
}

// The image may borrow bytes, which must then outlive it and the copies that share its pixels.
QImage raw_image_in_place(const char* bytes, qsizetype size) {
  const QSize picture = raw_image_size(bytes, size);
  if (picture.isEmpty())
    return {};
  const char* pixels = bytes + HeaderSize;
  // Pixels in the wrong byte order or misaligned for 32-bit access cannot be used in place;
  // raw_image copies them, so that result borrows nothing.
  if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
    return raw_image(QByteArray::fromRawData(bytes, size));
  // The const constructor: Qt copies the pixels before anyone may change them.
  return QImage(reinterpret_cast<const uchar*>(pixels), picture.width(), picture.height(), picture.width() * 4,
                QImage::Format_ARGB32_Premultiplied);
}

QImage built_in_raw_image(const QString& resource) {
  const QResource file(resource);
  // For a compressed resource data() gives the packed bytes, not the picture.
  if (!file.isValid() || file.compressionAlgorithm() != QResource::NoCompression)
    return {};
  return raw_image_in_place(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

// resource holds a place marker that arg() fills with each side; sides without a readable picture
// are skipped, so the icon may end up null.
QIcon built_in_raw_icon(const QString& resource, std::initializer_list<int> sides) {
  QIcon icon;
  for (const int side : sides)
    if (const QImage picture = built_in_raw_image(resource.arg(side)); !picture.isNull())
      icon.addPixmap(QPixmap::fromImage(picture));
  return icon;
}

} // namespace zov::gui
