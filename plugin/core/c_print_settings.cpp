#include "plugin/core/c_print_settings.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "plugin/core/plugin_ids.h"

namespace {

// The footer flag the parameter-list printer's layout is given.
constexpr int FooterFlag = 1;

// The print settings as stored, each missing value replaced by its default. Reading never
// creates the preferences key.
class print_preferences {
public:
  print_preferences() { m_registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path); }
  ~print_preferences() { m_registry.Close(); }

  std::string text(const char* name, const char* fallback) {
    CString value;
    return m_registry.Read(name, value) ? value : fallback;
  }

  // The stored header, an 8-bit (Windows-1252) text as the store keeps it, as it is printed.
  std::string header_text() {
    return zov::cp1252_to_utf8(text(prefs::printer_header_text, prefs::printer_header_text_default));
  }

  int number(const char* name, int fallback) {
    int value = fallback;
    m_registry.Read(name, value);
    return value;
  }

private:
  CRegistry m_registry{HKEY_LOCAL_MACHINE};
};

std::string footer_of(const char* caption) {
  const std::string line = zov::load_string(plugin_ids::text::PrintFooterLine);
  return caption ? std::string(caption) + "\r\n" + line : line;
}

} // namespace

int print_footer_text(const char* caption, std::string& header, std::string& footer) {
  header = print_preferences().header_text();
  footer = footer_of(caption);
  return 1;
}

int print_footer_text_old(c_print_page_layout* layout, const char* caption) {
  if (!layout)
    return 0;
  print_preferences stored;
  layout->set_header_text(stored.header_text());
  layout->set_header_font(stored.text(prefs::printer_header_font, prefs::printer_header_font_default),
                          stored.number(prefs::printer_header_font_size, prefs::printer_header_font_size_default));
  layout->set_text_font(stored.text(prefs::printer_text_font, prefs::printer_text_font_default),
                        stored.number(prefs::printer_text_font_size, prefs::printer_text_font_size_default));
  layout->set_footer_font(stored.text(prefs::printer_footer_font, prefs::printer_footer_font_default),
                          stored.number(prefs::printer_footer_font_size, prefs::printer_footer_font_size_default));
  layout->set_footer_text(footer_of(caption), FooterFlag);
  return 1;
}
