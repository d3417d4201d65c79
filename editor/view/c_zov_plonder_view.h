#pragma once
// The editor's drawing view on Qt's graphics view: the page of the model in page units (one
// unit a pixel at 100 %), the drawing tools, selection with its marks and handles, moving,
// resizing and in-place text editing by mouse and keys, zoom from 100 % to 400 %, rotate,
// nudge, align, group, lock and the clipboard. Every change goes through the model's actions,
// so each is one undo step. The frame asks the view's can_... functions for enabling.

#include "editor/model/c_ext_data_model.h"
#include "editor/view/drawing_painter.h"
#include "editor/model/view_rules.h"
#include "platform/gui/accessible_parts.h"

#include <QGraphicsView>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QMimeData;

namespace pentrix {

// The clipboard's and drag-and-drop's format of copied shapes (the serializer's container).
inline constexpr const char* shapes_mime_type = "application/x-zov-pentrix-shapes";

class CZOV_PlonderView final : public QGraphicsView,
                               public zov::gui::AccessibleParts,
                               public draw::ModelObserver,
                               public EditorHost {
  Q_OBJECT

public:
  enum StatusPane { LabelPane = 3, CaptionPane = 4 };

  explicit CZOV_PlonderView(CExtDataModel& model, QWidget* parent = nullptr);
  ~CZOV_PlonderView() override;

  CExtDataModel& model() const { return m_model; }
  /// The page and form settings of a new or opened drawing, zoom 200 %.
  void OnInitialUpdate();

  // Tools: one of the tool commands of pentrix_ids.h (select when 0).
  void set_tool(unsigned command);
  unsigned tool() const { return m_tool; }
  bool can_use_tool(unsigned command) const;

  // Zoom in percent.
  int zoom() const { return m_zoom; }
  void set_zoom(int percent);
  void zoom_in();
  void zoom_out();
  void zoom_to_fit_page();
  void zoom_to_fit_width();
  /// The selection fills the window (within the zoom's bounds) and stands in its middle.
  void zoom_to_fit_selection();

  const view_rules::Selection& selection() const { return m_selection; }
  void select(view_rules::Selection ids);
  void select_all();

  // Commands; each answers whether it changed the drawing.
  bool rotate(std::int32_t tenths);
  bool nudge(std::int32_t dx, std::int32_t dy);
  bool align(view_rules::Side side);
  bool resize_by(std::int32_t dw, std::int32_t dh);
  bool group();
  bool ungroup();
  bool set_locked(bool locked);
  bool copy();
  bool cut();
  bool paste();
  bool delete_selection();
  bool clear_all();
  bool undo();
  bool redo();
  /// Inserts the shapes of a copy (clipboard or toolbox) moved by (dx, dy), kept inside the
  /// usable area; false when the contents cannot be read or the model refused them.
  bool insert_copied(const QByteArray& contents, draw::Point target, bool at_target);
  /// Inserts the shapes of a copy (a toolbox item chosen by key) at the page's centre, or,
  /// after another such insertion, beside the shapes it inserted (below them where the row
  /// is full), so that symbols inserted one after another do not cover each other.
  bool insert_next(const QByteArray& contents);

  bool can_copy() const;
  bool can_cut() const { return m_model.design_mode() && !m_selection.empty(); }
  bool can_paste() const;
  bool can_rotate() const { return view_rules::can_rotate(m_model, m_selection); }
  bool can_group() const { return view_rules::can_group(m_model, m_selection); }
  bool can_ungroup() const { return view_rules::can_ungroup(m_model, m_selection); }
  bool can_edit() const { return m_model.design_mode() && !m_selection.empty(); }

  PageLook& look() { return m_look; }
  void set_look(const PageLook& look);
  bool auto_pan() const { return m_auto_pan; }
  void set_auto_pan(bool on) { m_auto_pan = on; }

  // In-place text editing of a text shape (or of a group's last text).
  void begin_text_edit(draw::ShapeId id);
  bool is_editing() const { return m_editor != nullptr; }
  void end_text_editing() override;
  void switchgear_accepted() override { m_status_view_shown = 1; }
  void AddStatusInfoOfSwgToViewDlg(const std::vector<dt_swg_objects_info>& list) override;

  /// Status panes: (pane, text).
  std::function<void(int, const QString&)> on_status;
  /// The selection, zoom, tool or content changed: commands and rulers follow.
  std::function<void()> on_state_changed;
  /// The line-width dialog for the line, which applies a change itself; none: double clicking
  /// a line does nothing.
  std::function<void(draw::ShapeId)> edit_line_width;
  /// The fill dialog for the shapes; none: double clicking a filled shape does nothing.
  std::function<void(const view_rules::Selection&)> edit_fill;

  // The device library as the view calls it; a call that is not installed does nothing.
  struct DeviceLibraryCalls {
    // Shows the status view with the switchgear list (lent for the call).
    std::function<void(std::vector<dt_swg_objects_info>&)> add_status_info;
    // Selects the status rows of a symbol.
    std::function<void(const std::string&)> select_rows;
    // A switchgear's display name changed: (composite name, new name).
    std::function<void(const std::string&, const std::string&)> set_display_string;
    // Copies the library's edited interlocking codes into a matrix (header words stay).
    std::function<void(dt_binfile_logic&)> read_matrix;
  };
  DeviceLibraryCalls library;

  /// 1 while the device library's status view is meant to be shown.
  int status_view_shown() const { return m_status_view_shown; }
  void set_status_view_shown(int shown) { m_status_view_shown = shown; }
  /// Selects switchgear symbols with the switchgear selection marks (until the next click).
  void select_switchgears(view_rules::Selection ids);
  bool switchgear_marks() const { return m_switchgear_marks; }

  /// The page point under a widget position.
  draw::Point page_point(const QPoint& pos) const;

  std::vector<zov::gui::AccessiblePart> accessible_parts() const override;
  int accessible_part_count() const override;
  std::optional<zov::gui::AccessiblePart> accessible_part(int index) const override;
  int accessible_part_of(const QWidget* widget) const override;

protected:
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  enum class Drag { none, create, move, band, handle, line_end };

  void on_model_notice(int code, draw::Shape* shape) override;
  void changed();
  bool insert_shapes(std::vector<std::unique_ptr<draw::Shape>> shapes, draw::Point target, bool at_target);
  void finish_create();
  void finish_move();
  void finish_handle();
  void show_hover(draw::Point p);
  void show_caption();
  bool pick_handle(draw::Point p);
  double handle_reach() const;
  draw::Rect create_rect() const;
  void update_scene_rect();
  std::int32_t type_of_tool() const;
  zov::gui::AccessiblePart accessible_part_of_shape(const draw::Shape& shape) const;

  CExtDataModel& m_model;
  unsigned m_tool = 0;
  int m_zoom = view_rules::initial_zoom;
  view_rules::Selection m_selection;
  PageLook m_look;
  bool m_auto_pan = false;
  Drag m_drag = Drag::none;
  draw::Point m_anchor;
  draw::Point m_current;
  view_rules::Handle m_handle = view_rules::Handle::top_left;
  std::size_t m_line_end = 0;
  QLineEdit* m_editor = nullptr;
  draw::ShapeId m_edited = 0;
  int m_status_view_shown = 0;
  bool m_switchgear_marks = false;
  view_rules::Selection m_inserted_last; // by insert_next
  QPixmap m_drawing_picture; // the page and its shapes as last painted, in the window's pixels
  QTransform m_picture_transform;
  bool m_drawing_changed = true;
};

} // namespace pentrix
