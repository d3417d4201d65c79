#pragma once
// Pictures as plain pixels, for a picture that must show at once: taking one needs no image
// reader (the first PNG a program reads costs it the search for Qt's image plugins). The
// bytes: "ZOVARGB1", width and height as 32-bit little-endian numbers, then the rows of
// premultiplied ARGB pixels, each a 32-bit little-endian number.

#include <QByteArray>
#include <QIcon>
#include <QImage>

#include <initializer_list>

namespace zov::gui {

QByteArray raw_image_bytes(const QImage& image);

/// The picture in bytes; a null image for bytes that are no such picture (a wrong mark, a size
/// over 8192 pixels either way, or fewer or more bytes than the size needs). The bytes may be
/// a resource's own (QByteArray::fromRawData): they are copied.
QImage raw_image(const QByteArray& bytes);

/// The same, for bytes that stay where they are as long as the program runs (a built-in
/// resource): the image shows them in place, without a copy, where the pixels lie on 32-bit
/// boundaries; elsewhere they are copied. Drawing a large picture at start-up so costs no new
/// memory for it.
QImage raw_image_in_place(const char* bytes, qsizetype size);

/// A picture built into the program as plain pixels (a resource stored without compression,
/// such as one drawn at build time): shown in place as above; null when the resource is
/// missing, compressed or no such picture.
QImage built_in_raw_image(const QString& resource);

/// An icon of such pictures, one for each side: resource names the picture of a side with "%1"
/// for the side (such as ":/drawn/icon_%1.argb", drawn at build time at those sides).
QIcon built_in_raw_icon(const QString& resource, std::initializer_list<int> sides);

} // namespace zov::gui
