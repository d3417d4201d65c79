#pragma once
// The string ids of the parameter-set copies, the copy dialogs and the panel picture transfer.
// The texts from 58880 on are in the block 58880..58899, which no other string id uses.

namespace plugin_ids::text {

// Parameter-set files and their PC copies.
inline constexpr unsigned SetFileInterfaceTooOld = 20199; // "Interface zu alt"
inline constexpr unsigned SetFileInternalError = 20200;   // "Interner Fehler"
inline constexpr unsigned WrongFile = 20201;              // "Falsche Datei"
inline constexpr unsigned DeviceReadError = 20202;        // "Fehler beim Lesen in KUV"
inline constexpr unsigned DeviceTypeUnknown = 20203;      // "Gerät Typ nicht erkannt"
inline constexpr unsigned WrongTypeOrSet = 20204;         // "Falscher Gerätetyp oder Parametersatz"
inline constexpr unsigned WrongSoftwareVersion = 20205;   // "Falsche Software Versionsnummer"
inline constexpr unsigned WrongFileName = 20208;          // "Falsche Dateiname"
inline constexpr unsigned FileMissing = 20209;            // "Datei %s nicht vorhanden"
inline constexpr unsigned ReplaceInOneStepImpossible = 58880; // "Das KUV kann die Datei %s nicht ... ersetzen ..."
inline constexpr unsigned DeviceDiskFull = 58881;         // "Der Speicher des KUV ist voll: ..."

// The copy dialogs.
inline constexpr unsigned CopySetsCaption = 20185;        // "Parametersätze kopieren"
inline constexpr unsigned FromSet = 20186;                // "Von Parametersatz"
inline constexpr unsigned ToSet = 20187;                  // "Nach Parametersatz"
inline constexpr unsigned SourceIsTarget = 20188;         // "Quelle und Ziel identisch"
inline constexpr unsigned ErrorCaption = 20189;           // "Fehler"
inline constexpr unsigned FromKuvToPc = 20192;            // "Vom KUV zum PC"
inline constexpr unsigned FromPcToKuv = 20193;            // "Vom PC zum KUV"
inline constexpr unsigned Attention = 20194;              // "Achtung"
inline constexpr unsigned WithinKuv = 20197;              // "Innerhalb von KUV"
inline constexpr unsigned BetweenKuvAndPc = 20198;        // "Zwischen KUV und PC"
inline constexpr unsigned AllParameterSets = 20207;       // "alle Parametersätze"
inline constexpr unsigned CloseDialog = 20210;            // "Schließen"
inline constexpr unsigned DeviceResetCaption = 20212;     // "Zurücksetzung beim KUV"
inline constexpr unsigned ActiveSetNotSwitchable = 20214; // "Kopieren auf aktiven Schutz Parametersatz  %d  unzulässig, ..."
inline constexpr unsigned CopyWarningCaption = 20215;     // "Parametersätze innerhalb von KUV kopieren "
inline constexpr unsigned ActiveSetWarning = 20216;       // "... Es wird auf den aktiven  Parametersatz %d kopiert. ..."
inline constexpr unsigned SystemSetWarning = 20222;       // "... Es wird auf den Systemparametersatz kopiert. ..."
inline constexpr unsigned AllSetsWarning = 20223;         // "... Es werden alle Parametersaetze kopiert. ..."
inline constexpr unsigned RestartKuvByHand = 57614;       // "Bitte Neustart bei den KUV durchführen."
inline constexpr unsigned SetCopied = 57634;              // "Parametersatz erfolgreich kopiert"
inline constexpr unsigned SetNotCopied = 57635;           // "ERROR: Parametersatz wurde nicht kopiert"
inline constexpr unsigned ProtectionSetEntry = 57670;     // "Schutzparameter"
inline constexpr unsigned SetChoiceLabel = 20081;         // "Parametersatz"
inline constexpr unsigned CopyAnimationName = 58882;      // "Kopiervorgang"
inline constexpr unsigned SetPictureName = 58883;         // "Parametersätze"
inline constexpr unsigned RestartAnimation = 58884;       // "Neu starten"

// The panel picture.
inline constexpr unsigned PanelPictureCaption = 20191;    // "Abzweigbild laden"
inline constexpr unsigned RestartPanelByHand = 20195;     // "Bitte Neustart bei den QVD durchführen."
inline constexpr unsigned InvalidFileName = 20196;        // "Ungültige Datei Name"
inline constexpr unsigned ReplacePanelPicture = 57672;    // "Vorhandenes Abzweigsteuerbild  *.sl im KUV ersetzen?"
inline constexpr unsigned PictureForOtherType = 57673;    // "Ausgewählte Abzweigsteurbild ist nicht für diesen Gerätetyp."
inline constexpr unsigned NoPanelPicture = 57674;         // "Im KUV ist kein Abzweigsteuerbild vorhanden! "
inline constexpr unsigned PictureFormatNotAllowed = 57675; // "Das Format der Abzweigsteuerbilddatei  ist für das KUV nicht erlaubt!"
inline constexpr unsigned PictureNotDeleted = 57676;      // "Das Abzweigsteuerbild läßt sich nicht löschen!"

} // namespace plugin_ids::text
