#pragma once
// c_view_templates: the plug-in's document templates on the framework of platform/gui. While
// the device module is logged in it makes the plug-in's own document manager the
// application's, with one multi-document template per slot of the module's table; documents,
// frames and views are made by their run-time class names, which the plug-in's classes
// register (c_plugin_windows).

#include "plugin/core/c_document_templates.h"

#include <map>
#include <memory>

namespace zov::gui {
class DocManager;
class DocTemplate;
} // namespace zov::gui

class c_view_templates final : public c_document_templates {
public:
  c_view_templates();
  /// Removes the templates when they are still installed.
  ~c_view_templates() override;
  c_view_templates(const c_view_templates&) = delete;
  c_view_templates& operator=(const c_view_templates&) = delete;

  void install(std::span<const c_template_slot> table) override;
  void remove() override;
  c_doc_base* open_new(int slot, c_window_context& context) override;

private:
  std::unique_ptr<zov::gui::DocManager> m_manager;
  zov::gui::DocManager* m_host_manager = nullptr;
  std::map<int, zov::gui::DocTemplate*> m_templates; // by slot
};
