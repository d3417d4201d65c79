#pragma once
// An MDI child frame: one window inside the main frame's MDI area, holding one view of a
// document. Registered under the class name "ChildFrame"; frame classes of their own derive
// from it and register under their names.

#include "platform/gui/command_target.h"
#include "platform/gui/frame_window.h"

#include <QMdiSubWindow>

namespace zov::gui {

class MdiFrame;

class ChildFrame : public QMdiSubWindow, public FrameWindow, public CommandTarget {
  Q_OBJECT

public:
  ChildFrame();
  ~ChildFrame() override;

  /// Makes the context's view inside the frame, joins it to the context's document and puts
  /// the frame into parent's MDI area, hidden until its first showing. False when the view
  /// class is unknown.
  virtual bool load_frame(int resource_id, MdiFrame& parent, const CreateContext& context);
  int resource_id() const { return m_resource_id; }

  QWidget* frame_widget() override { return this; }
  MdiFrame* mdi_frame() const;
  /// Makes this frame the active MDI child.
  void activate();

protected:
  void activate_frame() override;
  /// Asks the document of the active view before closing (Document::can_close_frame).
  void closeEvent(QCloseEvent* event) override;

private:
  int m_resource_id = 0;
};

} // namespace zov::gui
