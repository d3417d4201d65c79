#pragma once
// What every frame window shares (main frames and MDI child frames): its active view and the
// first showing of a frame with its document.

#include <QPointer>
#include <QWidget>

#include <string>

namespace zov::gui {

class DocTemplate;
class Document;
class View;

// What a template hands to a new frame: which view to make and for which document.
struct CreateContext {
  std::string view_class;
  Document* document = nullptr;
  DocTemplate* doc_template = nullptr;
  View* last_view = nullptr;
  class FrameWindow* current_frame = nullptr;
};

class FrameWindow {
public:
  virtual ~FrameWindow() = default;

  /// The frame as a widget.
  virtual QWidget* frame_widget() = 0;
  /// The frame that commands and views are meant for: for an MDI main frame its active
  /// child, else the frame itself.
  virtual FrameWindow* active_frame() { return this; }

  View* active_view() const;
  /// Makes view the active view; with notify, the old and the new view are told.
  void set_active_view(View* view, bool notify = true);
  /// The document of the active view, or null.
  Document* active_document() const;

  /// First showing of the frame: an active view is chosen when there is none, every view
  /// inside gets on_initial_update, and the frame is shown when visible is set.
  void initial_update_frame(Document* document, bool visible);

  /// The nearest frame window among widget and its parents, or null.
  static FrameWindow* of(const QWidget* widget);

protected:
  /// Shows the frame (a child frame also becomes the active MDI child).
  virtual void activate_frame() { frame_widget()->show(); }

private:
  QPointer<QWidget> m_active_view;
};

} // namespace zov::gui
