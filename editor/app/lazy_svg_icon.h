#pragma once
// An icon of SVG artwork drawn into its picture only when it is first painted or asked for: a
// frame's many command icons cost nothing until a bar or menu shows them. It then behaves as
// an icon of that one picture (disabled and selected looks as the style makes them).

#include <QIcon>
#include <QSize>
#include <QString>

namespace pentrix {

QIcon lazy_svg_icon(const QString& file, QSize size);

} // namespace pentrix
