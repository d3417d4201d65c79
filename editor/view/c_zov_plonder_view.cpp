#include "editor/view/c_zov_plonder_view.h"

#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/view/pentrix_ids.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

namespace pentrix {
namespace {

// The object name of the top-level composite that holds the shape id (empty when none does).
std::string composite_name_of(const CExtDataModel& model, draw::ShapeId id) {
  for (const auto& shape : model.shapes())
    for (const draw::Shape* child : shape->children())
      if (child->id() == id)
        return shape->props().name;
  return {};
}

using view_rules::Handle;
using view_rules::Selection;

constexpr Handle all_handles[] = {Handle::top_left, Handle::top,         Handle::top_right, Handle::right,
                                  Handle::bottom_right, Handle::bottom, Handle::bottom_left, Handle::left};
constexpr int scene_border = 20; // page units of grey around the page
constexpr std::int32_t insert_gap = 5; // between symbols inserted one after another
const QColor selection_green(0x00, 0xFF, 0x00);
// The marks of switchgears selected from the device library (0xD39F76 as 0x00BBGGRR).
const QColor switchgear_marks_colour(0x76, 0x9F, 0xD3);

QByteArray shapes_bytes(const draw::DrawModel& model, const Selection& ids) {
  std::vector<const draw::Shape*> shapes;
  for (draw::ShapeId id : ids)
    if (const draw::Shape* shape = model.find(id))
      shapes.push_back(shape);
  std::vector<std::uint8_t> out;
  draw::StreamWriter writer(out);
  draw::write_shapes(shapes, writer);
  return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

draw::Rect union_of(const std::vector<std::unique_ptr<draw::Shape>>& shapes) {
  draw::Rect r = shapes.front()->rect();
  for (const auto& shape : shapes)
    r = r.united(shape->rect());
  return r;
}

} // namespace

CZOV_PlonderView::CZOV_PlonderView(CExtDataModel& model, QWidget* parent)
    : QGraphicsView(parent), zov::gui::AccessibleParts(QAccessible::Canvas), m_model(model) {
  setObjectName(QStringLiteral("drawing_view"));
  setAccessibleName(zov::gui::text(text::drawing_name));
  setScene(new QGraphicsScene(this));
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setBackgroundBrush(QColor(0x80, 0x80, 0x80));
  setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  m_model.add_observer(this);
  m_model.set_host(this);
  update_scene_rect();
  set_zoom(view_rules::initial_zoom);
}

CZOV_PlonderView::~CZOV_PlonderView() {
  m_model.remove_observer(this);
  m_model.set_host(nullptr);
}

void CZOV_PlonderView::OnInitialUpdate() {
  m_selection.clear();
  m_model.InitPage();
  m_model.set_page({0, 0, CExtDataModel::page_width, CExtDataModel::page_height});
  m_model.set_snap_to_grid(true);
  m_model.set_margins({0, CExtDataModel::usable_top, 0, CExtDataModel::bottom_reserve});
  m_model.set_grid(5, 5);
  update_scene_rect();
  set_zoom(view_rules::initial_zoom);
}

void CZOV_PlonderView::update_scene_rect() {
  const draw::Rect& page = m_model.settings().page;
  scene()->setSceneRect(QRectF(page.left - scene_border, page.top - scene_border, page.width() + 2 * scene_border,
                               page.height() + 2 * scene_border));
}

draw::Point CZOV_PlonderView::page_point(const QPoint& pos) const {
  const QPointF p = mapToScene(pos);
  return {draw::round_to_int(p.x()), draw::round_to_int(p.y())};
}

// Tools.

std::int32_t CZOV_PlonderView::type_of_tool() const {
  switch (m_tool) {
  case cmd::tool_line: return tool_type::line;
  case cmd::tool_circle: return tool_type::circle;
  case cmd::tool_semicircle: return tool_type::semicircle;
  case cmd::tool_rectangle: return tool_type::rectangle;
  case cmd::tool_text: return tool_type::text;
  default: return 0;
  }
}

bool CZOV_PlonderView::can_use_tool(unsigned command) const {
  return command == cmd::tool_select || command == 0 || m_model.design_mode();
}

void CZOV_PlonderView::set_tool(unsigned command) {
  end_text_editing(); // ending the editing sets the select tool: the chosen one follows
  m_tool = command == cmd::tool_select ? 0 : command;
  m_drag = Drag::none;
  viewport()->setCursor(m_tool == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
  changed();
}

// Zoom.

void CZOV_PlonderView::set_zoom(int percent) {
  m_zoom = view_rules::clamp_zoom(percent);
  setTransform(QTransform::fromScale(m_zoom / 100.0, m_zoom / 100.0));
  if (m_editor)
    end_text_editing();
  changed();
}

void CZOV_PlonderView::zoom_in() {
  if (view_rules::can_zoom_in(m_zoom))
    set_zoom(m_zoom + view_rules::zoom_step);
}

void CZOV_PlonderView::zoom_out() {
  if (view_rules::can_zoom_out(m_zoom))
    set_zoom(m_zoom - view_rules::zoom_step);
}

void CZOV_PlonderView::zoom_to_fit_page() {
  const draw::Rect& page = m_model.settings().page;
  const QSize room = viewport()->size();
  if (page.is_empty() || room.isEmpty())
    return;
  const double fit = std::min(room.width() / double(page.width() + 2 * scene_border),
                              room.height() / double(page.height() + 2 * scene_border));
  set_zoom(static_cast<int>(fit * 100));
}

void CZOV_PlonderView::zoom_to_fit_width() {
  const draw::Rect& page = m_model.settings().page;
  if (!page.is_empty())
    set_zoom(static_cast<int>(viewport()->width() * 100.0 / (page.width() + 2 * scene_border)));
}

void CZOV_PlonderView::zoom_to_fit_selection() {
  if (m_selection.empty())
    return;
  draw::Rect bounds = m_model.find(m_selection.front())->rect();
  for (draw::ShapeId id : m_selection)
    bounds = bounds.united(m_model.find(id)->rect());
  const QSize room = viewport()->size();
  set_zoom(static_cast<int>(std::min(room.width() * 100.0 / (bounds.width() + scene_border),
                                     room.height() * 100.0 / (bounds.height() + scene_border))));
  centerOn(bounds.left + bounds.width() / 2.0, bounds.top + bounds.height() / 2.0);
}

// Selection.

void CZOV_PlonderView::select(Selection ids) {
  std::erase_if(ids, [this](draw::ShapeId id) { return !m_model.find(id); });
  m_selection = std::move(ids);
  show_caption();
  changed();
}

void CZOV_PlonderView::select_switchgears(Selection ids) {
  select(std::move(ids));
  m_switchgear_marks = true;
  viewport()->update();
}

void CZOV_PlonderView::AddStatusInfoOfSwgToViewDlg(const std::vector<dt_swg_objects_info>& list) {
  if (!library.add_status_info)
    return;
  std::vector<dt_swg_objects_info> lent = list;
  library.add_status_info(lent);
}

void CZOV_PlonderView::select_all() {
  Selection all;
  for (const auto& shape : m_model.shapes())
    all.push_back(shape->id());
  select(std::move(all));
}

void CZOV_PlonderView::show_caption() {
  if (!on_status || m_selection.empty())
    return;
  if (const draw::Shape* first = m_model.find(m_selection.front()))
    on_status(CaptionPane, QString::fromStdString(
                               zov::cp1252_to_utf8(view_rules::caption_excerpt(first->props().caption))));
}

void CZOV_PlonderView::show_hover(draw::Point p) {
  if (!on_status)
    return;
  const std::optional<std::string> label = view_rules::hover_label(m_model, p);
  on_status(LabelPane, label ? QString::fromStdString(zov::cp1252_to_utf8(*label)) : zov::gui::text(text::swg_info));
}

// Commands.

bool CZOV_PlonderView::rotate(std::int32_t tenths) {
  if (!can_rotate())
    return false;
  const Selection ids = view_rules::rotatable(m_model, m_selection);
  draw::Rect around = m_model.find(ids.front())->rect();
  for (draw::ShapeId id : ids)
    around = around.united(m_model.find(id)->rect());
  const double cx = around.left + around.width() / 2.0, cy = around.top + around.height() / 2.0;
  return m_model.reshape(ids, [&](draw::Shape& s) { s.rotate(tenths, cx, cy); });
}

bool CZOV_PlonderView::nudge(std::int32_t dx, std::int32_t dy) {
  const Selection ids = view_rules::movable(m_model, m_selection);
  return m_model.design_mode() && !ids.empty() && m_model.move(ids, dx, dy);
}

bool CZOV_PlonderView::align(view_rules::Side side) {
  if (!m_model.design_mode())
    return false;
  const auto offsets = view_rules::align_offsets(m_model, m_selection, side);
  if (offsets.empty())
    return false;
  std::vector<draw::ShapeId> ids;
  std::map<draw::ShapeId, draw::Point> by_id(offsets.begin(), offsets.end());
  for (const auto& [id, offset] : offsets)
    ids.push_back(id);
  return m_model.reshape(ids, [&by_id](draw::Shape& s) {
    const draw::Point d = by_id.at(s.id());
    s.move_by(d.x, d.y);
  });
}

bool CZOV_PlonderView::resize_by(std::int32_t dw, std::int32_t dh) {
  if (!m_model.design_mode() || m_selection.size() != 1)
    return false;
  const draw::Shape* shape = m_model.find(m_selection.front());
  if (!shape || !view_rules::can_resize_by_key(*shape))
    return false;
  draw::Rect target = shape->rect();
  target.right += dw;
  target.bottom += dh;
  if (target.width() < 1 || target.height() < 0)
    return false;
  return m_model.reshape(m_selection, [&](draw::Shape& s) { view_rules::fit_to(s, target); });
}

bool CZOV_PlonderView::group() {
  if (!can_group())
    return false;
  auto composite = std::make_unique<draw::CompositeShape>();
  const std::unordered_set<draw::ShapeId> selected(m_selection.begin(), m_selection.end());
  for (const auto& shape : m_model.shapes())
    if (selected.contains(shape->id()))
      composite->add(shape->clone());
  composite->props().name = m_model.unique_name(draw::kit_base_name(draw::shape_type::composite));
  std::vector<std::unique_ptr<draw::Shape>> replacements;
  replacements.push_back(std::move(composite));
  Selection made;
  if (!m_model.replace(m_selection, std::move(replacements), &made))
    return false;
  select(made);
  return true;
}

bool CZOV_PlonderView::ungroup() {
  if (!can_ungroup())
    return false;
  Selection made;
  bool done = false;
  for (draw::ShapeId id : Selection(m_selection)) {
    auto* group = dynamic_cast<draw::CompositeShape*>(m_model.find(id));
    if (!group || first_label(*group) || group->props().locked)
      continue;
    std::vector<std::unique_ptr<draw::Shape>> parts;
    for (const auto& child : group->shapes())
      parts.push_back(child->clone());
    done = m_model.replace({id}, std::move(parts), &made) || done;
  }
  select(made);
  return done;
}

bool CZOV_PlonderView::set_locked(bool locked) {
  return m_model.design_mode() && !m_selection.empty() &&
         m_model.set_property(m_selection, draw::PropertyId::lock, std::int32_t{locked ? 1 : 0});
}

bool CZOV_PlonderView::can_copy() const { return view_rules::can_copy(m_model, m_selection); }

bool CZOV_PlonderView::copy() {
  const Selection ids = view_rules::copyable(m_model, m_selection);
  if (ids.empty())
    return false;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(shapes_mime_type), shapes_bytes(m_model, ids));
  QApplication::clipboard()->setMimeData(data);
  return true;
}

bool CZOV_PlonderView::cut() {
  if (!can_cut())
    return false;
  copy();
  return delete_selection();
}

bool CZOV_PlonderView::can_paste() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return m_model.design_mode() && data && data->hasFormat(QString::fromLatin1(shapes_mime_type));
}

bool CZOV_PlonderView::paste() {
  if (!can_paste())
    return false;
  return insert_copied(QApplication::clipboard()->mimeData()->data(QString::fromLatin1(shapes_mime_type)), {}, false);
}

namespace {

std::vector<std::unique_ptr<draw::Shape>> read_copied(const QByteArray& contents) {
  std::vector<std::unique_ptr<draw::Shape>> shapes;
  draw::StreamReader reader(reinterpret_cast<const std::uint8_t*>(contents.constData()),
                            static_cast<std::size_t>(contents.size()));
  if (!draw::read_shapes(reader, CExtDataModel::shape_classes(), shapes).ok())
    shapes.clear();
  return shapes;
}

} // namespace

bool CZOV_PlonderView::insert_copied(const QByteArray& contents, draw::Point target, bool at_target) {
  std::vector<std::unique_ptr<draw::Shape>> shapes = read_copied(contents);
  return !shapes.empty() && insert_shapes(std::move(shapes), target, at_target);
}

bool CZOV_PlonderView::insert_shapes(std::vector<std::unique_ptr<draw::Shape>> shapes, draw::Point target,
                                     bool at_target) {
  const draw::Rect bounds = union_of(shapes);
  std::int32_t dx = at_target ? target.x - bounds.left : 0;
  std::int32_t dy = at_target ? target.y - bounds.top : 0;
  std::vector<const draw::Shape*> view;
  for (const auto& shape : shapes)
    view.push_back(shape.get());
  if (!m_model.PlacementCheck(view, dx, dy))
    return false;
  for (auto& shape : shapes)
    shape->move_by(dx, dy);
  Selection made;
  if (!m_model.insert_all(std::move(shapes), &made))
    return false;
  select(made);
  return true;
}

bool CZOV_PlonderView::insert_next(const QByteArray& contents) {
  std::vector<std::unique_ptr<draw::Shape>> shapes = read_copied(contents);
  if (shapes.empty())
    return false;
  const draw::Rect& page = m_model.settings().page;
  draw::Point target{page.left + page.width() / 2, page.top + page.height() / 2};
  std::optional<draw::Rect> last;
  for (draw::ShapeId id : m_inserted_last)
    if (const draw::Shape* shape = m_model.find(id))
      last = last ? last->united(shape->rect()) : shape->rect();
  if (last) {
    // Beside the last one; where the row is full, below it from the page's left edge.
    const std::int32_t width = union_of(shapes).width();
    target = {last->right + insert_gap, last->top};
    if (target.x + width > page.right)
      target = {page.left, last->bottom + insert_gap};
  }
  if (!insert_shapes(std::move(shapes), target, true))
    return false;
  m_inserted_last = m_selection;
  return true;
}

bool CZOV_PlonderView::delete_selection() {
  if (!m_model.design_mode() || m_selection.empty())
    return false;
  Selection removable;
  for (draw::ShapeId id : m_selection)
    if (const draw::Shape* s = m_model.find(id); s && !s->is_protected(draw::protect::removal) && !s->props().locked)
      removable.push_back(id);
  const bool had_switchgear = std::any_of(removable.begin(), removable.end(), [this](draw::ShapeId id) {
    return first_label(*m_model.find(id)) != nullptr;
  });
  if (removable.empty() || !m_model.remove(removable))
    return false;
  select({});
  if (had_switchgear)
    m_model.UpdateSwgStatusView();
  return true;
}

bool CZOV_PlonderView::clear_all() {
  select_all();
  return delete_selection();
}

bool CZOV_PlonderView::undo() {
  end_text_editing();
  const bool done = m_model.undo();
  select(m_selection);
  if (m_status_view_shown)
    m_model.UpdateSwgStatusView();
  return done;
}

bool CZOV_PlonderView::redo() {
  end_text_editing();
  const bool done = m_model.redo();
  select(m_selection);
  if (m_status_view_shown)
    m_model.UpdateSwgStatusView();
  return done;
}

void CZOV_PlonderView::set_look(const PageLook& look) {
  m_look = look;
  m_drawing_changed = true;
  viewport()->update();
}

// In-place text editing.

void CZOV_PlonderView::begin_text_edit(draw::ShapeId id) {
  end_text_editing();
  draw::Shape* shape = m_model.find(id);
  if (shape && shape->kind() == draw::ShapeKind::composite) {
    draw::Shape* last_text = nullptr;
    for (draw::Shape* child : shape->children())
      if (child->kind() == draw::ShapeKind::text)
        last_text = child;
    shape = last_text;
  }
  if (!shape || shape->kind() != draw::ShapeKind::text || !m_model.design_mode())
    return;
  m_edited = shape->id();
  const draw::Rect r = shape->rect();
  const QRect area = mapFromScene(QRectF(r.left, r.top, std::max(r.width(), 30), std::max(r.height(), 8)))
                         .boundingRect();
  m_editor = new QLineEdit(viewport());
  m_editor->setObjectName(QStringLiteral("text_editor"));
  m_editor->setAccessibleName(zov::gui::text(text::text_editor));
  m_editor->setText(QString::fromStdString(zov::cp1252_to_utf8(shape->props().caption)));
  m_editor->setGeometry(area.adjusted(-2, -2, 2, 2));
  m_editor->selectAll();
  m_editor->show();
  m_editor->setFocus();
  connect(m_editor, &QLineEdit::returnPressed, this, [this] { end_text_editing(); });
}

void CZOV_PlonderView::end_text_editing() {
  if (!m_editor)
    return;
  QLineEdit* editor = std::exchange(m_editor, nullptr);
  const draw::ShapeId id = std::exchange(m_edited, 0);
  const std::string text = zov::utf8_to_cp1252(editor->text().toStdString());
  editor->hide();
  editor->deleteLater();
  if (const draw::Shape* shape = m_model.find(id); shape && shape->props().caption != text) {
    m_model.set_property({id}, draw::PropertyId::caption, text);
    m_model.set_modified_flag(true);
    if (library.set_display_string)
      library.set_display_string(composite_name_of(m_model, id), text);
  }
  set_tool(cmd::tool_select);
  setFocus();
}

// Painting.

// The page and its shapes are painted into a picture of the window, which is painted again
// only when the drawing, its look, the zoom, the scrolling or the window's size changed: a
// change of the selection paints the picture and the marks over it.
void CZOV_PlonderView::drawBackground(QPainter* painter, const QRectF&) {
  const qreal ratio = viewport()->devicePixelRatioF();
  const QSize pixels = viewport()->size() * ratio;
  if (m_drawing_changed || m_drawing_picture.size() != pixels || m_picture_transform != viewportTransform()) {
    m_drawing_picture = QPixmap(pixels);
    m_drawing_picture.setDevicePixelRatio(ratio);
    m_drawing_picture.fill(backgroundBrush().color());
    QPainter picture(&m_drawing_picture);
    picture.setRenderHints(renderHints());
    picture.setRenderHint(QPainter::Antialiasing, false);
    picture.setTransform(viewportTransform());
    paint_drawing(picture, m_model, m_look);
    m_picture_transform = viewportTransform();
    m_drawing_changed = false;
  }
  painter->save();
  painter->resetTransform();
  painter->drawPixmap(0, 0, m_drawing_picture);
  painter->restore();
}

double CZOV_PlonderView::handle_reach() const { return 4.0 * 100.0 / m_zoom; }

void CZOV_PlonderView::drawForeground(QPainter* painter, const QRectF&) {
  QPen marks(m_switchgear_marks ? switchgear_marks_colour : selection_green, m_switchgear_marks ? 2 : 0, Qt::DotLine);
  const double h = handle_reach();
  QList<QRectF> frames; // all in one call: a large selection has many
  frames.reserve(static_cast<qsizetype>(m_selection.size()));
  for (draw::ShapeId id : m_selection)
    if (const draw::Shape* shape = m_model.find(id)) {
      const draw::Rect r = shape->rect();
      frames.append(QRectF(r.left, r.top, r.width(), r.height()));
    }
  painter->setPen(marks);
  painter->setBrush(Qt::NoBrush);
  painter->drawRects(frames);
  const draw::Shape* single = m_selection.size() == 1 ? m_model.find(m_selection.front()) : nullptr;
  if (single && view_rules::offers_handles(m_model.design_mode(), m_tool == 0, *single)) {
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(m_switchgear_marks ? switchgear_marks_colour : selection_green);
    auto handle_at = [&](draw::Point p) { painter->drawRect(QRectF(p.x - h / 2, p.y - h / 2, h, h)); };
    if (single->kind() == draw::ShapeKind::line)
      for (const draw::Point& p : static_cast<const draw::LineShape*>(single)->points())
        handle_at(p);
    else
      for (Handle handle : all_handles)
        handle_at(view_rules::handle_point(single->rect(), handle));
  }
  if (m_drag == Drag::band || m_drag == Drag::create) {
    painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    if (m_drag == Drag::create && m_tool == cmd::tool_line) {
      painter->drawLine(QPointF(m_anchor.x, m_anchor.y), QPointF(m_current.x, m_current.y));
    } else {
      const draw::Rect r = m_drag == Drag::band ? draw::Rect{m_anchor.x, m_anchor.y, m_current.x, m_current.y}.normalized()
                                                : create_rect();
      if (m_tool == cmd::tool_circle || m_tool == cmd::tool_semicircle)
        painter->drawEllipse(QRectF(r.left, r.top, r.width(), r.height()));
      else
        painter->drawRect(QRectF(r.left, r.top, r.width(), r.height()));
    }
  }
  if (m_drag == Drag::move) {
    painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    for (draw::ShapeId id : m_selection)
      if (const draw::Shape* shape = m_model.find(id)) {
        const draw::Rect r = shape->rect().moved(m_current.x - m_anchor.x, m_current.y - m_anchor.y);
        painter->drawRect(QRectF(r.left, r.top, r.width(), r.height()));
      }
  }
}

// Mouse.

bool CZOV_PlonderView::pick_handle(draw::Point p) {
  if (m_selection.size() != 1)
    return false;
  const draw::Shape* shape = m_model.find(m_selection.front());
  if (!shape || !view_rules::offers_handles(m_model.design_mode(), m_tool == 0, *shape))
    return false;
  const double reach = handle_reach();
  auto near = [&](draw::Point q) { return std::abs(q.x - p.x) <= reach && std::abs(q.y - p.y) <= reach; };
  if (shape->kind() == draw::ShapeKind::line) {
    const auto& points = static_cast<const draw::LineShape*>(shape)->points();
    for (std::size_t i = 0; i < points.size(); ++i)
      if (near(points[i])) {
        m_drag = Drag::line_end;
        m_line_end = i;
        return true;
      }
    return false;
  }
  for (Handle handle : all_handles)
    if (near(view_rules::handle_point(shape->rect(), handle))) {
      m_drag = Drag::handle;
      m_handle = handle;
      return true;
    }
  return false;
}

void CZOV_PlonderView::mousePressEvent(QMouseEvent* event) {
  end_text_editing();
  if (event->button() != Qt::LeftButton)
    return QGraphicsView::mousePressEvent(event);
  m_switchgear_marks = false;
  struct StatusRows { // after the click's own handling: the library selects the symbol's rows
    CZOV_PlonderView& view;
    ~StatusRows() {
      if (!view.m_status_view_shown || view.m_selection.empty() || !view.library.select_rows)
        return;
      if (const draw::Shape* first = view.m_model.find(view.m_selection.front()))
        view.library.select_rows(first->props().name);
    }
  } status_rows{*this};
  const draw::Point p = page_point(event->pos());
  m_anchor = m_current = p;
  if (m_tool != 0) {
    m_anchor = m_current = m_model.snap(p);
    m_drag = Drag::create;
    return;
  }
  if (pick_handle(p))
    return;
  const bool adding = event->modifiers() & Qt::ShiftModifier;
  if (const draw::Shape* shape = view_rules::hit(m_model, p)) {
    const draw::ShapeId id = shape->id();
    const bool selected = std::find(m_selection.begin(), m_selection.end(), id) != m_selection.end();
    Selection next = m_selection;
    if (adding && selected)
      std::erase(next, id);
    else if (adding)
      next.push_back(id);
    else if (!selected)
      next = {id};
    select(next);
    m_drag = m_model.design_mode() && !adding ? Drag::move : Drag::none;
    return;
  }
  if (!adding)
    select({});
  m_drag = Drag::band;
}

void CZOV_PlonderView::mouseMoveEvent(QMouseEvent* event) {
  const draw::Point p = page_point(event->pos());
  show_hover(p);
  if (m_drag == Drag::none)
    return QGraphicsView::mouseMoveEvent(event);
  m_current = (m_drag == Drag::create || m_drag == Drag::handle || m_drag == Drag::line_end) ? m_model.snap(p) : p;
  if (m_auto_pan)
    ensureVisible(QRectF(p.x, p.y, 1, 1), 10, 10);
  viewport()->update();
}

void CZOV_PlonderView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_drag == Drag::none)
    return QGraphicsView::mouseReleaseEvent(event);
  m_current = page_point(event->pos());
  const Drag drag = std::exchange(m_drag, Drag::none);
  switch (drag) {
  case Drag::create:
    m_current = m_model.snap(m_current);
    finish_create();
    break;
  case Drag::move: finish_move(); break;
  case Drag::band: select(view_rules::inside(m_model, {m_anchor.x, m_anchor.y, m_current.x, m_current.y})); break;
  case Drag::handle:
  case Drag::line_end:
    m_current = m_model.snap(m_current);
    m_drag = drag;
    finish_handle();
    m_drag = Drag::none;
    break;
  case Drag::none: break;
  }
  viewport()->update();
}

draw::Rect CZOV_PlonderView::create_rect() const {
  if (m_tool == cmd::tool_circle || m_tool == cmd::tool_semicircle)
    return view_rules::square_from(m_anchor, m_current);
  return draw::Rect{m_anchor.x, m_anchor.y, m_current.x, m_current.y}.normalized();
}

void CZOV_PlonderView::finish_create() {
  // A click without dragging makes a line of a default length; the other tools hand the
  // click on, and the model's factory makes the tool's default size around it.
  constexpr std::int32_t default_length = 20;
  draw::ShapeId id = 0;
  if (m_tool == cmd::tool_line) {
    const draw::Point end = m_current == m_anchor ? draw::Point{m_anchor.x + default_length, m_anchor.y} : m_current;
    id = m_model.CreateLine(tool_type::line, {m_anchor, end});
  } else {
    id = m_model.DoCreateShapeByType(type_of_tool(), create_rect());
  }
  const bool text_tool = m_tool == cmd::tool_text;
  set_tool(cmd::tool_select);
  if (id == 0)
    return;
  select({id});
  if (text_tool)
    begin_text_edit(id);
}

void CZOV_PlonderView::finish_move() {
  const Selection ids = view_rules::movable(m_model, m_selection);
  if (ids.empty())
    return;
  std::int32_t dx = m_current.x - m_anchor.x, dy = m_current.y - m_anchor.y;
  if (dx == 0 && dy == 0)
    return;
  // With snapping, the first shape's corner lands on the grid.
  const draw::Rect first = m_model.find(ids.front())->rect();
  const draw::Point snapped = m_model.snap({first.left + dx, first.top + dy});
  dx = snapped.x - first.left;
  dy = snapped.y - first.top;
  if (dx != 0 || dy != 0)
    m_model.move(ids, dx, dy);
}

void CZOV_PlonderView::finish_handle() {
  const draw::ShapeId id = m_selection.front();
  if (m_drag == Drag::line_end) {
    const std::size_t end = m_line_end;
    const draw::Point to = m_current;
    m_model.reshape({id}, [end, to](draw::Shape& s) {
      auto& line = static_cast<draw::LineShape&>(s);
      std::vector<draw::Point> points = line.points();
      if (end < points.size())
        points[end] = to;
      line.set_points(std::move(points));
    });
    return;
  }
  const draw::Rect target = view_rules::drag_handle(m_model.find(id)->rect(), m_handle, m_current);
  if (target.width() >= 1 && target.height() >= 1)
    m_model.reshape({id}, [target](draw::Shape& s) { view_rules::fit_to(s, target); });
}

void CZOV_PlonderView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_selection.empty())
    return QGraphicsView::mouseDoubleClickEvent(event);
  const draw::Shape* shape = m_model.find(m_selection.front());
  if (!shape || !m_model.design_mode())
    return;
  switch (shape->kind()) {
  case draw::ShapeKind::line:
    if (edit_line_width)
      edit_line_width(shape->id());
    break;
  case draw::ShapeKind::ellipse:
  case draw::ShapeKind::rectangle:
    if (edit_fill)
      edit_fill(m_selection);
    break;
  default: begin_text_edit(shape->id()); break;
  }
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
    if (!shift)
      delete_selection();
    return;
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: {
    QScrollBar* bar = ctrl ? horizontalScrollBar() : verticalScrollBar();
    const int step = ctrl ? viewport()->width() : viewport()->height();
    bar->setValue(bar->value() + (event->key() == Qt::Key_PageUp ? -step : step));
    return;
  }
  case Qt::Key_Control:
    show_hover(page_point(mapFromGlobal(QCursor::pos())));
    return;
  default: QGraphicsView::keyPressEvent(event);
  }
}

// Drag and drop of copied shapes (from the toolbox or another drawing).

void CZOV_PlonderView::dragEnterEvent(QDragEnterEvent* event) {
  if (m_model.design_mode() && event->mimeData()->hasFormat(QString::fromLatin1(shapes_mime_type)))
    event->acceptProposedAction();
}

void CZOV_PlonderView::dragMoveEvent(QDragMoveEvent* event) {
  if (m_model.design_mode() && event->mimeData()->hasFormat(QString::fromLatin1(shapes_mime_type)))
    event->acceptProposedAction();
}

void CZOV_PlonderView::dropEvent(QDropEvent* event) {
  const QByteArray contents = event->mimeData()->data(QString::fromLatin1(shapes_mime_type));
  const draw::Point at = m_model.snap(page_point(event->position().toPoint()));
  if (insert_copied(contents, at, true))
    event->acceptProposedAction();
  setFocus();
}

// The model's notices.

void CZOV_PlonderView::on_model_notice(int code, draw::Shape*) {
  m_drawing_changed = true;
  if (code == draw::notice::content_reset) {
    end_text_editing();
    m_selection.clear();
  }
  if (code == draw::notice::settings_changed)
    update_scene_rect();
  changed();
}

void CZOV_PlonderView::changed() {
  viewport()->update();
  if (on_state_changed)
    on_state_changed();
}

zov::gui::AccessiblePart CZOV_PlonderView::accessible_part_of_shape(const draw::Shape& shape) const {
  const draw::Rect r = shape.rect();
  zov::gui::AccessiblePart part;
  part.rect = mapFromScene(QRectF(r.left, r.top, r.width(), r.height())).boundingRect();
  part.role = QAccessible::Graphic;
  part.name = QString::fromStdString(zov::cp1252_to_utf8(shape.props().name));
  part.value = QString::fromStdString(zov::cp1252_to_utf8(shape.props().caption));
  return part;
}

std::vector<zov::gui::AccessiblePart> CZOV_PlonderView::accessible_parts() const {
  std::vector<zov::gui::AccessiblePart> parts;
  parts.reserve(m_model.shapes().size());
  for (const auto& shape : m_model.shapes())
    parts.push_back(accessible_part_of_shape(*shape));
  return parts;
}

int CZOV_PlonderView::accessible_part_count() const { return static_cast<int>(m_model.shapes().size()); }

std::optional<zov::gui::AccessiblePart> CZOV_PlonderView::accessible_part(int index) const {
  if (index < 0 || index >= accessible_part_count())
    return std::nullopt;
  return accessible_part_of_shape(*m_model.shapes()[static_cast<std::size_t>(index)]);
}

int CZOV_PlonderView::accessible_part_of(const QWidget*) const { return -1; } // no part is a widget

} // namespace pentrix
