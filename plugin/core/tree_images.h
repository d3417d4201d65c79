#pragma once
// The image list of the plug-in's program-tree items: 48 pictures of 16 x 16 pixels. An item
// names its picture by its index in the list; the views' side builds the list by loading, for
// each index in turn, the icon of the id that icon_ids gives.

#include <array>

namespace tree_image {

inline constexpr int Count = 48;

// The icon id of each index, in list order.
inline constexpr std::array<int, Count> icon_ids{
    847, 849, 815, 852, 862, 866, 864, 867, 886, 894, 898, 907, // 0-11
    912, 927, 854, 931, 935, 933, 937, 939, 941, 945, 947, 943, // 12-23
    955, 953, 951, 949, 961, 963, 979, 981, 983, 916, 918, 919, // 24-35
    934, 940, 948, 957, 962, 964, 965, 971, 972, 973, 917, 985, // 36-47
};

// The indexes the tree uses.
inline constexpr int Folder = 0;         // a folder while online
inline constexpr int LedRouting = 2;
inline constexpr int Root = 3;
inline constexpr int ResetFunctions = 4;
inline constexpr int StatisticParameters = 6;
inline constexpr int DisturbanceRecorder = 7;
inline constexpr int SignalRelayParameters = 8;
inline constexpr int DigitalInputParameters = 9;
inline constexpr int SetDateTime = 10;
inline constexpr int ServiceData = 11;
inline constexpr int Profibus = 12;
inline constexpr int CanDeviceNumber = 13;
inline constexpr int MeasuredValues = 14;
inline constexpr int Statistics = 15;
inline constexpr int EventRecorder = 16;
inline constexpr int FaultRecorder = 17;
inline constexpr int SwitchableSets = 20; // the dialog, online
inline constexpr int ProtectionSetBase = 23; // + the set (1 to 4): the functions of that set
inline constexpr int OfflineFolder = 28;  // a folder while offline
inline constexpr int SignalRelays = 30;
inline constexpr int DigitalInputs = 31;
inline constexpr int SwitchableSetsOffline = 32; // the parameter window, offline
inline constexpr int Modbus = 33;
inline constexpr int LogicParameters = 34;
inline constexpr int Iec103 = 35;
inline constexpr int LogicStatus = 36;
inline constexpr int Interlocking = 37;
inline constexpr int ControlTimes = 39;
inline constexpr int ExternalProtection = 40;
inline constexpr int InternalProtection = 41;
inline constexpr int ParameterTest = 43;
inline constexpr int AnalogInputs = 44;
inline constexpr int TapChanger = 45;
inline constexpr int FieldParameters = 46;
inline constexpr int TripAcknowledgement = 47;

} // namespace tree_image
