/*
 * Maps the printout's header text and fonts to named registry values and supplies defaults for
 * what can't be used. Reads and writes each open a short-lived prefs_key, whose destructor closes
 * the registry key; values_of tells them which names and defaults belong to a font row.
 */
#include "main/app/print_settings_store.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

namespace print_settings {

namespace {

struct font_values {
  const char* face_name;
  const char* face_default;
  const char* size_name;
  int size_default;
};

font_values values_of(font_row row) {
  switch (row) {
  case font_row::header:
    return {prefs::printer_header_font, prefs::printer_header_font_default, prefs::printer_header_font_size,
            prefs::printer_header_font_size_default};
  case font_row::text:
    return {prefs::printer_text_font, prefs::printer_text_font_default, prefs::printer_text_font_size,
            prefs::printer_text_font_size_default};
  // The footer shares the return after the switch, so the function also has a result for a value
  // outside the enumeration.
  case font_row::footer:
    break;
  }
  return {prefs::printer_footer_font, prefs::printer_footer_font_default, prefs::printer_footer_font_size,
          prefs::printer_footer_font_size_default};
}

bool usable_size(int size) { return size >= smallest_size && size <= largest_size; }

// The preferences key, opened for reading (never created) or for writing (created).
class prefs_key {
public:
  explicit prefs_key(bool for_writing) {
    // A failed open is only remembered in m_open: reads then give their fallback and writes return
    // false.
    m_open = for_writing ? m_registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path)
                         : m_registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path);
  }
  ~prefs_key() { m_registry.Close(); }

  // An empty text reads as fallback unless empty_allowed.
  std::string text(const char* name, const char* fallback, bool empty_allowed) {
    CString value;
    return m_open && m_registry.Read(name, value) && (empty_allowed || !value.empty()) ? std::string(value) : fallback;
  }

  int size(const char* name, int fallback) {
    int value = fallback;
    // Both limits are usable: a stored 1 or 500 is returned, while 0 or 501 gives the fallback.
    return m_open && m_registry.Read(name, value) && usable_size(value) ? value : fallback;
  }

  bool write(const char* name, const std::string& text) { return m_open && m_registry.Write(name, text.c_str()); }
  bool write(const char* name, int number) { return m_open && m_registry.Write(name, number); }

private:
  CRegistry m_registry{HKEY_LOCAL_MACHINE};
  bool m_open = false;
};

} // namespace

font_choice read_font(font_row row) {
  const font_values values = values_of(row);
  prefs_key key(false);
  return {key.text(values.face_name, values.face_default, false), key.size(values.size_name, values.size_default)};
}

bool write_font(font_row row, const font_choice& font) {
  // Checked before the key is opened for writing, so a refused font doesn't even create the key.
  if (font.face.empty() || !usable_size(font.size))
    return false;
  const font_values values = values_of(row);
  prefs_key key(true);
  // The result is kept in a variable so that the size is written even when the face fails; joining
  // the two calls with && would skip the second. Success needs both.
  const bool face_written = key.write(values.face_name, font.face);
  return key.write(values.size_name, font.size) && face_written;
}

std::string read_header_text() {
  // Passes true for empty_allowed, so a header the user has blanked stays blank and doesn't return
  // as the default. The temporary key lives until the text has been copied out.
  return prefs_key(false).text(prefs::printer_header_text, prefs::printer_header_text_default, true);
}

bool write_header_text(const std::string& text) { return prefs_key(true).write(prefs::printer_header_text, text); }

} // namespace print_settings
