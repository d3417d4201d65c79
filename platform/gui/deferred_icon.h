#pragma once
// An icon made only when it is first drawn or asked for its pictures: a frame's many icons
// cost nothing before the first window until a bar or menu shows them. It then behaves as the
// icon made (disabled and selected looks as the style makes them). Before it is made it counts
// as not null.

#include <QIcon>
#include <QSize>

#include <functional>
#include <optional>

namespace zov::gui {

/// An icon that calls make at its first use. With picture_size (the one picture make draws),
/// its sizes are answered without making it.
QIcon deferred_icon(std::function<QIcon()> make, std::optional<QSize> picture_size = std::nullopt);

} // namespace zov::gui
