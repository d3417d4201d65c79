#pragma once
// The document templates of the plug-in's windows as the device module uses them, without a
// user interface: one template per slot, naming its document and view classes. The views'
// side implements c_document_templates over the framework's document manager (documents,
// frames and views made by class name) and installs it when the plug-in library starts; with
// none installed, no template delivers a document.

#include <span>

class c_doc_base;
struct c_window_context;

// One slot of the template table: the classes its windows are made of.
struct c_template_slot {
  int slot;                   // 0 to template_slot_count - 1
  const char* document_class; // run-time class name of the document
  const char* view_class;     // run-time class name of the view
};

inline constexpr int template_slot_count = 136;

// The plug-in's template table, in the order its templates are made.
std::span<const c_template_slot> template_table();

class c_document_templates {
public:
  virtual ~c_document_templates() = default;

  /// Makes the plug-in's document manager the host application's and one template per slot
  /// of table in it.
  virtual void install(std::span<const c_template_slot> table) = 0;

  /// Gives the host application its document manager back and deletes the templates.
  virtual void remove() = 0;

  /// A new, untitled, visible document of the template of slot in a new window; the document
  /// takes what it is opened for out of context before its window is made.
  /// @return the document, or null when the template delivers none.
  virtual c_doc_base* open_new(int slot, c_window_context& context) = 0;
};

// The installed templates, or null.
c_document_templates* document_templates();

// Installs templates (not owned; null: none). @return the previous ones.
c_document_templates* install_document_templates(c_document_templates* templates);
