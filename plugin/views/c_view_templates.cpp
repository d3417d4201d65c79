/*
 * Swaps the application's document manager for the plug-in's own and back again. install builds
 * the manager and its templates, open_new finds a template by slot and opens a document with its
 * context, and remove undoes the swap. The manager owns the templates; the map only points to
 * them.
 */
#include "plugin/views/c_view_templates.h"

#include "platform/gui/doc_manager.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/document.h"
#include "plugin/core/c_doc_base.h"
#include "plugin/core/plugin_ids.h"

namespace {

// The MDI child frame of every window of the plug-in.
constexpr char FrameClass[] = "ChildFrame";

} // namespace

c_view_templates::c_view_templates() = default;

c_view_templates::~c_view_templates() { remove(); }

void c_view_templates::install(std::span<const c_template_slot> table) {
  // Undoes an earlier install first, so m_host_manager cannot end up pointing to the plug-in's own
  // old manager.
  remove();
  m_manager = std::make_unique<zov::gui::DocManager>();
  m_host_manager = zov::gui::DocManager::install(m_manager.get());
  for (const c_template_slot& entry : table)
    m_templates[entry.slot] = &m_manager->add_template(std::make_unique<zov::gui::DocTemplate>(
        plugin_ids::res::DocumentFrame, entry.document_class, FrameClass, entry.view_class));
}

void c_view_templates::remove() {
  if (!m_manager)
    return;
  // A manager that someone else has installed since then stays in place.
  if (zov::gui::DocManager::current() == m_manager.get())
    zov::gui::DocManager::install(m_host_manager);
  m_templates.clear();
  m_manager.reset(); // closes what is still open and deletes the templates
  m_host_manager = nullptr;
}

c_doc_base* c_view_templates::open_new(int slot, c_window_context& context) {
  const auto found = m_templates.find(slot);
  if (found == m_templates.end())
    return nullptr;
  const auto hand_over = [&context](zov::gui::Document& made) {
    if (auto* document = dynamic_cast<c_doc_base*>(&made))
      document->take_context(context);
  };
  return dynamic_cast<c_doc_base*>(found->second->open_document_file({}, true, hand_over));
}
