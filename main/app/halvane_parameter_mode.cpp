// CHalvaneApp: parameter mode, entered behind the parametrising password and left through
// the same command, and the offer to save the offline parameters that follows it
// (halvane_offline_files.cpp).

#include "main/app/halvane_app.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/c_dll_interface.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/app/password_prompts.h"
#include "main/ui/app_messages.h"
#include "platform/gui/ui_handles.h"

#include <QTreeWidget>

namespace {

constexpr char NoPlugin[] = "interner Fehler\nCHalvaneApp::OnTbPara()";
// Tree codes: 0 online, 1 the system set, 2 to 5 the protection sets, 6 offline.

} // namespace

int CHalvaneApp::read_device_slot() {
  CRegistry registry;
  int slot = -1;
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
    return -1;
  unsigned long value = 0;
  if (registry.Read(prefs::kuv_buttons_nr, value))
    slot = static_cast<int>(value);
  registry.Close();
  return slot;
}

void CHalvaneApp::OnTbPara() {
  int32_t save = 0;
  if (!m_parameter_mode) {
    m_slot_before = read_device_slot();
    if (!enter_parameter_mode(save))
      return;
  } else if (!leave_parameter_mode(save)) {
    return;
  }
  if (save && m_state == Offline) {
    m_offline_changes_unsaved = true;
    offer_offline_save(m_last_offline_file);
  }
}

// false when it stopped before the plug-in was asked.
bool CHalvaneApp::enter_parameter_mode(int32_t& save) {
  int chosen = 0;
  if (!password_prompts::ask_parameter_mode_password(*this, chosen))
    return false;
  m_leaving_parameter_mode = 0;
  c_dll_interface_v01* plugin = plugin_v01();
  if (!plugin) {
    halvane::app_message(NoPlugin);
    return false;
  }
  m_chosen_set = static_cast<int16_t>(chosen);
  if (plugin->parameter_mode_dialog(1, m_chosen_set, &save)) {
    m_parameter_mode = 1;
    m_continuous_measuring = 0;
    if (m_main_frame)
      m_main_frame->animate(false);
    refill_program_tree(m_chosen_set + 1);
  }
  return true;
}

// A leave the plug-in does not complete (the user cancelled it before the device closed its
// edit session) keeps parameter mode for the chosen set, in the plug-in as here: the tree is
// rebuilt for that set, so that no window of another set can be opened while its writes would
// go into the chosen set's session, and the device's own ending of the mode is reported again.
bool CHalvaneApp::leave_parameter_mode(int32_t& save) {
  m_leaving_parameter_mode = 1;
  c_dll_interface_v01* plugin = plugin_v01();
  if (!plugin) {
    halvane::app_message(NoPlugin);
    return false;
  }
  if (plugin->parameter_mode_dialog(0, m_chosen_set, &save))
    m_parameter_mode = 0;
  else
    m_leaving_parameter_mode = 0;
  if (m_parameter_mode)
    refill_program_tree(m_chosen_set + 1);
  else
    refill_program_tree(m_state == Offline ? halvane::OfflineTreeCode : halvane::OnlineTreeCode);
  if (!m_parameter_mode && save)
    reconnect_when_slot_changed();
  return true;
}

// The bus scan may have chosen another relay while parameter mode was on.
void CHalvaneApp::reconnect_when_slot_changed() {
  m_slot_after = read_device_slot();
  if (m_slot_before == -1 || m_slot_after == -1 || m_slot_before == m_slot_after)
    return;
  Disconnect();
  connect_online();
}

void CHalvaneApp::refill_program_tree(int tree_code) {
  c_prog_tree* tree = c_prog_tree::instance();
  c_dll_interface_v01* plugin = plugin_v01();
  if (!tree)
    return;
  tree->clear();
  if (plugin)
    plugin->fill_tree(tree_code, zov::gui::handle(tree->tree_ctrl()), zov::gui::handle(tree->root()));
  tree->tree_ctrl()->viewport()->update();
}
