#pragma once
// c_form_view: the base of every view of the plug-in. It is a framework view and the view's
// c_view_interface, through which the host's commands reach the active view. It keeps the
// active view pointing at itself while it is the active view, runs the steps that every
// view's first showing shares, keeps the view's settings (column widths of its list, size of
// its frame) under its settings key, runs the view's timer, and moves the controls that have
// flex constraints when the form changes its size. A view with a list opens wide enough for the
// list's columns. When it is first shown, its frame is kept inside the workspace of the main
// window, so no part of the window lies out of reach.

#include "platform/gui/view.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_view_interface.h"
#include "plugin/dialogs/flex_constraint.h"

#include <QPointer>

#include <memory>

#include <string>
#include <string_view>
#include <vector>

class QVBoxLayout;
class TVisualListCtrl;
class c_mode_banners;

// The timer a view starts at the end of its first showing (id 0: none).
struct view_timer {
  unsigned id = 0;
  unsigned period_ms = 0;
};

class c_form_view : public zov::gui::View, public c_view_interface {
  Q_OBJECT

public:
  /// Clears the active view when it still names this view.
  ~c_form_view() override;

  /// The steps of the first showing, in this order, inside the plug-in's language resources:
  /// the framework's own step, the captions, the list's columns and their stored widths, the
  /// frame's stored size, then the view's timer starts. Without a settings key nothing is
  /// restored.
  void on_initial_update() override;

  /// Becoming active makes this view the active view; stopping being active clears the active
  /// view when it still names this view.
  void on_activate_view(bool activate, View* activated, View* deactivated) override;

  /// A view with a list stores the list's column widths, then the frame's size, under its
  /// settings key; a view without a list the frame's size only; a view without a key nothing.
  void save_settings() override;

  /// Prints nothing; views that print override it.
  void print() override {}

  /// The registry path of the view's settings; empty when the view keeps none.
  virtual std::string settings_key() const;

  /// A view with a list: wide enough for the list's columns and its scroll bar, within the
  /// workspace.
  QSize sizeHint() const override;

  /// The id of the view's timer once it runs, else 0.
  unsigned timer_id() const { return m_timer_id; }
  zov::gui::WindowTimers& timers() { return m_timers; }

protected:
  /// key: the view's constant of view_keys.h (view_key::none for a view without settings).
  explicit c_form_view(std::string_view key, view_timer timer = {});

  /// The list whose columns the view inserts and whose widths it keeps (not owned).
  void set_settings_list(TVisualListCtrl* list) { m_list = list; }
  TVisualListCtrl* settings_list() const { return m_list; }

  /// First-showing step: the captions of buttons, group boxes and labels.
  virtual void set_captions() {}
  /// First-showing step of a view with a list: its columns (heading, alignment, width) and
  /// the list's highlight kind.
  virtual void insert_columns(TVisualListCtrl&) {}
  /// One tick of timer id, inside the plug-in's language resources.
  virtual void on_timer(unsigned) {}

  /// The view's own layout with the strips of online and offline work along its top edge;
  /// the first showing shows the one of the plug-in's mode. The view's controls go into the
  /// layout answered, below the strips, with the style's margins when margins is true.
  QVBoxLayout* layout_below_mode_banners(bool margins);
  c_mode_banners* mode_banners() const { return m_banners.get(); }
  /// From now on control follows the form's size by constraint; its present geometry and the
  /// form's present size are where it starts from.
  void add_flex_constraint(QWidget* control, flex_constraint constraint);

  /// size, made no larger than the room the workspace of the view's frame gives the view (the
  /// frame's decorations taken off); size as it is outside a workspace.
  QSize within_workspace(QSize size) const;

  /// Makes the frame as wide as the list's columns need (sizeHint), unless its size came from
  /// the view's settings: at the first showing, and again when the columns have grown to fit
  /// their cells.
  void widen_frame_to_columns();

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  struct flex_control {
    QPointer<QWidget> control;
    zov::gui::Rect start;
    QSize form_start;
    flex_constraint constraint;
  };

  void run_timer(unsigned id);
  void fit_frame_into_workspace();

  std::string_view m_key;
  view_timer m_timer;
  unsigned m_timer_id = 0;
  TVisualListCtrl* m_list = nullptr;
  std::vector<flex_control> m_flex;
  std::unique_ptr<c_mode_banners> m_banners;
  zov::gui::WindowTimers m_timers;
  bool m_shown = false;
  bool m_size_stored = false; // the frame took its size from the view's settings
};
