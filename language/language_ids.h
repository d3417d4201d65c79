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
} // namespace language_ids
