#include "platform/gui/doc_manager.h"

#include "platform/gui/doc_template.h"

#include <utility>

namespace zov::gui {

namespace {
DocManager* g_current = nullptr;
}

DocManager::DocManager() = default;

DocManager::~DocManager() {
  if (g_current == this)
    g_current = nullptr;
  close_all_documents();
}

DocManager* DocManager::current() { return g_current; }

DocManager* DocManager::install(DocManager* manager) { return std::exchange(g_current, manager); }

DocTemplate& DocManager::add_template(std::unique_ptr<DocTemplate> doc_template) {
  m_templates.push_back(std::move(doc_template));
  return *m_templates.back();
}

std::vector<DocTemplate*> DocManager::templates() const {
  std::vector<DocTemplate*> out;
  for (const auto& t : m_templates)
    out.push_back(t.get());
  return out;
}

std::vector<Document*> DocManager::documents() const {
  std::vector<Document*> out;
  for (const auto& t : m_templates)
    out.insert(out.end(), t->documents().begin(), t->documents().end());
  return out;
}

void DocManager::close_all_documents() {
  for (const auto& t : m_templates)
    t->close_all_documents();
}

bool DocManager::save_all_modified() {
  for (const auto& t : m_templates)
    if (!t->save_all_modified())
      return false;
  return true;
}

} // namespace zov::gui
