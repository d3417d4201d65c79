#pragma once
// String ids of the record viewer's texts (data/language/Kelvara.tsv). The texts the loaded
// libraries name are those of their interfaces.

#include "interfaces/c_comtrade_file.h"

namespace viewer::ids {

inline constexpr unsigned LoadFailed = 61450;
inline constexpr unsigned LoadFailedDetails = 61451;     // name, second text, type, version
inline constexpr unsigned UnknownDataSource = 61463;     // type
inline constexpr unsigned LibraryNeeded = 61464;         // library name
inline constexpr unsigned SnapshotQuestion = 61474;
inline constexpr unsigned OutputFileError = 61496;
inline constexpr unsigned ComtradeExportFilter = 61498;

inline constexpr unsigned StateUnknown = 61490;
inline constexpr unsigned StateOn = 61491;
inline constexpr unsigned StateOff = 61492;

// The title of the program and its message boxes.
inline constexpr unsigned AppTitle = 57344;

// The chart, the status bar and the printout.
inline constexpr unsigned CursorPaneWidth = 61447;
inline constexpr unsigned StatusPaneWidth = 61448;
inline constexpr unsigned SampleStatus = 61449;
inline constexpr unsigned PrintFooter = 61455;
inline constexpr unsigned PrintPageLine = 61456;
inline constexpr unsigned RowsTooTall = 61457;
inline constexpr unsigned CursorStatus = 61479;

// Commands: their ids, and their status texts under the same ids ("prompt\ntool tip").
inline constexpr unsigned CmdOpen = 32771;
inline constexpr unsigned CmdTimestamps = 32772;
inline constexpr unsigned CmdCursors = 32774;
inline constexpr unsigned CmdUnzoom = 32775;
inline constexpr unsigned CmdZoom = 32776;
inline constexpr unsigned CmdPoints = 32777;
inline constexpr unsigned CmdData = 32778;
inline constexpr unsigned CmdGrid = 32780;
inline constexpr unsigned CmdMaxWidth = 32783;
inline constexpr unsigned CmdZoomBack = 32793;
inline constexpr unsigned CmdToolBarSpare = 32797; // the tool bar's button without a command: shown disabled
inline constexpr unsigned CmdSnapshot = 32798;
inline constexpr unsigned CmdPreferences = 32799;
inline constexpr unsigned CmdValuesBar = 32800;
inline constexpr unsigned CmdDigital = 32802;
inline constexpr unsigned CmdExportAscii = 32803;
inline constexpr unsigned CmdExportTavik = 32804;
inline constexpr unsigned CmdExportComtrade = 32805;
inline constexpr unsigned CmdPrint = 57607;
inline constexpr unsigned CmdAbout = 57664;
inline constexpr unsigned CmdExit = 57665;
inline constexpr unsigned CmdToolbar = 59392;
inline constexpr unsigned CmdStatusBar = 59393;

// The "Values" bar and the preferences.
inline constexpr unsigned PreferencesCaption = 61475;
inline constexpr unsigned SnapshotNo = 61476;
inline constexpr unsigned SnapshotAutomatic = 61477;
inline constexpr unsigned SnapshotAsk = 61478;
inline constexpr unsigned ValuesCaption = 61480;
inline constexpr unsigned ValuesValue = 61481;
inline constexpr unsigned ValuesName = 61482;
inline constexpr unsigned ValuesSample = 61483;
inline constexpr unsigned ValuesTime = 61484;

// Menus, panes and the program's own messages.
inline constexpr unsigned MenuFile = 62001;
inline constexpr unsigned MenuOpen = 62002;
inline constexpr unsigned MenuFiles = 62003;
inline constexpr unsigned MenuLastDocument = 62004;
inline constexpr unsigned MenuPrint = 62005;
inline constexpr unsigned MenuExit = 62008;
inline constexpr unsigned MenuExport = 62009;
inline constexpr unsigned MenuAscii = 62010;
inline constexpr unsigned MenuTavik = 62011;
inline constexpr unsigned MenuComtrade = 62012;
inline constexpr unsigned MenuPreferences = 62013;
inline constexpr unsigned MenuEdit = 62014;
inline constexpr unsigned MenuView = 62015;
inline constexpr unsigned MenuToolbar = 62016;
inline constexpr unsigned MenuStatusBar = 62017;
inline constexpr unsigned MenuHelp = 62018;
inline constexpr unsigned MenuAbout = 62020;
inline constexpr unsigned PaneChannels = 62030;
inline constexpr unsigned PaneRuler = 62031;
inline constexpr unsigned PaneChart = 62032;
inline constexpr unsigned PaneToolbar = 62033;
inline constexpr unsigned PaneSplitter = 62034;
inline constexpr unsigned PaneSplitterBar = 62035;
inline constexpr unsigned PaneToolbarExtension = 62036;
inline constexpr unsigned PaneSeparator = 62037;
inline constexpr unsigned PaneStatusBar = 62038;
inline constexpr unsigned PaneValueTip = 62039;
inline constexpr unsigned AbsolutePathOnly = 62040;
inline constexpr unsigned ErrorCaption = 62041;
inline constexpr unsigned PaneMenuBar = 62042;
inline constexpr unsigned PaneHorizontalScrollBar = 62043;
inline constexpr unsigned PaneVerticalScrollBar = 62044;
inline constexpr unsigned PaneRulerAndChart = 62045;
inline constexpr unsigned PaneClose = 62046;
inline constexpr unsigned PaneFloat = 62047;
inline constexpr unsigned PaneSizeGrip = 62048;
inline constexpr unsigned PaneMessage = 62049;
inline constexpr unsigned AboutCaption = 62050;
inline constexpr unsigned AboutProgram = 62051;
inline constexpr unsigned AboutMaker = 62052;
inline constexpr unsigned AboutLink = 62055; // the project's web address
inline constexpr unsigned ButtonOk = 62053;
inline constexpr unsigned ButtonCancel = 62054;

// The preferences sheet.
inline constexpr unsigned PageDisplay = 62070;
inline constexpr unsigned PagePrinting = 62071;
inline constexpr unsigned PageSnapshot = 62072;
inline constexpr unsigned PageFonts = 62073;
inline constexpr unsigned GroupHeightPixel = 62074;
inline constexpr unsigned GroupWidthPixel = 62075;
inline constexpr unsigned GroupMargins = 62076;
inline constexpr unsigned MarginTop = 62077;
inline constexpr unsigned MarginLeft = 62078;
inline constexpr unsigned MarginBottom = 62079;
inline constexpr unsigned MarginRight = 62080;
inline constexpr unsigned GroupHeightMm = 62081;
inline constexpr unsigned SnapshotLoadLabel = 62082;
inline constexpr unsigned SnapshotSaveLabel = 62083;
inline constexpr unsigned SnapshotAskLabel = 62084;
inline constexpr unsigned FontHeader = 62085;
inline constexpr unsigned FontDisplay = 62086;
inline constexpr unsigned FontFooter = 62087;
inline constexpr unsigned FontSelect = 62088;
inline constexpr unsigned FontSizeRange = 62089; // smallest and largest size in points
// Open dialog filters: the disturbance records first, or the COMTRADE files first.
inline constexpr unsigned OpenFilterRecordsFirst = 61530;
inline constexpr unsigned OpenFilterComtradeFirst = 61531;
inline constexpr unsigned InternalError = 61532;
inline constexpr unsigned OutputWriteError = 61533; // file name, reason

// Refusals of the COMTRADE reader library, which names them through CComtradeFile.
inline constexpr unsigned ComtradeSeveralRates = comtrade::text::several_rates;
inline constexpr unsigned ComtradeNoRate = comtrade::text::no_rate;
inline constexpr unsigned ComtradeDataMissing = comtrade::text::data_missing;
inline constexpr unsigned ComtradeDataDamaged = comtrade::text::data_damaged;
inline constexpr unsigned ComtradeFileType = comtrade::text::file_type;
inline constexpr unsigned ComtradeConfiguration = comtrade::text::configuration;
inline constexpr unsigned ComtradeTimeCode = comtrade::text::time_code;
inline constexpr unsigned ComtradeDataNotFile = comtrade::text::data_not_file;
inline constexpr unsigned ComtradeDataShort = comtrade::text::data_short;
inline constexpr unsigned ComtradeSample = comtrade::text::sample;
inline constexpr unsigned ComtradeTooManyChannels = comtrade::text::too_many_channels;
inline constexpr unsigned ComtradeTooLarge = comtrade::text::too_large;
inline constexpr unsigned ComtradeNoMemory = comtrade::text::no_memory;
inline constexpr unsigned ComtradeDataLineEnds = comtrade::text::data_line_ends;
// The viewer's own refusals of a configuration file.
inline constexpr unsigned ComtradeConfigurationTooLarge = 61566; // file name, the most bytes read
inline constexpr unsigned ComtradeLineEnds = 61591;             // file name (its lines end with CR alone)

// The channel tree and its item commands.
inline constexpr unsigned FolderAnalog = 61452;
inline constexpr unsigned FolderDigital = 61453;
inline constexpr unsigned FolderDisplay = 61454;
inline constexpr unsigned FolderLogical = 61466;
inline constexpr unsigned MenuCopy = 61458;
inline constexpr unsigned MenuDisplayFactor = 61467;
inline constexpr unsigned MenuRemove = 61485;
inline constexpr unsigned MenuInfo = 62100;
inline constexpr unsigned MenuColour = 62101;
inline constexpr unsigned CmdCopyRow = 32784;
inline constexpr unsigned CmdInfo = 32788;
inline constexpr unsigned CmdColour = 32794;
inline constexpr unsigned CmdDisplayFactor = 32795;
inline constexpr unsigned CmdRemove = 32801;
inline constexpr unsigned TipInterpolated = 62102;

// The snapshot file.
inline constexpr unsigned SnapshotWriteProtected = 61469;
inline constexpr unsigned SnapshotReplace = 61470;
inline constexpr unsigned SnapshotWriteFailed = 61471;
inline constexpr unsigned SnapshotLoadQuestion = 61472;
inline constexpr unsigned SnapshotLoadFailed = 61473;
inline constexpr unsigned SnapshotCaption = 61536;
inline constexpr unsigned SnapshotTooManyRows = 61590; // rows in the file, the limit
// Shown by the record converter (loaded into the viewer): samples named, the limit.
inline constexpr unsigned RecordSamplesWithoutBlock = recorder_text::samples_without_block;
inline constexpr unsigned RecordIncorrectDigitalTracks = recorder_text::incorrect_digital_tracks;
// A record whose samples do not fit the memory available: megabytes needed, available.
inline constexpr unsigned RecordNoMemory = 61611;

// The exports.
inline constexpr unsigned TextExportFilter = 61495;
inline constexpr unsigned TavikExportFilter = 61497;
inline constexpr unsigned ExportOwnFile = 61534;  // path
inline constexpr unsigned ExportReplace = 61535;  // path

// The dialogs.
inline constexpr unsigned PrintPagesBreakManual = 61459;
inline constexpr unsigned PrintPagesBreakAutomatic = 61460;
inline constexpr unsigned PrintPagesChannel = 61461;
inline constexpr unsigned PrintPagesCount = 61462;
inline constexpr unsigned PrintPagesCountOne = 62135; // "1 Seite zu drucken"
inline constexpr unsigned InfoText = 61486;
inline constexpr unsigned ExportNeedsName = 61494;
inline constexpr unsigned InfoCaption = 62110;
inline constexpr unsigned InfoGroup = 62111;
inline constexpr unsigned ColourCaption = 62112;
inline constexpr unsigned ColourButton = 62113;
inline constexpr unsigned FactorCaption = 62114;
inline constexpr unsigned FactorLabel = 62115;
inline constexpr unsigned FactorRange = 62116;
inline constexpr unsigned PrintPagesCaption = 62117;
inline constexpr unsigned PrintPagesPrint = 62118;
inline constexpr unsigned PrintPagesInsert = 62119;
inline constexpr unsigned PrintPagesRemove = 62120;
inline constexpr unsigned ExportCaption = 62121;
inline constexpr unsigned ExportChannels = 62122;
inline constexpr unsigned ExportFileName = 62123;
inline constexpr unsigned ExportBrowse = 62124;
inline constexpr unsigned InfoList = 62125;
inline constexpr unsigned PrintPagesList = 62126;

// The rest of the main menu: the recent file, print preview and set-up, the help file.
inline constexpr unsigned CmdPrintSetup = 57606;
inline constexpr unsigned CmdPrintPreview = 57609;
// Commands of the keyboard alone (no menu item, no button).
inline constexpr unsigned CmdFileNew = 57600;  // Ctrl+N
inline constexpr unsigned CmdNextPane = 57680; // F6
inline constexpr unsigned CmdPrevPane = 57681; // Shift+F6
inline constexpr unsigned CmdLastDocument = 57616;
inline constexpr unsigned CmdHelp = 57670;
inline constexpr unsigned MenuPrintPreview = 62006;
inline constexpr unsigned MenuPrintSetup = 62007;
inline constexpr unsigned MenuHelpContents = 62019;
inline constexpr unsigned HelpCaption = 62061;
inline constexpr unsigned HelpText = 62062;
inline constexpr unsigned ButtonClose = 62063;

// The names of the status panes while they show nothing.
inline constexpr unsigned PaneCursorRange = 62056;
inline constexpr unsigned PaneSampleAtMouse = 62057;

// The progress of a long load.
inline constexpr unsigned LoadProgressText = 62058; // path
inline constexpr unsigned LoadProgressStop = 62059;
inline constexpr unsigned LoadProgressBar = 62060;

} // namespace viewer::ids
