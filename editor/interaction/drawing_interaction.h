#pragma once
// The drawing view's behaviour without a window: the tools, the selection with its marks and
// handles, the drags (drawing a shape, moving the selection, the rubber band, a handle, a
// line's end), the start and end of in-place text editing, the commands on the selection
// (rotate, nudge, align, resize, group, lock, delete, undo and redo, insertion of copied
// shapes) and the calls of the device library. The view hands it page points and paints what
// it tells; what it asks of the view goes through DrawingViewPort, which tests fake. Every
// change goes through the model's actions, so each is one undo step.

#include "editor/model/c_ext_data_model.h"
#include "editor/model/view_rules.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pentrix {

// zoom: a rubber band that zooms the view to the rectangle drawn.
// dimension: a line with its length written above it (master mode).
enum class Tool { select, line, circle, semicircle, rectangle, text, zoom, dimension };

// The pointer's form: the arrow, a drawing tool's cross, placing a text or a semicircle, and a
// port point in reach of a drawing tool's end while port snapping is on.
enum class Pointer { arrow, drawing, text, semicircle, port };

// What the interaction asks of the view that shows it.
class DrawingViewPort {
public:
  virtual ~DrawingViewPort() = default;
  /// What is drawn changed: the drawing, the selection's marks or a drag's outline.
  virtual void show_changes() = 0;
  /// The selection, zoom, tool or content changed: commands and rulers follow.
  virtual void state_changed() = 0;
  /// The drawing changed (its shapes or settings; notice: the model's notice code), and the
  /// page's size or place changed.
  virtual void drawing_changed(int notice) = 0;
  virtual void page_changed() = 0;
  /// The pointer's form changed.
  virtual void show_pointer(Pointer pointer) = 0;
  /// The status panes (Windows-1252): the label of the symbol under the pointer (none: the
  /// pane's default text), and the excerpt of the first selected shape's caption.
  virtual void show_label(const std::optional<std::string>& label) = 0;
  virtual void show_caption(const std::string& excerpt) = 0;
  /// Opens the in-place editor over area (page units) holding text (Windows-1252), written in
  /// font (the text shape's, in page units), so that it shows as wide as the text is drawn.
  virtual void open_text_editor(const draw::Rect& area, const std::string& text, const draw::Font& font) = 0;
  /// Closes the in-place editor; answers its text (Windows-1252).
  virtual std::string close_text_editor() = 0;
  /// Scrolls so that the page point is in sight (auto pan while dragging).
  virtual void keep_in_sight(draw::Point p) = 0;
  /// A double click on a line, and on filled shapes: the line-width and the fill dialog.
  virtual void open_line_width_dialog(draw::ShapeId line) = 0;
  virtual void open_fill_dialog(const view_rules::Selection& shapes) = 0;
  /// The zoom tool's rectangle (page units, normalised): the view zooms to show it.
  virtual void zoom_to(const draw::Rect& area) = 0;
};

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

class DrawingInteraction final : public draw::ModelObserver, public EditorHost {
public:
  enum class Drag { none, create, move, band, handle, line_end, zoom_band };

  // The outline a drag draws: the rubber band or the shape being drawn.
  struct Outline {
    enum class Kind { none, line, rectangle, ellipse };
    Kind kind = Kind::none;
    draw::Point from, to; // a line's ends
    draw::Rect rect;      // a rectangle's or an ellipse's bounds
  };

  DrawingInteraction(CExtDataModel& model, DrawingViewPort& view);
  ~DrawingInteraction() override;
  DrawingInteraction(const DrawingInteraction&) = delete;
  DrawingInteraction& operator=(const DrawingInteraction&) = delete;

  CExtDataModel& model() const { return m_model; }
  /// A new or opened drawing: no selection, the page and form settings, zoom 200 %.
  void initial_update();

  // Tools.
  void set_tool(Tool tool);
  Tool tool() const { return m_tool; }
  bool can_use_tool(Tool tool) const { return tool == Tool::select || tool == Tool::zoom || m_model.design_mode(); }

  // Zoom in percent, kept within its bounds; the handles keep their size on the screen.
  int zoom() const { return m_zoom; }
  void set_zoom(int percent);
  /// Half the side of a handle in page units (4 pixels).
  double handle_reach() const { return 4.0 * 100.0 / m_zoom; }

  const view_rules::Selection& selection() const { return m_selection; }
  void select(view_rules::Selection ids);
  void select_all();
  /// A right click at p: the shape there becomes the selection unless it is selected already
  /// (the selection stays, so a menu can act on all of it); over no shape, nothing is selected.
  void select_for_menu(draw::Point p);
  /// Selects switchgear symbols with the switchgear selection marks (until the next click).
  void select_switchgears(view_rules::Selection ids);
  bool switchgear_marks() const { return m_switchgear_marks; }

  // Commands; each answers whether it changed the drawing.
  bool rotate(std::int32_t tenths);
  bool nudge(std::int32_t dx, std::int32_t dy);
  bool align(view_rules::Side side);
  bool resize_by(std::int32_t dw, std::int32_t dh);
  bool group();
  bool ungroup();
  bool set_locked(bool locked);
  bool delete_selection();
  bool clear_all();
  bool undo();
  bool redo();
  /// The serializer's copy of the copyable selected shapes; empty when none may be copied.
  std::vector<std::uint8_t> copied() const;
  /// The serializer's copy of every selected shape, copy protected or not (master mode hands
  /// it to a toolbox page).
  std::vector<std::uint8_t> selected_contents() const { return contents_of(m_selection); }
  /// Inserts the shapes of a copy moved to target (at_target) or where they were, kept
  /// inside the usable area; false when the contents cannot be read or the model refused them.
  bool insert_copied(std::span<const std::uint8_t> contents, draw::Point target, bool at_target);
  /// Inserts the shapes of a copy (a toolbox item chosen by key) at the page's centre, or,
  /// after another such insertion, beside the shapes it inserted (below them where the row
  /// is full), so that symbols inserted one after another do not cover each other.
  bool insert_next(std::span<const std::uint8_t> contents);

  bool can_copy() const { return view_rules::can_copy(m_model, m_selection); }
  bool can_edit() const { return m_model.design_mode() && !m_selection.empty(); }
  bool can_rotate() const { return view_rules::can_rotate(m_model, m_selection); }
  bool can_group() const { return view_rules::can_group(m_model, m_selection); }
  bool can_ungroup() const { return view_rules::can_ungroup(m_model, m_selection); }

  bool auto_pan() const { return m_auto_pan; }
  void set_auto_pan(bool on) { m_auto_pan = on; }

  /// Port snapping: the end of a shape being drawn, and a line's end or a handle being dragged,
  /// lands on a port point of another shape within port_reach (else on the grid).
  bool port_snapping() const { return m_port_snapping; }
  void set_port_snapping(bool on);
  /// How near a port point must come to catch an end: 8 pixels at the current zoom.
  double port_reach() const { return 8.0 * 100.0 / m_zoom; }
  Pointer pointer() const { return m_pointer; }

  // The mouse, in page points. Each answers whether the interaction used it.
  /// The left button went down (adding: with Shift).
  void press(draw::Point p, bool adding);
  bool move(draw::Point p);
  bool release(draw::Point p);
  /// A double click of the left button: the dialog or the in-place editing of the selection.
  bool double_click();
  /// The pointer is over p (the status pane names the symbol there).
  void hover(draw::Point p);

  // The current drag and what the view draws for it.
  Drag drag() const { return m_drag; }
  /// Ends the current drag where it is, changing nothing.
  void cancel_drag();
  Outline outline() const;
  /// How far a moving selection has been dragged.
  draw::Point move_offset() const;
  /// The handles of the selection (those of its only shape where it offers them).
  std::vector<draw::Point> handles() const;

  // In-place text editing of a text shape (or of a group's last text).
  void begin_text_edit(draw::ShapeId id);
  bool is_editing() const { return m_editing; }
  void end_text_editing() override;
  void switchgear_accepted() override { m_status_view_shown = 1; }
  void AddStatusInfoOfSwgToViewDlg(const std::vector<dt_swg_objects_info>& list) override;

  DeviceLibraryCalls library;
  /// 1 while the device library's status view is meant to be shown.
  int status_view_shown() const { return m_status_view_shown; }
  void set_status_view_shown(int shown) { m_status_view_shown = shown; }

private:
  void on_model_notice(int code, draw::Shape* shape) override;
  void changed();
  // Undo or redo: the selection keeps what is still there; the status view follows.
  bool step_history(bool (draw::DrawModel::*step)());
  void show_caption();
  std::vector<std::uint8_t> contents_of(const view_rules::Selection& ids) const;
  void press_at(draw::Point p, bool adding);
  // The grid point of p, or the port point in reach while port snapping is on.
  draw::Point snap_end(draw::Point p) const;
  std::optional<draw::Point> port_in_reach(draw::Point p) const;
  void update_pointer(std::optional<draw::Point> over);
  bool pick_handle(draw::Point p);
  draw::Rect create_rect() const;
  std::int32_t type_of_tool() const;
  bool insert_shapes(std::vector<std::unique_ptr<draw::Shape>> shapes, draw::Point target, bool at_target);
  void finish_create();
  void finish_move();
  void finish_handle();

  CExtDataModel& m_model;
  DrawingViewPort& m_view;
  Tool m_tool = Tool::select;
  int m_zoom = view_rules::initial_zoom;
  view_rules::Selection m_selection;
  bool m_auto_pan = false;
  bool m_port_snapping = false;
  Pointer m_pointer = Pointer::arrow;
  Drag m_drag = Drag::none;
  draw::Point m_anchor;
  draw::Point m_current;
  view_rules::Handle m_handle = view_rules::Handle::top_left;
  std::size_t m_line_end = 0;
  bool m_editing = false;
  draw::ShapeId m_edited = 0;
  int m_status_view_shown = 0;
  bool m_switchgear_marks = false;
  view_rules::Selection m_inserted_last; // by insert_next
};

} // namespace pentrix
