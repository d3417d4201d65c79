#pragma once
// The string ids the language dialog shows: they are the main program's texts (its title, the
// restart note and the dialog template's buttons and caption), and the main program names the
// shared ones from here.

namespace language_ids {
inline constexpr unsigned AppTitle = 57344;      // "Halvane Soft"
inline constexpr unsigned RestartNeeded = 61315; // the new language shows after a restart
inline constexpr unsigned OkText = 64100;        // "OK"
inline constexpr unsigned CancelText = 64101;    // "Abbrechen"
inline constexpr unsigned LanguageCaption = 64102;

// The names of the languages in the program's own language: by the full language identifier,
// else by its primary language (the low 10 bits).
struct LanguageNameText {
  unsigned language;
  unsigned text;
};
inline constexpr LanguageNameText FullLanguageNames[] = {
    {0x0407, 65010}, // "Deutsch (Deutschland)"
    {0x0809, 65011}, // "Englisch (Vereinigtes Königreich)"
    {0x0409, 65012}, // "Englisch (Vereinigte Staaten)"
};
inline constexpr LanguageNameText PrimaryLanguageNames[] = {
    {0x07, 65013}, // "Deutsch"
    {0x09, 65014}, // "Englisch"
};
} // namespace language_ids
