// The shared library Pentrix_KUV2_F5: its code is the pentrix_kuv2_ui library, linked in whole;
// its version script (CMakeLists.txt) names what it exports.
