#pragma once
// c_can_number: gives the connected relay another CAN device number. In parameter mode it
// runs the bus scan library's dialog for choosing a free slot and writes the slot's number into
// the relay (parameter 393) inside the edit session parameter mode holds open. The relay runs
// on its old number until that session is saved: only then (session_ended with saved) do that
// slot's identifiers become the current ones and the bus scan show the relay on its new slot,
// named there as the scan before named it on its old one, so that the next connect finds it
// there; a discarded session leaves both as they were.
// Opened by program-tree item 19.

#include <cstdint>
#include <string>

class c_dll_module;
struct c_plugin_state;

class c_can_number {
public:
  static constexpr uint32_t CanNumberParameter = 393;

  // state: marked when the relay needs a restart; module (null when none): whether parameter
  // mode is on. The library is loaded from library_folder (absolute); empty: the program's
  // folder.
  c_can_number(c_plugin_state& state, const c_dll_module* module, std::string library_folder = {})
      : m_state(state), m_module(module), m_folder(std::move(library_folder)) {}
  virtual ~c_can_number() = default;

  // The number into the relay's edit session, with its messages. 1 when the relay took the
  // number into the session, else 0.
  int change();

  // The relay's edit session ended, saved or discarded: a number waiting in state becomes the
  // current identifiers and the bus scan's chosen slot (told), or is forgotten.
  static void session_ended(c_plugin_state& state, bool saved);

private:
  // The slot (0..15) the user chose in the scan library's dialog, or -1.
  int choose_slot() const;

  c_plugin_state& m_state;
  const c_dll_module* m_module;
  std::string m_folder;
};
