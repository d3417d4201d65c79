#pragma once
// The editor's drawing view on Qt's graphics view: the page of the model in page units (one
// unit a pixel at 100 %), zoom from 100 % to 400 %, the in-place text editor, the clipboard,
// drops and keys. The tools, the selection with its marks and handles, the drags and the
// commands on the selection are the headless DrawingInteraction's: the view hands it the
// mouse in page points and paints the drawing and what the interaction shows (marks,
// handles, a drag's outline). The frame asks the view's can_... functions for enabling.

#include "editor/interaction/drawing_interaction.h"
#include "editor/model/c_ext_data_model.h"
#include "editor/model/view_rules.h"
#include "editor/view/drawing_painter.h"
#include "editor/view/frame_layer.h"
#include "editor/view/shape_sprites.h"
#include "platform/gui/accessible_parts.h"

#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace pentrix {

// The clipboard's and drag-and-drop's format of copied shapes (the serializer's container).
inline constexpr const char* shapes_mime_type = "application/x-zov-pentrix-shapes";

// The pointer of a drawing tool, drawn from the editor's artwork (the arrow is the system's).
QCursor tool_cursor(Pointer pointer);

class CZOV_PlonderView final : public QGraphicsView, public zov::gui::AccessibleParts, private DrawingViewPort {
  Q_OBJECT

  DrawingInteraction m_interaction; // first: library below refers to it

public:
  enum StatusPane { LabelPane = 3, CaptionPane = 4 };
  using DeviceLibraryCalls = pentrix::DeviceLibraryCalls;

  explicit CZOV_PlonderView(CExtDataModel& model, QWidget* parent = nullptr);
  ~CZOV_PlonderView() override;

  CExtDataModel& model() const { return m_interaction.model(); }
  DrawingInteraction& interaction() { return m_interaction; }
  /// The page and form settings of a new or opened drawing, zoom 200 %.
  void OnInitialUpdate();

  // Tools: one of the tool commands of pentrix_ids.h (select when 0).
  void set_tool(unsigned command);
  unsigned tool() const;
  bool can_use_tool(unsigned command) const;

  // Zoom in percent.
  int zoom() const { return m_interaction.zoom(); }
  void set_zoom(int percent);
  void zoom_in();
  void zoom_out();
  void zoom_to_fit_page();
  void zoom_to_fit_width();
  /// The selection fills the window (within the zoom's bounds) and stands in its middle.
  void zoom_to_fit_selection();

  const view_rules::Selection& selection() const { return m_interaction.selection(); }
  void select(view_rules::Selection ids) { m_interaction.select(std::move(ids)); }
  void select_all() { m_interaction.select_all(); }

  // Commands; each answers whether it changed the drawing.
  bool rotate(std::int32_t tenths) { return m_interaction.rotate(tenths); }
  bool nudge(std::int32_t dx, std::int32_t dy) { return m_interaction.nudge(dx, dy); }
  bool align(view_rules::Side side) { return m_interaction.align(side); }
  bool resize_by(std::int32_t dw, std::int32_t dh) { return m_interaction.resize_by(dw, dh); }
  bool group() { return m_interaction.group(); }
  bool ungroup() { return m_interaction.ungroup(); }
  bool set_locked(bool locked) { return m_interaction.set_locked(locked); }
  bool copy();
  bool cut();
  bool paste();
  bool delete_selection() { return m_interaction.delete_selection(); }
  bool clear_all() { return m_interaction.clear_all(); }
  bool undo() { return m_interaction.undo(); }
  bool redo() { return m_interaction.redo(); }
  /// Inserts the shapes of a copy (clipboard or toolbox) moved by (dx, dy), kept inside the
  /// usable area; false when the contents cannot be read or the model refused them.
  bool insert_copied(const QByteArray& contents, draw::Point target, bool at_target);
  /// Inserts the shapes of a copy (a toolbox item chosen by key): see DrawingInteraction.
  bool insert_next(const QByteArray& contents);

  bool can_copy() const { return m_interaction.can_copy(); }
  bool can_cut() const { return m_interaction.can_edit(); }
  bool can_paste() const;
  bool can_rotate() const { return m_interaction.can_rotate(); }
  bool can_group() const { return m_interaction.can_group(); }
  bool can_ungroup() const { return m_interaction.can_ungroup(); }
  bool can_edit() const { return m_interaction.can_edit(); }

  PageLook& look() { return m_look; }
  void set_look(const PageLook& look);
  bool auto_pan() const { return m_interaction.auto_pan(); }
  void set_auto_pan(bool on) { m_interaction.set_auto_pan(on); }

  // In-place text editing of a text shape (or of a group's last text).
  void begin_text_edit(draw::ShapeId id) { m_interaction.begin_text_edit(id); }
  bool is_editing() const { return m_interaction.is_editing(); }
  void end_text_editing() { m_interaction.end_text_editing(); }

  /// Status panes: (pane, text).
  std::function<void(int, const QString&)> on_status;
  /// The selection, zoom, tool or content changed: commands and rulers follow.
  std::function<void()> on_state_changed;
  /// The line-width dialog for the line, which applies a change itself; none: double clicking
  /// a line does nothing.
  std::function<void(draw::ShapeId)> edit_line_width;
  /// The fill dialog for the shapes; none: double clicking a filled shape does nothing.
  std::function<void(const view_rules::Selection&)> edit_fill;
  /// The context menu at a place on the screen, for the selection a right click made.
  std::function<void(const QPoint&)> on_context_menu;

  /// The device library as the view calls it (the interaction's calls).
  DeviceLibraryCalls& library;

  /// 1 while the device library's status view is meant to be shown.
  int status_view_shown() const { return m_interaction.status_view_shown(); }
  void set_status_view_shown(int shown) { m_interaction.set_status_view_shown(shown); }
  /// Selects switchgear symbols with the switchgear selection marks (until the next click).
  void select_switchgears(view_rules::Selection ids) { m_interaction.select_switchgears(std::move(ids)); }
  bool switchgear_marks() const { return m_interaction.switchgear_marks(); }

  /// Master mode: a selection dragged out of the window goes on as a copy (onto a toolbox page).
  void set_drags_out(bool on) { m_drags_out = on; }

  /// Port snapping with its marks (the Port command).
  bool port_snapping() const { return m_interaction.port_snapping(); }
  void set_port_snapping(bool on);

  /// The page point under a widget position.
  draw::Point page_point(const QPoint& pos) const;

  std::vector<zov::gui::AccessiblePart> accessible_parts() const override;
  int accessible_part_count() const override;
  std::optional<zov::gui::AccessiblePart> accessible_part(int index) const override;
  int accessible_part_of(const QWidget* widget) const override;
  std::optional<QAccessible::Role> accessible_parts_role() const override { return QAccessible::Graphic; }
  bool accessible_parts_may_be_widgets() const override { return false; }

protected:
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // DrawingViewPort.
  void show_changes() override;
  void state_changed() override;
  void drawing_changed(int notice) override;
  void page_changed() override;
  void show_pointer(Pointer pointer) override;
  void show_label(const std::optional<std::string>& label) override;
  void show_caption(const std::string& excerpt) override;
  void open_text_editor(const draw::Rect& area, const std::string& text, const draw::Font& font) override;
  std::string close_text_editor() override;
  void keep_in_sight(draw::Point p) override;
  void open_line_width_dialog(draw::ShapeId line) override;
  void open_fill_dialog(const view_rules::Selection& shapes) override;
  void zoom_to(const draw::Rect& area) override;

  // The frames of the selection and of shapes being dragged, into m_frames.
  void add_frames();
  bool only_added_since_painted() const;
  void paint_picture(QSize pixels, qreal ratio);
  void paint_into_picture(std::size_t first);
  void paint_handles(QPainter& painter) const;
  void paint_outline(QPainter& painter) const;
  zov::gui::AccessiblePart accessible_part_of_shape(const draw::Shape& shape) const;
  // Accepts a drag or drop of copied shapes as a copy while the drawing can be changed.
  bool accept_copy(QDropEvent* event) const;
  void drag_selection_out();

  PageLook m_look;
  bool m_drags_out = false;
  QLineEdit* m_editor = nullptr;
  QPixmap m_drawing_picture; // the page and its shapes as last painted, in the window's pixels
  QTransform m_picture_transform;
  ShapeSprites m_shape_sprites;
  FrameLayer m_frames;
  bool m_drawing_changed = true;
  bool m_shapes_added = false;                  // only added since the picture was painted
  std::vector<const draw::Shape*> m_shapes_painted; // in the picture, in drawing order
};

} // namespace pentrix
