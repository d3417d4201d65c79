/*
 * Shows a drawing in a scrolling Qt view and hands mouse, key, clipboard and drop input to
 * m_interaction, which calls back for the pointer, the text editor, dialogs and repainting.
 * Positions come in through page_point as whole page units; page rectangles go out through
 * pixels_of as window pixels. Painting has two layers: drawBackground keeps the page and shapes in
 * a picture, and drawForeground draws frames, handles and the drag outline over it. The flags
 * m_drawing_changed and m_shapes_added carry a change to the next painting, which then remakes the
 * picture, extends it or uses it as it is. Copied shapes travel as bytes under one MIME type, by
 * clipboard and by drag alike.
 */
#include "editor/view/c_zov_plonder_view.h"

#include "common/controls/eight_bit_field.h"
#include "editor/draw/outline.h"
#include "editor/draw/shapes.h"
#include "editor/view/pentrix_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <span>
#include <utility>

namespace pentrix {
namespace {

constexpr int scene_border = 20; // page units of grey around the page
constexpr int cursor_hot_spot = 10; // the centre of the pointers' cross
const QColor selection_green(0x00, 0xFF, 0x00);
// The marks of switchgears selected from the device library (0xD39F76 as 0x00BBGGRR).
const QColor switchgear_marks_colour(0x76, 0x9F, 0xD3);

// Pairs a tool with its menu command; tool_of and CZOV_PlonderView::tool read the same table in
// opposite directions. Tool::select has no row: it stands for command 0.
struct ToolCommand {
  Tool tool;
  unsigned command;
};
constexpr ToolCommand tool_commands[] = {{Tool::line, cmd::tool_line},
                                         {Tool::circle, cmd::tool_circle},
                                         {Tool::semicircle, cmd::tool_semicircle},
                                         {Tool::rectangle, cmd::tool_rectangle},
                                         {Tool::text, cmd::tool_text},
                                         {Tool::zoom, cmd::zoom_rect},
                                         {Tool::dimension, cmd::dimension_line}};

// A command without a row, 0 included, gives the select tool, so choosing no drawing tool needs no
// case of its own.
Tool tool_of(unsigned command) {
  for (const ToolCommand& t : tool_commands)
    if (t.command == command)
      return t.tool;
  return Tool::select;
}

// The span only points into contents, so the byte array must outlive it and stay unchanged while
// it is used.
std::span<const std::uint8_t> bytes_of(const QByteArray& contents) {
  return {reinterpret_cast<const std::uint8_t*>(contents.constData()), static_cast<std::size_t>(contents.size())};
}

QRectF rect_of(const draw::Rect& r) { return QRectF(r.left, r.top, r.width(), r.height()); }

// The pixels a page rectangle covers, its corners rounded as the view rounds a mapped point.
QRect pixels_of(const draw::Rect& r, const QTransform& to_pixels) {
  // QRect built from two points includes both corners, so the result is one pixel wider and higher
  // than the difference. At scale 2 without scrolling, a rectangle from 10 to 30 runs from pixel
  // 20 to pixel 60 and is 41 wide.
  const QRectF mapped = to_pixels.mapRect(rect_of(r));
  return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())), QPoint(qRound(mapped.right()), qRound(mapped.bottom())));
}

} // namespace

CZOV_PlonderView::CZOV_PlonderView(CExtDataModel& model, QWidget* parent)
    : QGraphicsView(parent), zov::gui::AccessibleParts(QAccessible::Canvas), m_interaction(model, *this),
      library(m_interaction.library) {
  setObjectName(QStringLiteral("drawing_view"));
  setAccessibleName(zov::gui::text(text::drawing_name));
  setScene(new QGraphicsScene(this));
  // Both painting methods ignore the exposed rectangle and draw for the whole window, so each
  // update covers all of it.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setBackgroundBrush(QColor(0x80, 0x80, 0x80));
  // The page from the window's top left, as a scrolled drawing stands: the room at the right
  // stays free for the windows beside it (the status view opens there).
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Without tracking, Qt sends move events only while a button is down, and m_interaction.move
  // would hear nothing of a pointer that merely passes over the drawing.
  setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  page_changed();
  set_zoom(view_rules::initial_zoom);
}

CZOV_PlonderView::~CZOV_PlonderView() = default;

// Brings the view back to its starting state for the model's present content: the interaction
// first, then the scene's extent from the page settings, then the initial zoom.
void CZOV_PlonderView::OnInitialUpdate() {
  m_interaction.initial_update();
  page_changed();
  set_zoom(view_rules::initial_zoom);
}

// Takes a position in viewport pixels, undoes scrolling and zoom and rounds to whole page units,
// so several neighbouring pixels give the same point: at 400 %, four pixels share one unit.
draw::Point CZOV_PlonderView::page_point(const QPoint& pos) const {
  const QPointF p = mapToScene(pos);
  return {draw::round_to_int(p.x()), draw::round_to_int(p.y())};
}

// Tools.

void CZOV_PlonderView::set_tool(unsigned command) { m_interaction.set_tool(tool_of(command)); }

// Returns 0 while the select tool is active, the value set_tool takes to choose it again.
unsigned CZOV_PlonderView::tool() const {
  for (const ToolCommand& t : tool_commands)
    if (t.tool == m_interaction.tool())
      return t.command;
  return 0;
}

// Command 0 is allowed without asking the interaction, so the user can get back to selecting
// whatever the drawing's state.
bool CZOV_PlonderView::can_use_tool(unsigned command) const {
  return command == 0 || m_interaction.can_use_tool(tool_of(command));
}

// Zoom.

void CZOV_PlonderView::set_zoom(int percent) {
  // The transform is replaced rather than multiplied, so percent is absolute: 250 gives scale 2.5
  // whatever the zoom was. Callers may pass a figure outside the bounds, as the fitting methods
  // do, since the scale is clamped here.
  const double scale = view_rules::clamp_zoom(percent) / 100.0;
  setTransform(QTransform::fromScale(scale, scale));
  m_interaction.set_zoom(percent);
}

void CZOV_PlonderView::zoom_in() {
  if (view_rules::can_zoom_in(zoom()))
    set_zoom(zoom() + view_rules::zoom_step);
}

void CZOV_PlonderView::zoom_out() {
  if (view_rules::can_zoom_out(zoom()))
    set_zoom(zoom() - view_rules::zoom_step);
}

void CZOV_PlonderView::zoom_to_fit_page() {
  const draw::Rect& page = model().settings().page;
  const QSize room = viewport()->size();
  if (page.is_empty() || room.isEmpty())
    return;
  // The tighter direction decides, with the grey border counted on both sides. A page of 200 x 290
  // units in a window of 600 x 700 pixels gives 600 / 240 = 2.5 and 700 / 330 = 2.12, so 212 %.
  // Truncating keeps rounding from making the page larger than the window; a fit below 100 % is
  // raised to 100 % by set_zoom.
  const double fit = std::min(room.width() / double(page.width() + 2 * scene_border),
                              room.height() / double(page.height() + 2 * scene_border));
  set_zoom(static_cast<int>(fit * 100));
}

void CZOV_PlonderView::zoom_to_fit_width() {
  const draw::Rect& page = model().settings().page;
  if (!page.is_empty())
    set_zoom(static_cast<int>(viewport()->width() * 100.0 / (page.width() + 2 * scene_border)));
}

void CZOV_PlonderView::zoom_to_fit_selection() {
  if (selection().empty())
    return;
  // The union starts from the first selected shape, not from an empty rectangle, which would pull
  // the page origin into the bounds.
  draw::Rect bounds = draw::shown_bounds(*model().find(selection().front()));
  for (draw::ShapeId id : selection())
    bounds = bounds.united(draw::shown_bounds(*model().find(id)));
  const QSize room = viewport()->size();
  // One scene_border is added per direction, about half of it on either side. It also keeps the
  // divisor above zero for a flat shape such as a horizontal line. Bounds of 80 x 30 in a window
  // of 600 x 700 give 600 % and 1400 %; the smaller is taken and clamped to 400 %.
  set_zoom(static_cast<int>(std::min(room.width() * 100.0 / (bounds.width() + scene_border),
                                     room.height() * 100.0 / (bounds.height() + scene_border))));
  // Centring comes after the zoom because the scroll position depends on the scale.
  centerOn(bounds.left + bounds.width() / 2.0, bounds.top + bounds.height() / 2.0);
}

// The clipboard and insertions.

bool CZOV_PlonderView::copy() {
  const std::vector<std::uint8_t> bytes = m_interaction.copied();
  // With nothing to copy the clipboard keeps what it held.
  if (bytes.empty())
    return false;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(shapes_mime_type),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  // The clipboard takes ownership of data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
  return true;
}

bool CZOV_PlonderView::cut() {
  // Asked before anything is done, so a refused cut leaves both the clipboard and the drawing as
  // they were.
  if (!can_cut())
    return false;
  copy();
  return delete_selection();
}

bool CZOV_PlonderView::can_paste() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // The clipboard may have no data at all, hence the null test before the format is asked.
  return model().design_mode() && data && data->hasFormat(QString::fromLatin1(shapes_mime_type));
}

bool CZOV_PlonderView::paste() {
  if (!can_paste())
    return false;
  return insert_copied(QApplication::clipboard()->mimeData()->data(QString::fromLatin1(shapes_mime_type)), {}, false);
}

bool CZOV_PlonderView::insert_copied(const QByteArray& contents, draw::Point target, bool at_target) {
  return m_interaction.insert_copied(bytes_of(contents), target, at_target);
}

bool CZOV_PlonderView::insert_next(const QByteArray& contents) { return m_interaction.insert_next(bytes_of(contents)); }

QCursor tool_cursor(Pointer pointer) {
  const char* name = "drawing";
  switch (pointer) {
  case Pointer::text: name = "text"; break;
  case Pointer::semicircle: name = "semicircle"; break;
  case Pointer::port: name = "port"; break;
  // The arrow has no picture here and would get the drawing pointer; show_pointer sets Qt's own
  // arrow before it comes to this function.
  case Pointer::arrow:
  case Pointer::drawing: break;
  }
  const QImage image =
      zov::gui::built_in_raw_image(QStringLiteral(":/pentrix_cursors/") + QLatin1String(name) + QStringLiteral(".argb"));
  return QCursor(QPixmap::fromImage(image), cursor_hot_spot, cursor_hot_spot);
}

void CZOV_PlonderView::set_look(const PageLook& look) {
  m_look = look;
  // The look is painted into the picture, so an update alone would show the old picture again; the
  // flag makes the next drawBackground remake it.
  m_drawing_changed = true;
  viewport()->update();
}

// What the interaction asks of the view.

void CZOV_PlonderView::show_changes() { viewport()->update(); }

void CZOV_PlonderView::state_changed() {
  if (on_state_changed)
    on_state_changed();
}

// The scene's rectangle bounds the scrolling, so it has to follow the page settings. A page of 200
// x 290 units at the origin gives a scene from -20, -20 that is 240 x 330 large.
void CZOV_PlonderView::page_changed() {
  m_drawing_changed = true;
  const draw::Rect& page = model().settings().page;
  scene()->setSceneRect(QRectF(page.left - scene_border, page.top - scene_border, page.width() + 2 * scene_border,
                               page.height() + 2 * scene_border));
}

void CZOV_PlonderView::show_pointer(Pointer pointer) {
  if (pointer == Pointer::arrow) {
    viewport()->setCursor(Qt::ArrowCursor);
    return;
  }
  viewport()->setCursor(tool_cursor(pointer));
}

void CZOV_PlonderView::set_port_snapping(bool on) {
  m_look.ports = on;
  // Ports are drawn into the picture according to the look, so passing the look through set_look
  // gets them shown or hidden at once, together with the snapping.
  set_look(m_look);
  m_interaction.set_port_snapping(on);
}

void CZOV_PlonderView::show_label(const std::optional<std::string>& label) {
  // Without a label the pane gets a general text, so the name of a shape the pointer has left does
  // not stay there.
  if (on_status)
    on_status(LabelPane, label ? zov::gui::from_cp1252(*label) : zov::gui::text(text::swg_info));
}

void CZOV_PlonderView::show_caption(const std::string& excerpt) {
  if (on_status)
    on_status(CaptionPane, zov::gui::from_cp1252(excerpt));
}

// Lays a line edit over the text's place on the page. It is a child of the viewport, so its
// geometry is in viewport pixels, and its font is scaled by the zoom to match the drawn text. It
// stays in m_editor until close_text_editor takes it out.
void CZOV_PlonderView::open_text_editor(const draw::Rect& area, const std::string& text, const draw::Font& font) {
  m_editor = new QLineEdit(viewport());
  m_editor->setFont(text_font(font, zoom() / 100.0));
  m_editor->setObjectName(QStringLiteral("text_editor"));
  m_editor->setAccessibleName(zov::gui::text(text::text_editor));
  m_editor->setText(zov::gui::from_cp1252(text));
  zov::controls::keep_8bit(*m_editor);
  // Two pixels are added on each side of the mapped area.
  m_editor->setGeometry(mapFromScene(rect_of(area)).boundingRect().adjusted(-2, -2, 2, 2));
  m_editor->selectAll();
  m_editor->show();
  m_editor->setFocus();
  connect(m_editor, &QLineEdit::returnPressed, this, [this] { end_text_editing(); });
}

std::string CZOV_PlonderView::close_text_editor() {
  // m_editor is cleared before the editor is touched: hiding it moves the focus, and a second call
  // arising from that finds no editor and returns an empty string.
  QLineEdit* editor = std::exchange(m_editor, nullptr);
  if (!editor)
    return {};
  const std::string text = zov::gui::to_cp1252(editor->text());
  editor->hide();
  // Deletion waits for the event loop, so a signal of the editor still being delivered, such as
  // returnPressed, does not return into a deleted object.
  editor->deleteLater();
  setFocus();
  return text;
}

void CZOV_PlonderView::keep_in_sight(draw::Point p) { ensureVisible(QRectF(p.x, p.y, 1, 1), 10, 10); }

void CZOV_PlonderView::open_line_width_dialog(draw::ShapeId line) {
  if (edit_line_width)
    edit_line_width(line);
}

void CZOV_PlonderView::open_fill_dialog(const view_rules::Selection& shapes) {
  if (edit_fill)
    edit_fill(shapes);
}

void CZOV_PlonderView::zoom_to(const draw::Rect& area) {
  const QSize room = viewport()->size();
  set_zoom(view_rules::zoom_to_show(area, room.width(), room.height()));
  centerOn(area.left + area.width() / 2.0, area.top + area.height() / 2.0);
}

// Painting.

// The page and its shapes are painted into a picture of the window, which is painted again
// only when the drawing, its look, the zoom, the scrolling or the window's size changed, and
// extended by the new shapes when shapes were only added after those it holds: a change of the
// selection paints the picture and the marks over it.
void CZOV_PlonderView::drawing_changed(int notice) {
  // Only sets flags; the picture is brought up to date at the next painting, so many notices in a
  // row cost one repaint. An added shape gets the lighter flag because it can often be painted
  // over the picture; any other notice has the picture remade.
  if (notice == draw::notice::shape_added)
    m_shapes_added = true;
  else
    m_drawing_changed = true;
}

// Chooses the cheapest way to a correct picture. A new size, zoom or scroll position shows as a
// difference in size or transform and needs a full repaint, as does an added shape that does not
// stand after the painted ones. If the picture holds 1,000 shapes and ten more follow them, only
// those ten are painted. The picture is sized in device pixels, so it stays sharp on a scaled
// display.
void CZOV_PlonderView::drawBackground(QPainter* painter, const QRectF&) {
  const qreal ratio = viewport()->devicePixelRatioF();
  const QSize pixels = viewport()->size() * ratio;
  const bool same_frame = m_drawing_picture.size() == pixels && m_picture_transform == viewportTransform();
  if (m_drawing_changed || !same_frame || (m_shapes_added && !only_added_since_painted()))
    paint_picture(pixels, ratio);
  else if (m_shapes_added)
    paint_into_picture(m_shapes_painted.size());
  m_shapes_added = false;
  painter->save();
  // The picture already contains zoom and scrolling; drawing it under the scene's transform would
  // apply them twice.
  painter->resetTransform();
  painter->drawPixmap(0, 0, m_drawing_picture);
  painter->restore();
}

// The shapes the picture holds are the first of the drawing still, in their order.
bool CZOV_PlonderView::only_added_since_painted() const {
  // A shape can also be put in below others, and painting it last would show it on top, so the
  // order is checked and not just the count. The stored pointers are compared and not followed, as
  // their shapes may be gone.
  const auto& shapes = model().shapes();
  if (shapes.size() < m_shapes_painted.size())
    return false;
  for (std::size_t i = 0; i < m_shapes_painted.size(); ++i)
    if (shapes[i].get() != m_shapes_painted[i])
      return false;
  return true;
}

void CZOV_PlonderView::paint_picture(QSize pixels, qreal ratio) {
  m_drawing_picture = QPixmap(pixels);
  m_drawing_picture.setDevicePixelRatio(ratio);
  m_drawing_picture.fill(backgroundBrush().color());
  {
    // This painter must end before paint_into_picture opens its own: Qt allows one active painter
    // at a time on a pixmap. The block ends it.
    QPainter picture(&m_drawing_picture);
    picture.setRenderHints(renderHints());
    picture.setRenderHint(QPainter::Antialiasing, false);
    picture.setTransform(viewportTransform());
    paint_page(picture, model(), m_look);
  }
  // Set before the shapes are painted, because paint_into_picture hands this transform to the
  // sprites, and drawBackground later compares it with the view's.
  m_picture_transform = viewportTransform();
  m_drawing_changed = false;
  // The picture holds the bare page now; the list is emptied so that painting from 0 fills it
  // anew, matching picture and list.
  m_shapes_painted.clear();
  paint_into_picture(0);
}

// Paints the shapes from first on over the picture.
void CZOV_PlonderView::paint_into_picture(std::size_t first) {
  // first must not exceed the number of shapes. It is 0 for a fresh picture, or the number already
  // painted, which only_added_since_painted has found to be within the drawing. The painted shapes
  // are then appended to m_shapes_painted, which keeps the next extension starting at the right
  // place.
  const auto& shapes = model().shapes();
  QPainter picture(&m_drawing_picture);
  picture.setRenderHints(renderHints());
  picture.setRenderHint(QPainter::Antialiasing, false);
  m_shape_sprites.paint_shapes(picture, std::span(shapes).subspan(first), m_look.ports, m_picture_transform);
  m_shapes_painted.reserve(shapes.size());
  for (std::size_t i = first; i < shapes.size(); ++i)
    m_shapes_painted.push_back(shapes[i].get());
}

// Runs after drawBackground in the same painting. What is drawn here never enters the picture, so
// a changed selection or a moving drag leaves the picture valid.
void CZOV_PlonderView::drawForeground(QPainter* painter, const QRectF&) {
  add_frames();
  m_frames.paint(*painter);
  paint_handles(*painter);
  paint_outline(*painter);
}

// Collects the frames in device pixels, hence the display's ratio on top of the view's transform.
// During a move each selected shape gets a second, black frame at the offset reached so far, while
// the picture goes on showing the shapes where they were.
void CZOV_PlonderView::add_frames() {
  const qreal ratio = viewport()->devicePixelRatioF();
  m_frames.begin(viewport()->size() * ratio, ratio);
  const QTransform to_pixels = viewportTransform() * QTransform::fromScale(ratio, ratio);
  const bool switchgears = m_interaction.switchgear_marks();
  // Switchgear marks are two page units wide.
  const int thickness = switchgears ? std::max(1, qRound(2 * to_pixels.m11())) : 1;
  const QRgb colour = (switchgears ? switchgear_marks_colour : selection_green).rgb();
  for (draw::ShapeId id : selection())
    if (const draw::Shape* shape = model().find(id))
      m_frames.add(pixels_of(draw::shown_bounds(*shape), to_pixels), colour, thickness, {thickness, 2 * thickness});
  if (m_interaction.drag() != DrawingInteraction::Drag::move)
    return;
  const draw::Point offset = m_interaction.move_offset();
  for (draw::ShapeId id : selection())
    if (const draw::Shape* shape = model().find(id))
      m_frames.add(pixels_of(draw::shown_bounds(*shape).moved(offset.x, offset.y), to_pixels), qRgb(0, 0, 0), 1, {4, 2});
}

void CZOV_PlonderView::paint_handles(QPainter& painter) const {
  const std::vector<draw::Point> handles = m_interaction.handles();
  if (handles.empty())
    return;
  // The handles are squares in page units centred on their points. The pen of width 0 is cosmetic
  // in Qt: one pixel wide at any zoom.
  const double h = m_interaction.handle_reach();
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(m_interaction.switchgear_marks() ? switchgear_marks_colour : selection_green);
  for (const draw::Point& p : handles)
    painter.drawRect(QRectF(p.x - h / 2, p.y - h / 2, h, h));
}

void CZOV_PlonderView::paint_outline(QPainter& painter) const {
  painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  const DrawingInteraction::Outline outline = m_interaction.outline();
  switch (outline.kind) {
  case DrawingInteraction::Outline::Kind::line:
    painter.drawLine(QPointF(outline.from.x, outline.from.y), QPointF(outline.to.x, outline.to.y));
    break;
  case DrawingInteraction::Outline::Kind::rectangle: painter.drawRect(rect_of(outline.rect)); break;
  case DrawingInteraction::Outline::Kind::ellipse: painter.drawEllipse(rect_of(outline.rect)); break;
  case DrawingInteraction::Outline::Kind::none: break;
  }
}

// The mouse.

void CZOV_PlonderView::mousePressEvent(QMouseEvent* event) {
  // Comes first, and for any button, so the text being typed is finished before the press can
  // change the selection or start a drag.
  end_text_editing();
  if (event->button() != Qt::LeftButton)
    return QGraphicsView::mousePressEvent(event);
  m_interaction.press(page_point(event->pos()), event->modifiers() & Qt::ShiftModifier);
}

// A right click selects what it hits (keeping a selection it falls into); the menu key keeps
// the selection as it is.
void CZOV_PlonderView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse)
    m_interaction.select_for_menu(page_point(event->pos()));
  if (on_context_menu)
    on_context_menu(event->globalPos());
  event->accept();
}

void CZOV_PlonderView::mouseMoveEvent(QMouseEvent* event) {
  // Once the pointer leaves the window during a move, the move turns into a drag to other windows,
  // provided dragging out is switched on.
  if (m_drags_out && m_interaction.drag() == DrawingInteraction::Drag::move &&
      !viewport()->rect().contains(event->pos()))
    return drag_selection_out();
  if (!m_interaction.move(page_point(event->pos())))
    QGraphicsView::mouseMoveEvent(event);
}

// The move ends where it was; the selection goes on as a copy in Qt's drag (its own loop).
void CZOV_PlonderView::drag_selection_out() {
  m_interaction.cancel_drag();
  const std::vector<std::uint8_t> contents = m_interaction.selected_contents();
  if (contents.empty())
    return;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(shapes_mime_type),
                QByteArray(reinterpret_cast<const char*>(contents.data()), static_cast<qsizetype>(contents.size())));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // exec returns only when the drag has ended. Offering the copy action alone means a target
  // cannot ask for the shapes to be removed here.
  drag->exec(Qt::CopyAction);
}

void CZOV_PlonderView::mouseReleaseEvent(QMouseEvent* event) {
  // Other buttons, and releases the interaction has no use for, go on to Qt's own handling.
  if (event->button() != Qt::LeftButton || !m_interaction.release(page_point(event->pos())))
    QGraphicsView::mouseReleaseEvent(event);
}

void CZOV_PlonderView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_interaction.double_click())
    QGraphicsView::mouseDoubleClickEvent(event);
}

// Keys.

void CZOV_PlonderView::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
  struct Arrow {
    int key;
    std::int32_t dx, dy;
    view_rules::Side side;
  };
  static constexpr Arrow arrows[] = {{Qt::Key_Left, -1, 0, view_rules::Side::left},
                                     {Qt::Key_Right, 1, 0, view_rules::Side::right},
                                     {Qt::Key_Up, 0, -1, view_rules::Side::top},
                                     {Qt::Key_Down, 0, 1, view_rules::Side::bottom}};
  // Ctrl goes before Shift, so Ctrl+Shift+Left aligns to the left. An arrow key ends here even
  // when nothing could be moved, or Qt would scroll the view by it.
  for (const Arrow& arrow : arrows)
    if (event->key() == arrow.key) {
      if (ctrl)
        align(arrow.side);
      else if (shift)
        resize_by(arrow.dx, arrow.dy);
      else
        nudge(arrow.dx, arrow.dy);
      return;
    }
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter: end_text_editing(); return;
  case Qt::Key_Delete:
    // With Shift the key is taken but deletes nothing.
    if (!shift)
      delete_selection();
    return;
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: {
    // Moves by one window's width or height; the scroll bar itself keeps the value within its
    // range.
    QScrollBar* bar = ctrl ? horizontalScrollBar() : verticalScrollBar();
    const int step = ctrl ? viewport()->width() : viewport()->height();
    bar->setValue(bar->value() + (event->key() == Qt::Key_PageUp ? -step : step));
    return;
  }
  // Pressing Ctrl sends no mouse event, so the hover is worked out anew for where the pointer
  // rests.
  case Qt::Key_Control: m_interaction.hover(page_point(mapFromGlobal(QCursor::pos()))); return;
  default: QGraphicsView::keyPressEvent(event);
  }
}

// Drag and drop of copied shapes (from the toolbox or another drawing).

// A drop copies: the shapes stay where they came from (a toolbox page keeps its symbol).
bool CZOV_PlonderView::accept_copy(QDropEvent* event) const {
  // A drag from this view is turned down, so shapes dragged out and brought back are not doubled.
  // Entering, moving and dropping all ask here; an event that fails a test is left unaccepted.
  if (!model().design_mode() || event->source() == this || !event->mimeData()->hasFormat(QString::fromLatin1(shapes_mime_type)) ||
      !(event->possibleActions() & Qt::CopyAction))
    return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

void CZOV_PlonderView::dragEnterEvent(QDragEnterEvent* event) { accept_copy(event); }

void CZOV_PlonderView::dragMoveEvent(QDragMoveEvent* event) { accept_copy(event); }

void CZOV_PlonderView::dropEvent(QDropEvent* event) {
  const QByteArray contents = event->mimeData()->data(QString::fromLatin1(shapes_mime_type));
  // The drop point is snapped by the model before the shapes are placed at it.
  const draw::Point at = model().snap(page_point(event->position().toPoint()));
  // The drop is accepted only after the shapes went in, so the source is not told of a copy that
  // did not happen.
  if (insert_copied(contents, at, true))
    accept_copy(event);
  setFocus();
}

// The shapes as accessible parts.

zov::gui::AccessiblePart CZOV_PlonderView::accessible_part_of_shape(const draw::Shape& shape) const {
  zov::gui::AccessiblePart part;
  // Uses the viewport's logical pixels without the display's ratio, unlike the frames in
  // add_frames.
  part.rect = pixels_of(draw::shown_bounds(shape), viewportTransform());
  part.role = QAccessible::Graphic;
  part.name = zov::gui::from_cp1252(shape.props().name);
  part.value = zov::gui::from_cp1252(shape.props().caption);
  return part;
}

// Parts stand in the order of the model's shapes, so a position here is the index accessible_part
// takes.
std::vector<zov::gui::AccessiblePart> CZOV_PlonderView::accessible_parts() const {
  std::vector<zov::gui::AccessiblePart> parts;
  parts.reserve(model().shapes().size());
  for (const auto& shape : model().shapes())
    parts.push_back(accessible_part_of_shape(*shape));
  return parts;
}

int CZOV_PlonderView::accessible_part_count() const { return static_cast<int>(model().shapes().size()); }

// Builds the one part asked for, which spares a reader going through a large drawing the whole
// list each time. An index outside the drawing gives nothing.
std::optional<zov::gui::AccessiblePart> CZOV_PlonderView::accessible_part(int index) const {
  if (index < 0 || index >= accessible_part_count())
    return std::nullopt;
  return accessible_part_of_shape(*model().shapes()[static_cast<std::size_t>(index)]);
}

int CZOV_PlonderView::accessible_part_of(const QWidget*) const { return -1; } // no part is a widget

} // namespace pentrix
