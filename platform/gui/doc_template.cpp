#include "platform/gui/doc_template.h"

#include "platform/gui/child_frame.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/document.h"
#include "platform/gui/main_window.h"
#include "platform/gui/mdi_frame.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/view.h"

#include <QPointer>

#include <algorithm>

namespace zov::gui {

DocTemplate::DocTemplate(int resource_id, std::string document_class, std::string frame_class, std::string view_class)
    : m_resource_id(resource_id), m_document_class(std::move(document_class)), m_frame_class(std::move(frame_class)),
      m_view_class(std::move(view_class)) {}

DocTemplate::~DocTemplate() {
  close_all_documents();
  for (Document* doc : std::vector<Document*>(m_documents))
    doc->m_template = nullptr; // documents that refused to go no longer know the template
}

std::string DocTemplate::doc_string(DocStringIndex index) const {
  const std::string all = ResourceChain::load_string(unsigned(m_resource_id));
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = all.find('\n', start);
    if (start == std::string::npos)
      return {};
    ++start;
  }
  return all.substr(start, all.find('\n', start) - start);
}

Document* DocTemplate::create_new_document() {
  std::unique_ptr<Document> doc = ClassRegistry<Document>::instance().create(m_document_class);
  if (!doc)
    return nullptr;
  doc->m_template = this;
  m_documents.push_back(doc.get());
  return doc.release();
}

void DocTemplate::remove_document(Document* document) { std::erase(m_documents, document); }

MdiFrame* DocTemplate::mdi_main_frame() const { return qobject_cast<MdiFrame*>(main_window()); }

ChildFrame* DocTemplate::create_new_frame(Document& document, FrameWindow* other, const std::string& view_class) {
  MdiFrame* main = mdi_main_frame();
  if (!main)
    return nullptr;
  std::unique_ptr<ChildFrame> frame = ClassRegistry<ChildFrame>::instance().create(m_frame_class);
  if (!frame)
    return nullptr;
  CreateContext context;
  context.view_class = view_class.empty() ? m_view_class : view_class;
  context.document = &document;
  context.doc_template = this;
  context.current_frame = other;
  context.last_view = other ? other->active_view() : nullptr;
  if (!frame->load_frame(m_resource_id, *main, context))
    return nullptr;
  return frame.release(); // owned by the MDI area now
}

void DocTemplate::initial_update_frame(ChildFrame& frame, Document& document, bool visible) {
  frame.initial_update_frame(&document, visible);
}

void DocTemplate::set_default_title(Document& document) {
  const std::string name = doc_string(DocName);
  document.set_title(name.empty() ? std::string("Untitled") : name + std::to_string(m_untitled_count + 1));
}

Document* DocTemplate::open_document_file(const std::string& path, bool make_visible, const Prepare& prepare) {
  Document* doc = create_new_document();
  if (!doc)
    return nullptr;
  if (prepare)
    prepare(*doc);
  const bool auto_delete = doc->auto_delete();
  doc->set_auto_delete(false); // a failure below must not delete it behind our back
  ChildFrame* frame = create_new_frame(*doc, nullptr);
  QPointer<ChildFrame> frame_guard(frame);
  doc->set_auto_delete(auto_delete);
  if (!frame) {
    delete doc;
    return nullptr;
  }
  bool opened;
  if (path.empty()) {
    set_default_title(*doc);
    opened = doc->on_new_document();
  } else {
    opened = doc->on_open_document(path);
    if (opened) {
      doc->set_path_name(path);
      doc->set_title(path.substr(path.find_last_of("/\\") + 1));
    }
  }
  if (!opened) {
    delete frame_guard.data(); // its view goes, and the document with it
    return nullptr;
  }
  if (path.empty())
    ++m_untitled_count;
  if (frame_guard)
    initial_update_frame(*frame_guard, *doc, make_visible);
  return doc;
}

void DocTemplate::close_all_documents() {
  for (Document* doc : std::vector<Document*>(m_documents))
    if (std::find(m_documents.begin(), m_documents.end(), doc) != m_documents.end())
      doc->on_close_document();
}

bool DocTemplate::save_all_modified() {
  for (Document* doc : m_documents)
    if (!doc->save_modified())
      return false;
  return true;
}

} // namespace zov::gui
