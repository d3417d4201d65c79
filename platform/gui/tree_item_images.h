#pragma once
// A tree item's two pictures as a tree's image list gives them: the one it shows, and the one
// it shows while selected (an opened folder, a marked mapping). Each tree whose items have a
// selected picture gives them both here. The item's icon draws the selected picture in the mode a view draws a
// selected item's icon in (QIcon::Selected), and its own picture in every other mode; the item
// keeps the selected picture under SelectedImageRole as well, where the check of the pictures a
// window shows finds what a selected item is to show.

#include <QIcon>

class QTreeWidgetItem;

namespace zov::gui {

/// The data role (column 0) holding the QIcon an item shows while selected.
inline constexpr int SelectedImageRole = Qt::UserRole + 0x100;

/// An item's pictures, made once for all items of a kind (they then share the pictures).
struct TreeItemImages {
  TreeItemImages() = default;
  /// Neither picture is drawn before the icon is (a deferred icon stays deferred).
  TreeItemImages(const QIcon& image, const QIcon& selected_image);

  QIcon icon;     // the image, drawing the selected image in the selected mode
  QIcon selected; // the selected image
};

/// Column 0 of item shows images.
void set_item_images(QTreeWidgetItem& item, const TreeItemImages& images);

} // namespace zov::gui
