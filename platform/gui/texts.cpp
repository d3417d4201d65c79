/*
 * Looks texts up through the core string loader and switches the language table it reads.
 */
#include "platform/gui/texts.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

namespace zov::gui {

QString text(unsigned id) { return to_qstring(zov::load_string(id)); }

void use_texts(text_language language, StringTable& german, StringTable& english) {
  const bool in_german = language == text_language::german;
  // The table to use goes first, the one to take out second.
  ResourceChain::use_one_of(in_german ? &german : &english, in_german ? &english : &german);
}

} // namespace zov::gui
