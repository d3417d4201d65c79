#pragma once
// The library's own texts (data/language/Pentrix_KUV2_F5.tsv), built in as a German and an
// English table. Every entry point, and every function that shows a text of the library, makes
// them current for its length (LibraryScope), so zov::gui::text finds a text of the library
// before the editor's text of the same id.

#include "platform/core/resource_scope_port.h"

namespace devicelib {

// The language the library's texts come in (the editor sets it through the interface).
void set_library_language(bool german);
// The library's table in the language in use.
zov::ResourceSet* library_resources();

// The library's resources current for the scope's length.
class LibraryScope {
public:
  LibraryScope() : m_scope(library_resources()) {}

private:
  zov::ResourceScope m_scope;
};

} // namespace devicelib
