/*
 * Builds an MDI child frame around a view created by class name and lets the document veto its
 * closing. load_frame leaves the frame hidden; activate_frame shows it and makes it active.
 */
#include "platform/gui/child_frame.h"

#include "platform/gui/class_registry.h"
#include "platform/gui/document.h"
#include "platform/gui/mdi_frame.h"
#include "platform/gui/view.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace zov::gui {

namespace {
const ClassRegistration<ChildFrame, ChildFrame> g_register("ChildFrame");
}

ChildFrame::ChildFrame() {
  bind_widget(this);
  // An accepted close deletes the frame, so it must live on the heap.
  setAttribute(Qt::WA_DeleteOnClose);
}

ChildFrame::~ChildFrame() {
  if (MdiFrame* main = mdi_frame())
    main->forget_child(this);
}

bool ChildFrame::load_frame(int resource_id, MdiFrame& parent, const CreateContext& context) {
  // Created before anything else changes, so an unknown view class leaves the frame untouched.
  std::unique_ptr<View> view = ClassRegistry<View>::instance().create(context.view_class);
  if (!view)
    return false;
  m_resource_id = resource_id;
  View* v = view.release();
  setWidget(v);
  if (context.document)
    context.document->add_view(v);
  parent.mdi_area()->addSubWindow(this);
  hide();
  return true;
}

MdiFrame* ChildFrame::mdi_frame() const { return qobject_cast<MdiFrame*>(window()); }

void ChildFrame::activate() {
  if (QMdiArea* area = mdiArea())
    area->setActiveSubWindow(this);
}

void ChildFrame::activate_frame() {
  show();
  activate();
}

void ChildFrame::closeEvent(QCloseEvent* event) {
  Document* doc = active_document();
  // Without an active document, the document of the contained view decides; with neither, the
  // frame closes unasked.
  if (!doc) {
    View* view = qobject_cast<View*>(widget());
    doc = view ? view->document() : nullptr;
  }
  if (doc && !doc->can_close_frame(this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

} // namespace zov::gui
