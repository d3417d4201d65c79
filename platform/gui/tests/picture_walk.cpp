/*
 * Gathers the pictures a window shows into one list, then tests each as an image and reports the
 * ones that look missing or stand in for real artwork. A collector walks the widget tree, the
 * actions and the item models, and stores for each picture a text saying where it was found and
 * the classes of the widgets round it. The judging half works on those stored images alone, so it
 * needs no live widget. An empty string means "no fault" all the way up, and a report holds one
 * line per faulty picture. Placeholder tiles and style icons are drawn once per size and kept in
 * function statics without a lock.
 */
#include "platform/gui/tests/picture_walk.h"

#include "platform/gui/svg_picture.h"
#include "platform/gui/tree_item_images.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDirIterator>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace zov::gui::testing {

namespace {

// The buttons a window frame draws for itself, by class (and Qt's own parts by their names,
// which begin with "qt_").
constexpr const char* FrameButtonClasses[] = {"QDockWidgetTitleButton", "QToolBarExtension", "QMenuBarExtension"};
// Items past this many in one view are not looked at.
constexpr int MostItemsOfAView = 5000;
// Pixels at least this opaque count as drawn, for the colours a picture shows.
constexpr int DrawnAlpha = 200;
// Two colours nearer than this in every channel are one colour (edges blended by smoothing).
constexpr int SameColourDistance = 40;
// A tile fills at least this share of its box.
constexpr double TileFill = 0.9;
// Standard pixmaps of the style are numbered from 0 to below this.
constexpr int StandardPixmapCount = 100;

QImage as_argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The accessible name wins over the object name, so a report line reads like QLabel "Logo" when
// the label has the accessible name Logo.
std::string widget_name(const QWidget& widget) {
  const QString name = widget.accessibleName().isEmpty() ? widget.objectName() : widget.accessibleName();
  return std::string(widget.metaObject()->className()) + " \"" + name.toStdString() + "\"";
}

// With an empty size the icon's first listed size is used, or 16 x 16 when it lists none. QIcon
// does not scale a pixmap up, so the image can be smaller than the size asked for.
QImage icon_image(const QIcon& icon, QSize size) {
  if (icon.isNull())
    return {};
  if (size.isEmpty())
    size = icon.availableSizes().value(0, QSize(16, 16));
  return icon.pixmap(size).toImage();
}

struct collector {
  QWidget& window;
  std::vector<ShownPicture> pictures;

  // Owners run from the widget itself outwards and stop before the window. A picture added without
  // an owner, such as a window icon or an action's icon, gets an empty list, so faulty_pictures
  // cannot leave it out by control class.
  void add(const std::string& where, const QImage& image, const QWidget* owner = nullptr, QImage should_show = {}) {
    std::vector<std::string> owners;
    for (const QWidget* widget = owner; widget && widget != &window; widget = widget->parentWidget())
      owners.emplace_back(widget->metaObject()->className());
    pictures.push_back(
        {window.windowTitle().toStdString() + " / " + where, image, std::move(owners), std::move(should_show)});
  }

  void window_icon() {
    if (window.isWindow() && !window.windowIcon().isNull())
      add("window icon", icon_image(window.windowIcon(), {32, 32}));
  }

  // A label counts as a picture control without a picture when it is visible within the window,
  // has an accessible name, and has neither text nor movie. It is added with a null image, which
  // picture_fault reports as "empty".
  void labels() {
    for (QLabel* label : window.findChildren<QLabel*>()) {
      const QPixmap pixmap = label->pixmap();
      if (!pixmap.isNull())
        add(widget_name(*label) + ": picture", pixmap.toImage(), label);
      else if (label->isVisibleTo(&window) && label->text().isEmpty() && !label->accessibleName().isEmpty() &&
               !label->movie())
        add(widget_name(*label) + ": picture", {}, label); // a picture control showing nothing
    }
  }

  // The class name is compared exactly, so a subclass of a frame button is still looked at. A
  // button without an icon adds nothing.
  void buttons() {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
      const char* type = button->metaObject()->className();
      if (button->objectName().startsWith(QLatin1String("qt_")) ||
          std::any_of(std::begin(FrameButtonClasses), std::end(FrameButtonClasses),
                      [type](const char* frame) { return std::strcmp(type, frame) == 0; }))
        continue;
      if (!button->icon().isNull())
        add(widget_name(*button) + ": icon", icon_image(button->icon(), button->iconSize()), button);
    }
  }

  void actions() {
    std::vector<QAction*> actions;
    for (QMenu* menu : window.findChildren<QMenu*>())
      if (!qobject_cast<QMdiSubWindow*>(menu->parentWidget())) // a window's system menu is the frame's
        for (QAction* action : menu->actions())
          actions.push_back(action);
    for (QToolBar* bar : window.findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        actions.push_back(action);
    // One action can sit in several menus and toolbars. Sorting by pointer puts its copies side by
    // side, which std::unique needs; it also means the order of actions in a report follows their
    // addresses, not the menus.
    std::sort(actions.begin(), actions.end());
    actions.erase(std::unique(actions.begin(), actions.end()), actions.end());
    for (QAction* action : actions)
      if (!action->icon().isNull())
        add("action \"" + action->text().toStdString() + "\": icon", icon_image(action->icon(), {16, 16}));
  }

  // Walks the model rather than the painted rows, so children of collapsed items are seen too. The
  // count is shared through the whole recursion, but the limit is tested only before a row starts:
  // a begun row finishes its columns, so the total can go a little past it. Children are sought
  // under column 0 only.
  void items_below(QAbstractItemView& view, const QModelIndex& parent, int& count) {
    QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(parent) && count < MostItemsOfAView; ++row) {
      for (int column = 0; column < model.columnCount(parent); ++column) {
        const QModelIndex index = model.index(row, column, parent);
        ++count;
        item_picture(view, index);
        if (column == 0)
          items_below(view, index, count);
      }
    }
  }

  void item_picture(const QAbstractItemView& view, const QModelIndex& index) {
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (!decoration.isValid())
      return;
    const std::string where = widget_name(view) + " / \"" + index.data().toString().toStdString() + "\": item picture";
    // A view without an icon size of its own returns an invalid size; 16 x 16 stands in for it.
    const QSize size = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
    switch (decoration.typeId()) {
    case QMetaType::QIcon:
      add(where, icon_image(decoration.value<QIcon>(), size), &view);
      selected_item_picture(view, index, where, decoration.value<QIcon>(), size);
      break;
    case QMetaType::QPixmap: add(where, decoration.value<QPixmap>().toImage(), &view); break;
    case QMetaType::QImage: add(where, decoration.value<QImage>(), &view); break;
    // A colour becomes a filled square, so an opaque one of at least 8 x 8 pixels is later judged
    // "a plain tile".
    case QMetaType::QColor: {
      QImage swatch(size, QImage::Format_ARGB32);
      swatch.fill(decoration.value<QColor>());
      add(where, swatch, &view);
      break;
    }
    default: break;
    }
  }

  // What a view draws for the item while it is selected (its icon in the selected mode, as
  // every style draws a selected item's icon), where the tree gave the item a selected picture.
  void selected_item_picture(const QAbstractItemView& view, const QModelIndex& index, const std::string& where,
                             const QIcon& icon, QSize size) {
    const QVariant selected = index.data(SelectedImageRole);
    if (selected.typeId() != QMetaType::QIcon)
      return;
    // The first image is the item's ordinary icon in selected mode, the second is the icon stored
    // under SelectedImageRole. An icon without a selected pixmap of its own gets one made by the
    // style from the normal one, and then the two differ in faulty_pictures.
    add(where + " when selected", icon.pixmap(size, QIcon::Selected).toImage(), &view,
        icon_image(selected.value<QIcon>(), size));
  }

  void item_views() {
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
      if (!view->model() || qobject_cast<QHeaderView*>(view)) // a header shows its view's model again
        continue;
      // Each view gets a fresh count, so a large view does not use up the allowance of the next
      // one.
      int count = 0;
      items_below(*view, view->rootIndex(), count);
    }
  }

  void pointers() {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, so it is added by hand. The WA_SetCursor test
    // then keeps widgets with a cursor of their own; without it a child would repeat the pointer
    // it inherits.
    widgets.push_back(&window);
    for (QWidget* widget : widgets)
      if (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::BitmapCursor)
        add(widget_name(*widget) + ": pointer", widget->cursor().pixmap().toImage(), widget);
  }
};

// Alpha is ignored and the bound is strict: channels 100 and 139 match, 100 and 140 do not.
bool same_colour(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < SameColourDistance && std::abs(qGreen(a) - qGreen(b)) < SameColourDistance &&
         std::abs(qBlue(a) - qBlue(b)) < SameColourDistance;
}

// Whether every drawn pixel of image inside box has one colour; false when none is drawn.
bool one_colour(const QImage& image, const QRect& box) {
  bool any = false;
  QRgb first = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) < DrawnAlpha)
        continue;
      // Pixels are compared with the first drawn one, not with their neighbours, so a slow
      // gradient is not one colour: greys 100, 130, 160 fail at 160, though each step is only 30.
      if (!any) {
        first = pixel;
        any = true;
      } else if (!same_colour(first, pixel)) {
        return false;
      }
    }
  return any;
}

// The box round the pixels at least as opaque as alpha and how many of them there are.
QRect drawn_box(const QImage& image, int& drawn, int alpha = DrawnAlpha) {
  // The box starts null, and uniting a null rectangle with a pixel gives that pixel. If no pixel
  // qualifies it stays null, with width and height 0.
  QRect box;
  drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) >= alpha) {
        box |= QRect(x, y, 1, 1);
        ++drawn;
      }
  return box;
}

// Only alpha 0 counts as nothing, so a very faint picture is not blank.
bool nothing_drawn(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0)
        return false;
  return true;
}

// A filled box whose inside (within its edge) is one colour, with nothing drawn round it but
// its smoothed edge: a tile with nothing on it.
bool plain_tile(const QImage& image) {
  if (image.width() < 8 || image.height() < 8)
    return false;
  int drawn = 0;
  const QRect box = drawn_box(image, drawn);
  // For a 14 x 14 box the bound is 0.9 * 196 = 176.4 pixels: rounded corners missing 4 pixels each
  // leave 180 and pass, missing 5 each leave 176 and do not.
  if (box.width() < 6 || box.height() < 6 || drawn < TileFill * box.width() * box.height())
    return false;
  int touched = 0;
  // Alpha 1 takes in any pixel that is not fully transparent. All of them must lie within one
  // pixel of the box, so a faint mark further out means the picture is more than a tile.
  if (!box.adjusted(-1, -1, 1, 1).contains(drawn_box(image, touched, 1)))
    return false;
  // The outermost ring is left out so that a border in another colour does not hide a tile. The
  // size test above leaves at least 4 x 4 pixels here.
  return one_colour(image, box.adjusted(1, 1, -1, -1));
}

// In premultiplied form fully transparent pixels are all zero, so colours hidden under alpha 0
// make no difference.
bool same_pixels(const QImage& a, const QImage& b) {
  return a.size() == b.size() &&
         a.convertToFormat(QImage::Format_ARGB32_Premultiplied) == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The artwork's numbered placeholder tiles (plain_*.svg among the built-in resources), drawn
// at size, by file.
const std::map<QString, QImage>& placeholder_tiles(QSize size) {
  static std::map<std::pair<int, int>, std::map<QString, QImage>> drawn;
  // The entry is new only on the first call for a size, and only then are the files drawn. A
  // std::map does not move its entries, so references returned earlier stay valid as sizes are
  // added.
  auto [found, added] = drawn.try_emplace({size.width(), size.height()});
  if (added) {
    QDirIterator files(QStringLiteral(":/"), {QStringLiteral("plain_*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      found->second.emplace(file, zov::draw_svg(file, size).toImage());
    }
  }
  return found->second;
}

// The style's standard icons drawn at size, by number (none for a number without an icon).
const std::map<int, QImage>& standard_icons(QSize size) {
  // Filled once per size from the style in force at that moment; a later change of style does not
  // redraw the entry.
  static std::map<std::pair<int, int>, std::map<int, QImage>> drawn;
  auto [found, added] = drawn.try_emplace({size.width(), size.height()});
  if (added)
    for (int number = 0; number < StandardPixmapCount; ++number)
      if (const QIcon icon = QApplication::style()->standardIcon(QStyle::StandardPixmap(number)); !icon.isNull())
        found->second.emplace(number, icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return found->second;
}

// The cached icons are already premultiplied, so converting the image once is enough for plain
// comparison. If several numbers share an icon, the lowest is named.
std::string standard_icon_of(const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (const auto& [number, icon] : standard_icons(image.size()))
    if (icon == pixels)
      return "the style's standard icon " + std::to_string(number);
  return {};
}

} // namespace

std::vector<ShownPicture> pictures_of(QWidget& window) {
  collector found{window, {}};
  found.window_icon();
  found.labels();
  found.buttons();
  found.actions();
  found.item_views();
  found.pointers();
  // A member is not moved out of a local by a plain return, so without std::move the whole list
  // would be copied.
  return std::move(found.pictures);
}

// The first test that matches names the fault. Null and empty images must go first, since the
// later steps read pixels and draw comparison pictures at the image's size.
std::string picture_fault(const QImage& picture) {
  if (picture.isNull() || picture.size().isEmpty())
    return "empty";
  const QImage image = as_argb(picture);
  if (nothing_drawn(image))
    return "blank";
  if (plain_tile(image))
    return "a plain tile";
  for (const auto& [file, tile] : placeholder_tiles(image.size()))
    if (same_pixels(tile, image))
      return "the numbered tile " + file.toStdString();
  return standard_icon_of(image);
}

std::string faulty_pictures(std::span<const ShownPicture> pictures, std::span<const SystemPictures> system) {
  std::string faults;
  for (const ShownPicture& picture : pictures) {
    // A picture is skipped when any class in its owner chain equals a listed owner, so naming a
    // control also covers the widgets nested in it.
    if (std::any_of(system.begin(), system.end(),
                    [&picture](const SystemPictures& control) {
                      return std::ranges::find(picture.owners, control.owner) != picture.owners.end();
                    }))
      continue;
    if (const std::string fault = picture_fault(picture.image); !fault.empty())
      faults += picture.where + ": " + fault + "\n";
    else if (!picture.should_show.isNull() && !same_pixels(picture.image, picture.should_show))
      faults += picture.where + ": not the selected picture its tree gives it\n";
  }
  return faults;
}

// The number stored in seen includes pictures skipped through system. It lets a caller tell a
// window without faults from one where no picture was found.
std::string faulty_pictures_of(QWidget& window, int* seen, std::span<const SystemPictures> system) {
  const std::vector<ShownPicture> pictures = pictures_of(window);
  if (seen)
    *seen = int(pictures.size());
  return faulty_pictures(pictures, system);
}

std::string faulty_pictures_of(std::span<const WindowOpener> openers, int* seen) {
  std::string faults;
  int all = 0;
  // The callback refers to locals of this function, so an opener must call it before open returns.
  // It may call it for several windows; faults and counts add up.
  for (const WindowOpener& opener : openers)
    opener.open([&](QWidget& window) {
      int pictures = 0;
      faults += faulty_pictures_of(window, &pictures);
      all += pictures;
    });
  if (seen)
    *seen = all;
  return faults;
}

} // namespace zov::gui::testing
