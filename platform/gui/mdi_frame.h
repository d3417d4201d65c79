#pragma once
// The MDI main frame: document windows (ChildFrame) inside an MDI area, the active child
// and its view, tiling, cascading and activating the next child.

#include "platform/gui/main_frame.h"

#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace zov::gui {

class ChildFrame;

class MdiFrame : public MainFrame {
  Q_OBJECT

public:
  explicit MdiFrame(QWidget* parent = nullptr);
  ~MdiFrame() override;

  QMdiArea* mdi_area() const { return m_area; }
  /// The active (current) child frame, or null.
  ChildFrame* active_child() const;
  std::vector<ChildFrame*> child_frames() const;

  /// The active child, or this frame when there is none.
  FrameWindow* active_frame() override;

  /// Tiles the children one above the other (horizontal) or side by side (vertical).
  void tile(bool horizontal);
  void cascade();
  void activate_next();

  /// The active child's route (view, document, child frame) comes before the frame's own.
  void append_route(std::vector<Context>& route) const override;

  /// A child frame is going: it is no longer the last active one.
  void forget_child(ChildFrame* child);

signals:
  /// The active child changed (null: none left).
  void child_activated(ChildFrame* child);

private:
  void on_sub_window_activated(QMdiSubWindow* window);

  QMdiArea* m_area;
  ChildFrame* m_last_active = nullptr;
};

} // namespace zov::gui
