#pragma once
// The write-lock dialogs: their template numbers, control ids and texts (numbers in
// data/language/Pentrix.tsv).

namespace pentrix::file_dialogs {

namespace dialog {
inline constexpr int unlock = 178;          // the password of a write-locked drawing
inline constexpr int change_password = 208;
inline constexpr int password_input = 209;  // the password of a locked save
inline constexpr int options = 203;         // write lock and version information
} // namespace dialog

// Bitmap 202 of dialog 178: a drawing with a padlock.
inline constexpr const char* lock_picture = ":/pentrix_artwork/write_lock_picture.svg";

namespace control {
inline constexpr int read_only = 1009; // dialog 178: open with the write lock (read only)
inline constexpr int unlock_password = 1015;
inline constexpr int current_password = 1051;
inline constexpr int new_password = 1054;
inline constexpr int confirmation = 1053;
inline constexpr int password_input = 1058;
inline constexpr int change_password = 1052;
inline constexpr int auto_save = 1053;        // in dialog 203
inline constexpr int stored_password = 1055;
inline constexpr int version_dialog = 1056;
inline constexpr int creator = 1057;
inline constexpr int tree = 101; // dialog 203: the date, the time and the comment
inline constexpr int prompt_text = 1070; // the static texts
inline constexpr int lock_note = 1071;
inline constexpr int lock_picture = 1072; // dialog 178: bitmap 202
} // namespace control

namespace text {
inline constexpr unsigned comments_placeholder = 62539; // "Comments..."
inline constexpr unsigned date_and_time = 62553;
inline constexpr unsigned date = 62554;
inline constexpr unsigned time = 62555;
inline constexpr unsigned additional_comment = 62556;
inline constexpr unsigned comment = 62558;
inline constexpr unsigned ok = 62760;
inline constexpr unsigned cancel = 62761;
inline constexpr unsigned unlock_caption = 62762;
inline constexpr unsigned unlock_prompt = 62763;
inline constexpr unsigned open_read_only = 62764;
inline constexpr unsigned lock_note = 62765;
inline constexpr unsigned password = 62766;
inline constexpr unsigned input_caption = 62767;
inline constexpr unsigned input_prompt = 62768;
inline constexpr unsigned change_caption = 62769;
inline constexpr unsigned current_password = 62770;
inline constexpr unsigned new_password = 62771;
inline constexpr unsigned confirmation = 62772;
inline constexpr unsigned options_caption = 62773;
inline constexpr unsigned stored_password = 62774;
inline constexpr unsigned auto_save = 62775;
inline constexpr unsigned creator = 62776;
inline constexpr unsigned version_dialog = 62777;
inline constexpr unsigned change_password = 62778;
inline constexpr unsigned lock_picture = 62779; // the picture's name for assistive tools
} // namespace text

} // namespace pentrix::file_dialogs
