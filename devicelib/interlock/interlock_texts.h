#pragma once
// The numbers of the interlocking dialogs' texts in data/language/Pentrix_KUV2_F5.tsv (shown
// through zov::gui::text), and the built-in tables of that file.

namespace zov::gui {
class StringTable;
}

namespace devicelib {
namespace ilock_texts {

inline constexpr unsigned switchgear_s1 = 62489; // 62489 .. 62493: "S1" .. "S5"
inline constexpr unsigned no_operand = 62502;    // 62502 .. 62517: "----", "SG1 ON" .. "SG5 FAIL"
inline constexpr unsigned operand_texts = 16;
inline constexpr unsigned on_heading = 62586;
inline constexpr unsigned off_heading = 62587;
inline constexpr unsigned and_operand = 63000;
inline constexpr unsigned operand = 63001;
inline constexpr unsigned on_condition = 63002;
inline constexpr unsigned off_condition = 63003;
inline constexpr unsigned or_term = 63004;
inline constexpr unsigned term = 63005;
inline constexpr unsigned select_caption = 63006;
inline constexpr unsigned editor_caption = 63900;
inline constexpr unsigned page_caption = 63901;
inline constexpr unsigned switchgears_group = 63902;
inline constexpr unsigned select_switchgear = 63903;
inline constexpr unsigned save = 63904;
inline constexpr unsigned cancel = 63905;
inline constexpr unsigned cell_name = 63906;

} // namespace ilock_texts

// The texts of data/language/Pentrix_KUV2_F5.tsv built in, German or English.
zov::gui::StringTable& interlock_string_table(bool german);

} // namespace devicelib
