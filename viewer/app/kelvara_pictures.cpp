/*
 * Looks up pictures by command, image or pointer number and draws them from built-in SVG files.
 * Two small tables map numbers to file names; the icons go through a deferred drawing step, while
 * the pointer pictures are drawn on every call. The pointer functions share one table lookup, so
 * picture and hot spot come from the same entry.
 */
#include "viewer/app/kelvara_pictures.h"

#include "platform/gui/deferred_icon.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/svg_picture.h"
#include "viewer/core/channel_tree_model.h"
#include "viewer/core/viewer_ids.h"

#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <algorithm>
#include <iterator>

namespace viewer::pictures {
namespace {

// The file is a bare name: the folder is added at the lookup, the resource prefix and the
// extension in artwork().
struct tool_picture {
  unsigned id;
  const char* file;
};

// Searched from the front by command id; a command missing here gets a null icon.
const tool_picture tool_pictures[] = {
    {ids::CmdOpen, "open"},         {ids::CmdSnapshot, "snapshot"},     {ids::CmdMaxWidth, "max_width"},
    {ids::CmdData, "data"},         {ids::CmdTimestamps, "timestamps"}, {ids::CmdDigital, "digital"},
    {ids::CmdPoints, "points"},     {ids::CmdGrid, "grid"},             {ids::CmdValuesBar, "values_bar"},
    {ids::CmdUnzoom, "unzoom"},     {ids::CmdToolBarSpare, "spare"},    {ids::CmdZoomBack, "zoom_back"},
    {ids::CmdCursors, "cursors"},   {ids::CmdZoom, "zoom_cursors"},     {ids::CmdPrint, "print"},
    {ids::CmdAbout, "about"}};

// The hot spot is in pixels of the 32 by 32 picture, counted from its top left corner, and has to
// be changed along with pointer_size.
struct pointer_file {
  int number;
  const char* file;
  QPoint hot_spot;
};

const pointer_file pointer_files[] = {
    {PointerArrow, "arrow", {2, 1}},          {PointerDropAllowed, "drop_allowed", {2, 1}},
    {PointerRefused, "drop_refused", {16, 16}}, {PointerCursorLine, "cursor_line", {16, 16}},
    {PointerJoinGroup, "join_group", {2, 1}},  {PointerNewRow, "new_row", {2, 1}},
    {PointerZoom, "zoom", {2, 1}},            {PointerPan, "pan", {16, 16}}};

constexpr QSize pointer_size{32, 32};
constexpr QSize image_size{16, 16};

QString artwork(const QString& file) { return QStringLiteral(":/kelvara_artwork/") + file + QStringLiteral(".svg"); }

// Drawn the first time a bar, menu or list shows it.
QIcon drawn_icon(const QString& file, QSize size) {
  const QString path = artwork(file);
  // The drawing runs after this function has returned, so the closure holds its own copies of path
  // and size.
  return zov::gui::deferred_icon([path, size] { return QIcon(zov::draw_svg(path, size)); }, size);
}

// The result points into the static table, so it stays valid; null means an unknown number, which
// each caller has to handle.
const pointer_file* pointer_of(int number) {
  const auto* found = std::find_if(std::begin(pointer_files), std::end(pointer_files),
                                   [number](const pointer_file& entry) { return entry.number == number; });
  return found == std::end(pointer_files) ? nullptr : found;
}

} // namespace

QIcon window_icon() {
  return zov::gui::built_in_raw_icon(QStringLiteral(":/kelvara_drawn/kelvara_icon_%1.argb"), {16, 32, 64, 128});
}

QIcon tool_icon(unsigned id) {
  const auto* found = std::find_if(std::begin(tool_pictures), std::end(tool_pictures),
                                   [id](const tool_picture& entry) { return entry.id == id; });
  if (found == std::end(tool_pictures))
    return {};
  return drawn_icon(QStringLiteral("tools/") + QLatin1String(found->file), QSize(tool_width, tool_height));
}

// Only four images have cases of their own; any other number, the analog image's included, ends in
// the default.
QIcon tree_image(int image) {
  switch (image) {
  case ImageFolder: return drawn_icon(QStringLiteral("tree/folder"), image_size);
  case ImageFolderOpen: return drawn_icon(QStringLiteral("tree/folder_open"), image_size);
  case ImageDigital: return drawn_icon(QStringLiteral("tree/digital"), image_size);
  case ImageLogical: return drawn_icon(QStringLiteral("tree/logical"), image_size);
  default: return drawn_icon(QStringLiteral("tree/analog"), image_size);
  }
}

QIcon print_pages_image(page_row row) {
  switch (row) {
  case page_row::automatic_break: return drawn_icon(QStringLiteral("print_pages/break_automatic"), image_size);
  case page_row::manual_break: return drawn_icon(QStringLiteral("print_pages/break_manual"), image_size);
  // Leaves the switch for the plain row picture below, which a value outside the enumeration would
  // get too.
  case page_row::chart_row: break;
  }
  return drawn_icon(QStringLiteral("print_pages/row"), image_size);
}

QPixmap pointer_picture(int number) {
  const pointer_file* file = pointer_of(number);
  return file ? zov::draw_svg(artwork(QStringLiteral("pointers/") + QLatin1String(file->file)), pointer_size) : QPixmap();
}

// An unknown number gives (0, 0).
QPoint pointer_hot_spot(int number) {
  const pointer_file* file = pointer_of(number);
  return file ? file->hot_spot : QPoint();
}

QCursor pointer(int number) {
  const pointer_file* file = pointer_of(number);
  if (!file)
    return QCursor(Qt::ArrowCursor);
  // The number is known to be in the table here, so the second lookup inside pointer_picture finds
  // the same entry.
  return QCursor(pointer_picture(number), file->hot_spot.x(), file->hot_spot.y());
}

QPixmap drag_pointer_picture(int number) {
  const pointer_file* file = pointer_of(number);
  if (!file)
    return {};
  const QPixmap picture = pointer_picture(number);
  const QPoint hot = file->hot_spot;
  // Half the new width is the longer of the distances from the hot spot to the left and right
  // edges, so the picture fits on both sides. The arrow, 32 by 32 with its hot spot at (2, 1),
  // gets halves of 30 and 31, hence a ground of 60 by 62.
  const int half_width = std::max(hot.x(), picture.width() - hot.x());
  const int half_height = std::max(hot.y(), picture.height() - hot.y());
  QPixmap centred(2 * half_width, 2 * half_height);
  centred.fill(Qt::transparent);
  QPainter painter(&centred);
  // Shifts the picture so that its hot spot falls on the centre: the arrow is drawn at (28, 30),
  // which puts (2, 1) at (30, 31). A pointer with its hot spot at (16, 16) keeps its size and is
  // drawn at (0, 0).
  painter.drawPixmap(half_width - hot.x(), half_height - hot.y(), picture);
  return centred;
}

} // namespace viewer::pictures
