#pragma once
// The write-lock dialogs of the editor: the password of a locked drawing (178), the password
// of a locked save (209), the password change (208) and the options of the write lock and
// the version information (203). They collect what the user types; the rules are in
// editor/files/write_lock.h. Typed passwords are taken as Windows-1252 bytes and the fields
// emptied when a dialog closes.

#include "editor/files/drawing_file.h"
#include "editor/files/write_lock.h"
#include "common/proptree/property_tree.h"
#include "platform/gui/dialog.h"

#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;

namespace zov::controls {
class CPropertyTreeCtrl;
}

namespace pentrix {

// Dialog 178: OK with the right password ends with IdOk; a wrong one warns and stays;
// "Open with write lock" ends with its control id; Cancel with IdCancel.
class c_dlg_unlock_password : public zov::gui::Dialog {
public:
  c_dlg_unlock_password(std::uint32_t check_value, QWidget* parent = nullptr);
  ~c_dlg_unlock_password() override;

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void done(int result) override;

private:
  std::uint32_t m_check_value;
  QLineEdit* m_password;
};

// The unlock prompt of drawing loads as dialog 178.
class DialogUnlockPrompt : public WriteLockPrompt {
public:
  explicit DialogUnlockPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
  Answer ask(std::uint32_t check_value) override;

private:
  QWidget* m_parent;
};

// Dialog 209: OK keeps the text entered.
class c_dlg_password_input : public zov::gui::Dialog {
public:
  explicit c_dlg_password_input(QWidget* parent = nullptr);
  ~c_dlg_password_input() override;
  // The text entered, taken once.
  std::string take_password();

protected:
  void on_init_dialog() override;
  void done(int result) override;

private:
  QLineEdit* m_password;
  std::string m_taken;
};

// The password entry of locked saves as dialog 209.
class DialogPasswordEntry : public PasswordEntry {
public:
  explicit DialogPasswordEntry(QWidget* parent = nullptr) : m_parent(parent) {}
  std::optional<std::string> ask() override;

private:
  QWidget* m_parent;
};

// Dialog 208: OK stores the new password when the rules allow, else the dialog stays.
class c_dlg_change_password : public zov::gui::Dialog {
public:
  explicit c_dlg_change_password(WriteLockStore& store, QWidget* parent = nullptr);
  ~c_dlg_change_password() override;

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void done(int result) override;

private:
  WriteLockStore& m_store;
  QLineEdit* m_current;
  QLineEdit* m_new;
  QLineEdit* m_confirmation;
};

// Dialog 203: the save settings and the stored password, and in a property tree the date and
// time of now and the comment a save writes (the default comment "Comments..." while there is
// none); OK, Cancel and closing all store the settings. The date and time are shown, not stored.
class c_dlg_write_lock_options : public zov::gui::Dialog, private proptree::NotifyTarget {
public:
  explicit c_dlg_write_lock_options(WriteLockStore& store, QWidget* parent = nullptr);
  ~c_dlg_write_lock_options() override;

  zov::controls::CPropertyTreeCtrl* tree() const { return m_tree; }
  proptree::CPropertyTreeDateItem* date_item() const { return m_date; }
  proptree::CPropertyTreeDateItem* time_item() const { return m_time; }
  proptree::CPropertyTreeEditItem* comment_item() const { return m_comment; }

protected:
  void on_init_dialog() override;
  void done(int result) override;

private:
  long on_tree_notify(int, int, proptree::CPropertyTreeItem*) override { return 0; }
  void fill_tree(const std::string& comments);
  std::string entered_comment() const;
  void change_password();
  void show_stored_password();

  WriteLockStore& m_store;
  QLineEdit* m_stored_password;
  QLineEdit* m_creator;
  zov::controls::CPropertyTreeCtrl* m_tree = nullptr;
  proptree::CPropertyTreeDateItem* m_date = nullptr;
  proptree::CPropertyTreeDateItem* m_time = nullptr;
  proptree::CPropertyTreeEditItem* m_comment = nullptr;
};

} // namespace pentrix
