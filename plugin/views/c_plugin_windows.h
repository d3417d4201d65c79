#pragma once
// c_plugin_windows: the plug-in's windows while its library is loaded: its document and view
// classes creatable by their run-time class names, and the document templates that the
// device module installs at log-in. The library's start keeps one.

#include "plugin/views/c_view_templates.h"

#include <memory>
#include <vector>

class c_plugin_windows {
public:
  c_plugin_windows();
  ~c_plugin_windows();
  c_plugin_windows(const c_plugin_windows&) = delete;
  c_plugin_windows& operator=(const c_plugin_windows&) = delete;

private:
  struct registrations;
  std::unique_ptr<registrations> m_classes;
  c_view_templates m_templates;
  c_document_templates* m_previous_templates;
};
