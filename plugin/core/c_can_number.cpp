#include "plugin/core/c_can_number.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/scan_kuv_exports.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/loader/library.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

namespace text = plugin_ids::text;

void set_texts(zov::Library& library) {
  const auto set_text = library.get_proc_as<SetTexte_fn>(SetTexte_export);
  if (!set_text)
    return;
  for (const auto& [which, id] : {std::pair{ScanTextTitle, text::NewCanNumberTitle}, std::pair{ScanTextSearch, text::CanSearch},
                                  std::pair{ScanTextCancelSearch, text::CanCancelSearch},
                                  std::pair{ScanTextCancel, text::CloseButton}})
    set_text(which, zov::load_string(id).c_str());
}

// Runs use on the Prefs key, created when missing; nothing when it cannot be opened.
void with_prefs_key(const std::function<void(CRegistry&)>& use) {
  CRegistry key(HKEY_LOCAL_MACHINE);
  if (!key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
    return;
  use(key);
  key.Close();
}

std::optional<std::string> read_text(CRegistry& key, const char* name) {
  CString text;
  if (!key.Read(name, text))
    return std::nullopt;
  return text;
}

// A text that was missing goes again.
void write_text(CRegistry& key, const char* name, const std::optional<std::string>& text) {
  if (text)
    key.Write(name, text->c_str());
  else
    key.DeleteValue(name);
}

// What the bus scan keeps of its slots: the states and the chosen slot. Its dialog stores a
// new number's slot as present and chosen at once; the relay is there only once it saved.
struct scan_slots {
  std::optional<std::string> states;
  std::optional<int> chosen;

  static scan_slots read() {
    scan_slots slots;
    with_prefs_key([&](CRegistry& key) {
      slots.states = read_text(key, prefs::kuv_buttons);
      int chosen = -1;
      if (key.Read(prefs::kuv_buttons_nr, chosen))
        slots.chosen = chosen;
    });
    return slots;
  }

  // A value that was missing goes again.
  void write() const {
    with_prefs_key([&](CRegistry& key) {
      write_text(key, prefs::kuv_buttons, states);
      if (chosen)
        key.Write(prefs::kuv_buttons_nr, *chosen);
      else
        key.DeleteValue(prefs::kuv_buttons_nr);
    });
  }
};

// The texts the bus scan shows under its slots: each slot's label ("3: F5") and version label.
// The scan library's dialog stores them all; they keep what the scan before found until the
// relay took its new number.
struct scan_slot_texts {
  std::array<std::optional<std::string>, c_can_id_table::RowCount> labels;
  std::array<std::optional<std::string>, c_can_id_table::RowCount> versions;

  static scan_slot_texts read() {
    scan_slot_texts texts;
    with_prefs_key([&](CRegistry& key) {
      for (size_t slot = 0; slot < texts.labels.size(); ++slot) {
        texts.labels[slot] = read_text(key, value_name(prefs::geraet_format, slot).c_str());
        texts.versions[slot] = read_text(key, value_name(prefs::ver_geraet_format, slot).c_str());
      }
    });
    return texts;
  }

  // A text that was missing goes again.
  void write() const {
    with_prefs_key([&](CRegistry& key) {
      for (size_t slot = 0; slot < labels.size(); ++slot) {
        write_text(key, value_name(prefs::geraet_format, slot).c_str(), labels[slot]);
        write_text(key, value_name(prefs::ver_geraet_format, slot).c_str(), versions[slot]);
      }
    });
  }

  // The relay's texts go with it from slot from to slot to (0..15), its label renumbered: a
  // label begins with its slot's number and a colon ("3: F5" on slot 2). The slot it left
  // shows its number alone, as an empty slot of a scan does.
  void move_relay(int from, int to) {
    const std::string from_number = std::to_string(from + 1) + ":";
    const std::optional<std::string>& label = labels[size_t(from)];
    if (!label || label->compare(0, from_number.size(), from_number) != 0)
      return;
    labels[size_t(to)] = std::to_string(to + 1) + ":" + label->substr(from_number.size());
    versions[size_t(to)] = versions[size_t(from)];
    labels[size_t(from)] = from_number;
    versions[size_t(from)] = std::string();
  }

private:
  static std::string value_name(const char* format, size_t slot) {
    char name[32];
    std::snprintf(name, sizeof name, format, int(slot));
    return name;
  }
};

} // namespace

int c_can_number::choose_slot() const {
  zov::Library library;
  if (!library.load(ScanLibraryName, m_folder))
    return -1;
  set_texts(library);
  const auto set_can_id = library.get_proc_as<SetCanId_fn>(SetCanId_export);
  if (!set_can_id)
    return -1;
  int ok = 0;
  int slot = -1;
  set_can_id(ok, slot);
  // Only a chosen row 0..15 can become a device number: -1 must never become 0 below.
  return ok == 1 && slot >= 0 && slot < c_can_id_table::RowCount ? slot : -1;
}

int c_can_number::change() {
  if (!m_module || m_module->get_mode_flag() == 0) {
    zov::message_box(zov::load_string(text::CanNumberOnlyInParameterMode), "", zov::mb::Ok);
    return 0;
  }
  const scan_slots before = scan_slots::read();
  const scan_slot_texts texts_before = scan_slot_texts::read();
  const int from = c_can_id_table().find_current() - 1;
  const int slot = choose_slot();
  if (slot < 0)
    return 0;
  const scan_slots chosen = scan_slots::read();
  before.write();
  texts_before.write();
  c_parameter number(CanNumberParameter);
  number.select_set(0);
  number.select_index(0);
  int written = 0;
  {
    const c_comm_lock lock;
    written = number.write_value(double(slot + 1));
  }
  if (written != 1) {
    // The relay keeps its number, and the stored identifiers stay those of that number.
    zov::message_box(zov::load_string(text::CanNumberChangeFailed), "", zov::mb::Ok);
    return 0;
  }
  m_state.pending_can_number = c_pending_can_number{slot, chosen.states, from};
  zov::message_box(zov::load_string(text::CanNumberWaitsForSave), "", zov::mb::Ok);
  m_state.restart_needed = 1;
  return 1;
}

void c_can_number::session_ended(c_plugin_state& state, bool saved) {
  const std::optional<c_pending_can_number> pending = std::exchange(state.pending_can_number, std::nullopt);
  if (!pending || !saved)
    return;
  if (!c_can_id_table().store(pending->slot))
    return; // told by the store
  scan_slots{pending->scan_states, pending->slot}.write();
  if (pending->from_slot >= 0 && pending->from_slot < c_can_id_table::RowCount && pending->from_slot != pending->slot) {
    scan_slot_texts texts = scan_slot_texts::read();
    texts.move_relay(pending->from_slot, pending->slot);
    texts.write();
  }
  zov::message_box(zov::load_string(text::CanNumberChanged), "", zov::mb::Ok);
}
