#pragma once
// Every picture a window shows, each checked for what stands in for a picture: nothing drawn,
// a plain tile (a filled box of one colour within its edge), a numbered placeholder tile of the artwork (its files
// plain_*.svg, found among the built-in resources), or an icon of the window style. The
// pictures are found by walking the window: its icon, its picture controls, the icons of its
// buttons and of the actions of its menus and tool bars, the pictures of every item of its
// lists and trees (all the way down; a tree item that keeps a selected picture,
// platform/gui/tree_item_images.h, also as it is drawn selected, which must be that picture)
// and the pointers its widgets set.

#include "platform/gui/tests/window_openers.h"

#include <QImage>

#include <span>
#include <string>
#include <vector>

class QWidget;

namespace zov::gui::testing {

struct ShownPicture {
  std::string where; // "<window> / <class> \"<name>\": <what>"
  QImage image;      // null where the place shows an empty picture
  std::vector<std::string> owners; // the classes of the widget that shows it and of its parents
  QImage should_show; // where the place is to show a given picture (a selected item's): that one
};

// A control whose pictures are the system's own by its design (a folder tree shows the shell's
// icons of drives and folders), with the reason.
struct SystemPictures {
  const char* owner; // the control's class: its pictures and those of its parts are passed over
  const char* reason;
};

// The pictures window shows. The buttons the window frame draws for itself (a dock's close
// and float buttons, a tool bar's or menu bar's extension, a child window's system menu) are
// the frame's own and left out.
std::vector<ShownPicture> pictures_of(QWidget& window);

// What stands in for a picture in image: "" for a picture, else "empty" (a null picture),
// "blank" (nothing drawn), "a plain tile", "the numbered tile <file>", "the style's standard
// icon <number>".
std::string picture_fault(const QImage& image);

// One line per picture of pictures with a fault: "<where>: <fault>", also "<where>: not the
// selected picture its tree gives it"; the pictures of the controls of system are passed over.
std::string faulty_pictures(std::span<const ShownPicture> pictures, std::span<const SystemPictures> system = {});

// Both at once: the faults of the pictures window shows; seen (when given) gets their number.
std::string faulty_pictures_of(QWidget& window, int* seen = nullptr, std::span<const SystemPictures> system = {});

// The same for every window of a program's openers, each while it is open; seen (when given)
// gets the number of pictures of all of them.
std::string faulty_pictures_of(std::span<const WindowOpener> openers, int* seen = nullptr);

} // namespace zov::gui::testing
