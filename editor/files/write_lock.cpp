/*
 * Checks typed passwords, changes the stored one, loads and stores the save settings, and builds
 * the values a save puts into the drawing. Passwords are compared as write_lock_crc values, except
 * a new password and its confirmation, which are compared as text. The settings live in the
 * registry, while the check value comes from the WriteLockStore the caller passes in. A locked
 * save uses both: auto_save decides whether the stored value is tried before the user is asked.
 */
#include "editor/files/write_lock.h"

#include "editor/files/drawing_file.h"
#include "common/registry/registry.h"
#include "editor/files/files_ids.h"
#include "editor/files/write_lock_crc.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"

#include <cstdio>
#include <cstring>

namespace pentrix {

namespace {

bool open_settings(CRegistry& registry) { return registry.OpenOrCreate(HKEY_CURRENT_USER, settings_key) != 0; }

int read_number(CRegistry& registry, const char* name) {
  int value = 0;
  registry.Read(name, value);
  return value;
}

std::string read_text(CRegistry& registry, const char* name) {
  CString text;
  registry.Read(name, text);
  return text;
}

} // namespace

SaveSettings read_save_settings() {
  SaveSettings settings;
  CRegistry registry(HKEY_CURRENT_USER);
  if (!open_settings(registry))
    return settings;
  settings.auto_save = read_number(registry, "AutoSave") != 0;
  settings.user_name = read_text(registry, "UserName");
  settings.version_dialog = read_number(registry, "Display Version dialog") != 0;
  settings.comments = read_text(registry, "Comments");
  return settings;
}

bool store_save_settings(const SaveSettings& settings) {
  CRegistry registry(HKEY_CURRENT_USER);
  // The chain stops at the first write that fails, so false can mean that the values before it are
  // already stored and those after it are not.
  return open_settings(registry) && registry.Write("AutoSave", settings.auto_save ? 1 : 0) != 0 &&
         registry.Write("UserName", settings.user_name.c_str()) != 0 &&
         registry.Write("Display Version dialog", settings.version_dialog ? 1 : 0) != 0 &&
         registry.Write("Comments", settings.comments.c_str()) != 0;
}

bool accept_unlock_password(std::string_view typed, std::uint32_t check_value) {
  if (write_lock_crc(typed) == check_value)
    return true;
  zov::message_box(zov::load_string(ids::wrong_password), "", zov::mb::Ok | zov::mb::IconWarning);
  return false;
}

PasswordChange change_write_lock_password(WriteLockStore& store, std::string_view current,
                                          std::string_view new_password, std::string_view confirmation) {
  // With nothing stored the current password is not checked, which lets a first password be set.
  // This test runs before the confirmation, so when both are wrong the user sees the message about
  // the current password.
  if (const auto stored = store.check_value(); stored && write_lock_crc(current) != *stored) {
    zov::message_box(zov::load_string(ids::wrong_current_password), "", zov::mb::Ok);
    return PasswordChange::wrong_current;
  }
  if (new_password != confirmation) {
    zov::message_box(zov::load_string(ids::confirmation_differs), "", zov::mb::Ok);
    return PasswordChange::confirmation_differs;
  }
  const std::optional<std::uint32_t> length =
      new_password.empty() ? std::nullopt : std::optional<std::uint32_t>(std::uint32_t(new_password.size()));
  if (const int error = store.store(write_lock_crc(new_password), length); error != 0) {
    report_unwritable(store.path(), error);
    return PasswordChange::not_stored;
  }
  return PasswordChange::changed;
}

std::string stored_password_display(const WriteLockStore& store) {
  return store.check_value() ? std::string(password_placeholder) : std::string();
}

std::optional<std::uint32_t> locked_save_check_value(const WriteLockStore& store, const SaveSettings& settings,
                                                     PasswordEntry& entry) {
  if (settings.auto_save)
    if (const auto stored = store.check_value())
      return *stored;
  // An empty entry is still an answer and gives the check value 0xFFFF; a cancelled one has no
  // value and ends the save.
  const std::optional<std::string> entered = entry.ask();
  if (!entered)
    return std::nullopt;
  return write_lock_crc(*entered);
}

CExtDataModel::VersionInfo save_version_info(const SaveSettings& settings, const std::tm& now, std::string comment) {
  char date[32], time[16];
  // tm_mon counts from 0 and tm_year from 1900, so mday 5, mon 2, year 124 gives "05.03.2024".
  std::snprintf(date, sizeof date, "%02d.%02d.%02d", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900);
  std::snprintf(time, sizeof time, "%02d:%02d", now.tm_hour, now.tm_min);
  return {settings.user_name, date, time, std::move(comment)};
}

} // namespace pentrix
