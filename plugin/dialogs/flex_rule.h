#pragma once
// How a control follows the size of its window: one pair (a, b) per direction, the fractions
// of the window's change in width (height) by which the control's left (top) and right
// (bottom) edges move. (0, 0) keeps the control where it is, (0, 1) stretches it with the
// window, (1, 1) moves it with the far edge, (0.5, 0.5) keeps it centred.

#include <QRect>
#include <QSize>

struct c_flex_pair {
  double near_edge = 0; // left or top
  double far_edge = 0;  // right or bottom
};

inline constexpr c_flex_pair flex_fixed{0, 0};
inline constexpr c_flex_pair flex_stretch{0, 1};
inline constexpr c_flex_pair flex_follow{1, 1};
inline constexpr c_flex_pair flex_centred{0.5, 0.5};

struct c_flex_rule {
  c_flex_pair horizontal;
  c_flex_pair vertical;
};

/// The geometry of a control that had start while its window had its starting size, once the
/// window has grown by change (negative: shrunk). Each edge moves by its fraction of the change,
/// rounded to the nearest pixel; a control never gets a negative width or height.
QRect flex_geometry(const QRect& start, const c_flex_rule& rule, const QSize& change);
