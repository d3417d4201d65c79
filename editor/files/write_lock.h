#pragma once
// The write lock's rules behind the editor's dialogs and save commands: the password check of
// the unlock prompt, the password change, the options kept in the settings, and what a save
// writes into the drawing (check value and version information). The dialogs only collect
// what the user typed and hand it here.

#include "editor/files/write_lock_store.h"
#include "editor/model/c_ext_data_model.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace pentrix {

// HKEY_CURRENT_USER key of the editor's save settings.
inline constexpr const char* settings_key = "Software\\ZOV\\pentrix\\Settings";
// What the options show for a stored password, whatever its length.
inline constexpr std::string_view password_placeholder = "********";

struct SaveSettings {
  bool auto_save = false;      // "AutoSave": a locked save uses the stored password unasked
  std::string user_name;       // "UserName": the saved-by name
  bool version_dialog = false; // "Display Version dialog": the version dialog on every save
  std::string comments;        // "Comments": the comment when the version dialog does not open
  friend bool operator==(const SaveSettings&, const SaveSettings&) = default;
};

// Values that cannot be read count as 0 or empty; the key is made when missing.
SaveSettings read_save_settings();
bool store_save_settings(const SaveSettings& settings);

// The unlock prompt's OK: true when typed has the check value; otherwise the warning is
// shown and the prompt stays.
bool accept_unlock_password(std::string_view typed, std::uint32_t check_value);

enum class PasswordChange { changed, wrong_current, confirmation_differs, not_stored };

// The password change's OK: the current password must have the stored check value (when one
// is stored) and the confirmation must equal the new password, else its message is shown and
// nothing is stored. An empty new password stores the check value of the empty text.
PasswordChange change_write_lock_password(WriteLockStore& store, std::string_view current,
                                          std::string_view new_password, std::string_view confirmation);

// The options' password field: the placeholder while a password is stored, else empty.
std::string stored_password_display(const WriteLockStore& store);

// Asks for the password of a locked save (the password input dialog); nothing when cancelled.
class PasswordEntry {
public:
  virtual ~PasswordEntry() = default;
  virtual std::optional<std::string> ask() = 0;
};

// The check value a locked save writes: the stored one when "AutoSave" is on and one is
// stored, else that of the text entered; nothing when the entry was cancelled, which cancels
// the save.
std::optional<std::uint32_t> locked_save_check_value(const WriteLockStore& store, const SaveSettings& settings,
                                      PasswordEntry& entry);

// The version information a save writes: the saved-by name from the settings, the date
// "dd.mm.yyyy" and time "hh:mm" of now, and the comment.
CExtDataModel::VersionInfo save_version_info(const SaveSettings& settings, const std::tm& now, std::string comment);

} // namespace pentrix
