#pragma once
// c_sizing_bar: a docking bar that the user resizes by dragging a 6-pixel sizing edge on the
// side that faces the middle of the frame. Built on QDockWidget: Qt docks it and floats it;
// the bar keeps its own sizes per docking side, draws its edge, and resizes itself by a
// tracker drawn while the edge is dragged. A floating bar has no edge.
//
// Coordinates are those of the bar's window (the frame inside the dock widget): its client
// area is the window less the edge.
//
// Assistive tools see the bar by its accessible name, and the edge it draws as a grip.

#include "platform/gui/accessible_parts.h"
#include "platform/gui/gdi_types.h"

#include <QDockWidget>
#include <QPointer>

#include <string>

class QMainWindow;
class QRubberBand;

// The system's control-bar style bits and layout modes used here.
namespace cbrs {
inline constexpr unsigned BorderLeft = 0x0100;
inline constexpr unsigned BorderTop = 0x0200;
inline constexpr unsigned BorderRight = 0x0400;
inline constexpr unsigned BorderBottom = 0x0800;
inline constexpr unsigned BorderAny = 0x0F00;
inline constexpr unsigned AlignLeft = 0x1000;
inline constexpr unsigned AlignTop = 0x2000;
inline constexpr unsigned AlignRight = 0x4000;
inline constexpr unsigned AlignBottom = 0x8000;
inline constexpr unsigned AlignAny = 0xF000;
inline constexpr unsigned BarStyleMask = 0x0040FFFF; // the part of create's style that is bar style
} // namespace cbrs

namespace lm {
inline constexpr unsigned Stretch = 0x01;
inline constexpr unsigned Horz = 0x02;
inline constexpr unsigned MruWidth = 0x04;
inline constexpr unsigned HorzDock = 0x08;
inline constexpr unsigned VertDock = 0x10;
inline constexpr unsigned LengthY = 0x20;
inline constexpr unsigned Commit = 0x40;
} // namespace lm

inline constexpr int HtClient = 1;
inline constexpr int HtSize = 4;

class c_sizing_bar : public QDockWidget, public zov::gui::AccessibleParts {
  Q_OBJECT

public:
  // The edge and client area of a window of a given size on a docking side.
  struct NcLayout {
    zov::gui::Rect client;
    zov::gui::Rect border;
    unsigned border_bits = 0;
  };

  c_sizing_bar();
  ~c_sizing_bar() override;

  /// Puts the bar into parent (a main window) with id and the given bar and window style;
  /// size becomes the docked and floating size. false without a main window as parent.
  virtual bool create(QWidget* parent, zov::gui::Size size, unsigned id, unsigned style);
  /// Allows docking at the sides in align (cbrs::Align* bits).
  void enable_docking(unsigned align);

  unsigned bar_style() const { return m_bar_style; }
  void set_bar_style(unsigned style) { m_bar_style = style; }
  unsigned window_style() const { return m_window_style; }

  /// The docked thickness and length: length 32767 when stretching, else the frame's width
  /// (top dock bar) or the dock area's height (left dock bar) + 4.
  zov::gui::Size CalcFixedLayout(bool stretch, bool horizontal) const;
  /// Sizes asked for by mode (lm:: bits); the floating size follows LengthY and Commit.
  zov::gui::Size CalcDynamicLayout(int length, unsigned mode);
  static NcLayout calc_nc_layout(unsigned dock_side, zov::gui::Size window, int edge_width);

  /// The control id of the dock bar that holds the bar (gui::dock_bar_ids), 0 when floating.
  unsigned dock_side() const { return m_dock_side; }
  bool is_horizontal() const;
  bool is_floating_bar() const;
  zov::gui::Size minimum_size() const { return m_min_size; }
  zov::gui::Size horizontal_size() const { return m_horz_size; }
  zov::gui::Size vertical_size() const { return m_vert_size; }
  zov::gui::Size floating_size() const { return m_float_size; }
  int edge_width() const { return m_edge_width; }
  /// The sizing edge, in window coordinates; empty when floating.
  zov::gui::Rect border_rect() const { return m_border_rect; }
  /// What assistive tools call the sizing edge (UTF-8).
  void set_edge_name(std::string name) { m_edge_name = std::move(name); }
  const std::string& edge_name() const { return m_edge_name; }
  zov::gui::Rect tracker_rect() const { return m_tracker_rect; }
  bool is_tracking() const { return m_tracking; }

  /// HtSize on the sizing edge of a docked bar, else HtClient.
  int hit_test(zov::gui::Point window_point) const;
  /// The cursor over window_point: a sizing cursor across the edge, else the arrow.
  Qt::CursorShape cursor_at(zov::gui::Point window_point) const;

  /// The bar's window (frame) and its client area, where the content goes.
  QWidget* bar_window() const;
  QWidget* client() const { return m_client; }

  QSize sizeHint() const override;
  /// The sizing edge of a docked bar, as a grip named edge_name().
  std::vector<zov::gui::AccessiblePart> accessible_parts() const override;

protected:
  /// The client area got the size cx × cy.
  virtual void on_client_size(int cx, int cy);
  /// A left click in the client area of a docked bar (dragging it is left to Qt's docking).
  virtual void on_client_button_down(zov::gui::Point) {}
  /// A double click in the client area: a docked bar floats, a floating bar docks again.
  virtual void on_client_double_click();

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  /// A bar without the closable feature stays while its frame shows: nothing brings it back.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Window;
  friend class Window;

  QMainWindow* dock_site() const;
  void follow_dock_side();
  void apply_nc_layout();
  void window_mouse(QMouseEvent* event);
  void paint_edge();
  void start_tracking();
  void move_tracker(zov::gui::Point window_point);
  void stop_tracking(bool accept);
  void draw_tracker();
  void apply_docked_size();
  void remember_size();

  zov::gui::Size m_min_size{50, 50};
  zov::gui::Size m_horz_size{300, 300};
  zov::gui::Size m_vert_size{300, 300};
  zov::gui::Size m_float_size{300, 300};
  zov::gui::Rect m_border_rect;
  zov::gui::Rect m_tracker_rect;
  unsigned m_dock_side = 0;
  zov::gui::Point m_tracking_start;
  bool m_tracking = false;
  bool m_applying_size = false;
  int m_edge_width = 6;
  unsigned m_bar_style = 0;
  unsigned m_window_style = 0;
  std::string m_edge_name;

  Window* m_window;
  QWidget* m_client;
  QPointer<QRubberBand> m_tracker;
};
