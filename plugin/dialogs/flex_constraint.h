#pragma once
// Flex constraints of the controls of a form or a resizable dialog: how a control follows the
// window when it grows or shrinks from the size it was laid out in. Per direction a pair
// (near, far) says by which fraction of the change of the window's width (height) the
// control's left (top) edge and its right (bottom) edge move: (0, 0) stays, (0, 1) stretches with the form, (1, 1) moves with
// the far edge, (0.5, 0.5) stays centred.

#include "platform/gui/gdi_types.h"

struct flex_pair {
  double near_edge = 0; // left or top
  double far_edge = 0;  // right or bottom
};

inline constexpr flex_pair flex_fixed{0, 0};
inline constexpr flex_pair flex_stretch{0, 1};
inline constexpr flex_pair flex_follow{1, 1};
inline constexpr flex_pair flex_centred{0.5, 0.5};

struct flex_constraint {
  flex_pair horizontal;
  flex_pair vertical;
};

/// The geometry of a control laid out at start when the form's size differs by change from
/// the size it was laid out in. Edges move by the rounded fraction of the change; a far edge
/// never passes its near edge, so a control that shrinks stops at width or height 0.
zov::gui::Rect flex_geometry(const zov::gui::Rect& start, const flex_constraint& constraint,
                             zov::gui::Size change);
