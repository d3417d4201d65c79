/*
 * Holds the one language setting of the process and composes a StoreText in it, filling nested
 * texts from the inside out.
 */
#include "platform/registry/store_texts.h"

#include "platform/text/text_fill.h"

#include <atomic>

namespace zov::language {
const char* store_strings_de(unsigned id);
const char* store_strings_en(unsigned id);
} // namespace zov::language

namespace zov {
namespace {

// Atomic, so one thread may compose a text while another sets the language.
std::atomic<StoreLanguage> g_language{StoreLanguage::english};

} // namespace

void use_store_language(std::string_view iso_code) {
  g_language = iso_code == "de" ? StoreLanguage::german : StoreLanguage::english;
}

StoreLanguage store_language() { return g_language; }

std::string_view store_table_text(StoreLanguage language, StoreTextId id) {
  const unsigned number = static_cast<unsigned>(id);
  const char* text = language == StoreLanguage::german ? language::store_strings_de(number)
                                                       : language::store_strings_en(number);
  // A string_view must not be built from a null pointer, so a missing text becomes an empty one.
  return text ? std::string_view(text) : std::string_view();
}

std::string StoreText::in(StoreLanguage language) const {
  if (!from_table())
    return m_value;
  std::vector<std::string> texts;
  texts.reserve(m_values.size());
  for (const StoreText& value : m_values)
    texts.push_back(value.in(language));
  // These views point into texts, so they are made once it is complete and it must outlive the
  // fill.
  const std::vector<std::string_view> filled(texts.begin(), texts.end());
  return fill_placeholders(store_table_text(language, m_id), filled);
}

} // namespace zov
