/*
 * Keeps two plain pointers for the whole process; set replaces both together and frees nothing, so
 * ownership stays with the caller.
 */
#include "plugin/core/c_plugin_resources.h"

namespace {

zov::ResourceSet* language_set = nullptr;
zov::ResourceSet* own_set = nullptr;

} // namespace

void c_plugin_resources::set(zov::ResourceSet* language, zov::ResourceSet* own) {
  language_set = language;
  own_set = own;
}

zov::ResourceSet* c_plugin_resources::language() { return language_set; }

zov::ResourceSet* c_plugin_resources::own() { return own_set; }
