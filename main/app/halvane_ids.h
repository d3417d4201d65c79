#pragma once
// The main program's resource, string, command, dialog, control and timer numbers.

namespace halvane {

// Resources of the main program (bitmaps by these numbers in the resource chain).
namespace res {
inline constexpr int MainFrame = 126;       // menu, accelerators, icon, document string
inline constexpr int ToolBar = 127;         // with the companion-program buttons
inline constexpr int ToolBarPlain = 128;    // without them
inline constexpr int TreeImages = 9;        // program tree images, 13 pixels wide
inline constexpr int Splash = 11;
inline constexpr int AnimatedIcon = 23;     // four frames, 16 pixels wide
inline constexpr int Overview = 19;         // connection picture, from the language library
inline constexpr int InfoPicture = 110;
inline constexpr int InfoIcon = 17;
} // namespace res

// The tree codes of the program tree: online, and an offline connection's.
inline constexpr int OnlineTreeCode = 0;
inline constexpr int OfflineTreeCode = 6;

// Strings.
namespace ids {
inline constexpr unsigned ProgramTab = 61219;      // "Programm"
inline constexpr unsigned OverviewTitle = 61228;   // "Schaubild"
inline constexpr unsigned StillConnected = 61297;
inline constexpr unsigned ParamModeCaption = 61281;
inline constexpr unsigned Password = 61282;
inline constexpr unsigned PasswordGroup = 61283;
inline constexpr unsigned PasswordDamaged = 61284;
inline constexpr unsigned PasswordNotSet = 65301;
inline constexpr unsigned ChangeCaption = 61285;
inline constexpr unsigned OldPassword = 61286;
inline constexpr unsigned NewPassword = 61287;
inline constexpr unsigned NewPasswordAgain = 61288;
inline constexpr unsigned ChangeFailed = 61289;
inline constexpr unsigned WrongPassword = 61290;
inline constexpr unsigned ParameterSetGroup = 61291; // "Parametersatz (Aktiv: %d)"
inline constexpr unsigned FirstSetChoice = 61292;    // 61292..61296
inline constexpr unsigned Close = 61306;             // "Schließen"
inline constexpr unsigned Cancel = 61245;            // "Abbruch"
inline constexpr unsigned OfflineModeNotAvailable = 61263;
inline constexpr unsigned StillInParameterMode = 61280;
inline constexpr unsigned DeviceEndedParameterMode = 61303;
inline constexpr unsigned BusScanConnect = 61307;      // "Verbinden"
inline constexpr unsigned BusScanSearch = 61308;       // "Suchen"
inline constexpr unsigned BusScanCancelSearch = 61309; // "Suche Abbrechen"
inline constexpr unsigned BusScanTitle = 61310;        // "Bus durchsuchen"
inline constexpr unsigned InvalidFileName = 61311;
inline constexpr unsigned UnknownFormat = 61318;
inline constexpr unsigned FolderChoiceCaption = 61319; // "Verzeichnis Auswahl"
inline constexpr unsigned FolderMissing = 61320;       // "Verzeichnis nicht vorhanden."
// The version messages of an offline file (61316, 61317) are those of the connection steps
// (main/connect/c_connect_steps.h).
inline constexpr unsigned ToolBarTitle = 64105;      // "Standard"
inline constexpr unsigned KuvFileFilter = 64106;     // "KUV-Dateien (*.kuv) | *.kuv||"
inline constexpr unsigned ToolBarMoreButtons = 64107; // the tool bar's button for what does not fit
inline constexpr unsigned ProgramMissing = 64320;    // "Das Programm %s wurde nicht gefunden."
inline constexpr unsigned ProgramNotStarted = 64321; // "Das Programm %s konnte nicht gestartet werden."
inline constexpr unsigned OfflineChangesUnsaved = 64380; // offline changes no file holds: save them?
inline constexpr unsigned RelayLost = 64390;             // "Das Gerät %s antwortet nicht mehr. ..."
} // namespace ids

// Texts of menu 126: the popup titles and the menu items, in a block of their own (64000..64099)
// that no other string of the program uses.
namespace menu_text {
inline constexpr unsigned First = 64000;
inline constexpr unsigned FileMenu = 64000;
inline constexpr unsigned ParameterMenu = 64001;
inline constexpr unsigned WindowMenu = 64002;
inline constexpr unsigned HelpMenu = 64003;
inline constexpr unsigned SettingsMenu = 64004;
inline constexpr unsigned CommunicationMenu = 64005;
inline constexpr unsigned ViewMenu = 64006;
inline constexpr unsigned Connect = 64010;
inline constexpr unsigned Disconnect = 64011;
inline constexpr unsigned NewOffline = 64012;
inline constexpr unsigned LoadOffline = 64013;
inline constexpr unsigned CloseOffline = 64014;
inline constexpr unsigned Print = 64015;
inline constexpr unsigned PrinterSettings = 64016;
inline constexpr unsigned Exit = 64017;
inline constexpr unsigned Languages = 64020;
inline constexpr unsigned ChangePassword = 64021;
inline constexpr unsigned Folders = 64022;
inline constexpr unsigned SerialServer = 64025;
inline constexpr unsigned CommDispatcher = 64026;
inline constexpr unsigned CopyParameters = 64030;
inline constexpr unsigned FeederPicture = 64031;
inline constexpr unsigned TileHorz = 64040;
inline constexpr unsigned TileVert = 64041;
inline constexpr unsigned Cascade = 64042;
inline constexpr unsigned NextWindow = 64043;
inline constexpr unsigned CloseAll = 64044;
inline constexpr unsigned SavePositions = 64045;
inline constexpr unsigned Info = 64050;
inline constexpr unsigned ViewToolBar = 64060;
inline constexpr unsigned Last = 64099;
} // namespace menu_text

// Names that assistive tools read out for what shows no text of its own, in a block of their
// own (64200..64219) that no other string of the program uses. The progress pane is named by
// the given "Fortschritt" (61264).
namespace a11y_text {
inline constexpr unsigned MessagePane = 64200;
inline constexpr unsigned ParameterPane = 64201;
inline constexpr unsigned DevicePane = 64202;
inline constexpr unsigned StatusBar = 64203;
inline constexpr unsigned ResizeBar = 64204;
inline constexpr unsigned Progress = 61264;
} // namespace a11y_text

// Status bar indicators (pane 0 is the separator).
namespace pane {
inline constexpr unsigned Progress = 10000;
inline constexpr unsigned ParameterSet = 61216;
inline constexpr unsigned Device = 59152;
} // namespace pane

// Commands.
namespace cmd {
inline constexpr unsigned Measure = 33003;
inline constexpr unsigned ConnectTool = 33004;
inline constexpr unsigned DisconnectTool = 33005;
inline constexpr unsigned OfflineNotAvailable = 33006;
inline constexpr unsigned TileHorzTool = 33007;
inline constexpr unsigned TileVertTool = 33008;
inline constexpr unsigned CascadeTool = 33009;
inline constexpr unsigned NextWindowTool = 33010;
inline constexpr unsigned CloseAllTool = 33011;
inline constexpr unsigned ParameterMode = 33012;
inline constexpr unsigned SavePositionsTool = 33014;
inline constexpr unsigned PrintTool = 33015;
inline constexpr unsigned Connect = 33018;
inline constexpr unsigned Disconnect = 33019;
inline constexpr unsigned Print = 33020;
inline constexpr unsigned PrinterSettings = 33021;
inline constexpr unsigned TileHorz = 33023;
inline constexpr unsigned TileVert = 33024;
inline constexpr unsigned Cascade = 33025;
inline constexpr unsigned NextWindow = 33026;
inline constexpr unsigned CloseAll = 33027;
inline constexpr unsigned SavePositions = 33028;
inline constexpr unsigned NewOffline = 33036;
inline constexpr unsigned LoadOffline = 33037;
inline constexpr unsigned CloseOffline = 33038;
inline constexpr unsigned InPreparation = 33039;
inline constexpr unsigned CopyParameters = 33040;
inline constexpr unsigned FeederPicture = 33045;
inline constexpr unsigned Nothing = 33046;
inline constexpr unsigned Overview = 33047;
inline constexpr unsigned PrintAll = 33049;
inline constexpr unsigned LanguageEnglish = 33052;
inline constexpr unsigned LanguageGerman = 33053;
inline constexpr unsigned ChangePassword = 33055;
inline constexpr unsigned Folders = 33056;
inline constexpr unsigned Info = 33057;
inline constexpr unsigned BusScan = 33061;
inline constexpr unsigned SerialServer = 33062;
inline constexpr unsigned Dispatcher = 33063;
inline constexpr unsigned CopyDeviceToPc = 33064;
inline constexpr unsigned CopyOfflineToDevice = 33065;
inline constexpr unsigned NewOfflineTool = 33066;
inline constexpr unsigned LoadOfflineTool = 33069;
inline constexpr unsigned SaveOffline = 33070;
inline constexpr unsigned SaveOfflineAs = 33071;
inline constexpr unsigned CloseOfflineTool = 33072;
inline constexpr unsigned Languages = 33073;
inline constexpr unsigned RecordViewer = 33074;
inline constexpr unsigned DiagramEditor = 33075;
// The framework's standard commands: the first two are the main program's, the others reach
// the active view.
inline constexpr unsigned FileNew = 57600;
inline constexpr unsigned FileOpen = 57601;
inline constexpr unsigned FileSave = 57603;
inline constexpr unsigned EditCopy = 57634;
inline constexpr unsigned EditCut = 57635;
inline constexpr unsigned EditPaste = 57637;
inline constexpr unsigned EditUndo = 57643;
inline constexpr unsigned NextPane = 57680;
inline constexpr unsigned PreviousPane = 57681;
// The framework's command that shows and hides the tool bar.
inline constexpr unsigned ViewToolBar = 59392;
inline constexpr unsigned Exit = 57665;
} // namespace cmd

// Program-tree item data of the main program's own items.
namespace item {
inline constexpr int Overview = int(0x80000000u);
inline constexpr int PrinterSettings = int(0x80000001u);
inline constexpr int ChangePassword = int(0x80000002u);
inline constexpr int CloseAll = int(0x80000003u);
inline constexpr int TileHorz = int(0x80000004u);
inline constexpr int TileVert = int(0x80000005u);
inline constexpr int Cascade = int(0x80000006u);
inline constexpr int CloseAllToo = int(0x80000007u);
} // namespace item

// Timers.
namespace timer {
inline constexpr unsigned Splash = 1;
inline constexpr unsigned Animation = 1050;
inline constexpr unsigned StatusPoll = 1051;
inline constexpr unsigned AnimationMs = 200;
inline constexpr unsigned StatusPollMs = 2500;
inline constexpr unsigned SplashMs = 2500;
} // namespace timer

// Document templates: their ids in the application's template list.
namespace doc {
inline constexpr int Overview = 0;
inline constexpr int Measured = 128;
inline constexpr int Parameters = 129;
inline constexpr int DigitalIo = 130;
} // namespace doc

} // namespace halvane
