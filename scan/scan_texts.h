#pragma once
// The texts of the bus scan library. The five caller texts (title and buttons), which the
// callers set through SetTexte and which last until the library is unloaded; and the
// library's own texts (data/language/Scan_KUV.tsv) in German or in English.

#include "interfaces/scan_kuv_exports.h"

#include <QString>

#include <string>

namespace scan_texts {

// Stores a caller text; false (nothing changed) for a value outside 0..4.
bool set_caller_text(int which, std::string text);
QString caller_text(ScanTexte which);
// Empties the caller texts (the library's start).
void clear_caller_texts();

enum class language { german, english };
// German when the main program's language (its "Language" setting, else the system's) is
// German; English otherwise.
language current_language();

// The library's own text id in language, with "%d" filled in by number when given.
QString text(language lang, unsigned id);
QString text(language lang, unsigned id, int number);

// Ids of the library's texts beyond the numbered ten of slot_states.h.
namespace id {
inline constexpr unsigned RegistryFailed = 11;
inline constexpr unsigned ChoiceCaption = 12;
inline constexpr unsigned FirstDevice = 13;
inline constexpr unsigned SecondDevice = 14;
inline constexpr unsigned Ok = 15;
inline constexpr unsigned Cancel = 16;
inline constexpr unsigned SlotLabel = 17;
inline constexpr unsigned VersionCaption = 18;
inline constexpr unsigned TypeCaption = 19;
inline constexpr unsigned SlotButtonName = 20;
inline constexpr unsigned RescanButtonName = 21;
inline constexpr unsigned AnimationName = 22;
inline constexpr unsigned BusPictureName = 23;
} // namespace id

} // namespace scan_texts
