#pragma once
// Qt's own texts in the program's language: the standard buttons of message boxes ("Ja",
// "Nein"), the file and folder dialogs, the context menus of edit fields. They come from the
// translations Qt ships; English, the language Qt is written in, needs none.

#include <string>
#include <string_view>

namespace zov::gui {

/// Makes Qt's own texts speak the language of an ISO 639 code ("de", "en"): loads Qt's
/// translation of that language in place of the one loaded before. Answers whether Qt's texts
/// are in that language now; when no translation of it is installed they are English. An empty
/// code is English (a locale that names no language, zov::user_locale_language_code). The
/// settings store's boxes speak it as well (platform/registry/store_texts.h), German or English.
bool use_qt_language(std::string_view iso_code);

/// The ISO code of the language Qt's texts speak now: "en" until another one was loaded.
std::string qt_language();

} // namespace zov::gui
