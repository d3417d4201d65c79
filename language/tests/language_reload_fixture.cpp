// A module that links the language manager, as the device plug-in does, and loads the
// English language library of the program when asked. The tests load and free it again and
// again, as the main program does with the plug-in at every connect.

#include "language/c_language_dll.h"
#include "platform/loader/zov_exports.h"

namespace {

zov::gui::ResourceProvider* load_english() {
  constexpr uint16_t english = 0x09;
  c_language_dll languages("Halvane");
  return languages.select(english) ? languages.language_resources() : nullptr;
}

} // namespace

ZOV_EXPORT_TABLE(ZOV_EXPORT("load_english", &load_english))
