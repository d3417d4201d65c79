#pragma once
// c_tree_images: the plug-in's image list of the program tree, 48 icons of 16 × 16 pixels.
// The image index is the position in the list; each position names an icon id, and each icon
// id an SVG file of the plug-in's built-in artwork (":/plugin_artwork/").

#include <QIcon>

#include <array>
#include <span>
#include <vector>

struct c_tree_image {
  int icon_id;
  const char* file; // below the plug-in's artwork prefix
};

class c_tree_images {
public:
  static constexpr int Size = 16; // pixels, width and height
  static constexpr int Count = 48;

  /// Renders all icons of the list.
  c_tree_images();

  /// The icon of an image index, the same for the normal and the selected state; an empty
  /// icon for an index outside 0..Count-1.
  QIcon icon(int index) const;

  /// The icon of an icon id rendered at Size: the list's icons, the state marks of the state
  /// windows (507 inactive, 509 active, 511 unknown), the routing and logic trees' items (813
  /// LED, 888 signal relay, 895 digital input, 920 logic function) and slots (817 message, 819
  /// input function, 821 unused, 823 logic function), and the protection trees' items (975
  /// function, 986 stage, 984 trip, 976 location on neither winding, 980 on W1, 982 on W2); an
  /// empty icon for another id or one whose file is missing.
  static QIcon load_icon(int icon_id);

  /// The icons of icon_ids, in their order.
  static std::vector<QIcon> load_icons(const std::vector<int>& icon_ids);

  /// The list in image-index order.
  static std::span<const c_tree_image, Count> table();

private:
  std::array<QIcon, Count> m_icons;
};
