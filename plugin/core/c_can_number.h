#pragma once
// c_can_number: gives the connected relay another CAN device number. In parameter mode it
// runs the bus scan library's dialog for choosing a free slot, writes the slot's number into
// the relay (parameter 393) inside the edit session parameter mode holds open and, once the
// relay took it, stores that slot's identifiers as the current ones, so that the next connect
// finds the relay on its new row. Opened by program-tree item 19.

#include <cstdint>
#include <string>

class c_can_number {
public:
  static constexpr uint32_t CanNumberParameter = 393;

  // Where the bus scan library is loaded from (absolute); empty: the program's folder.
  explicit c_can_number(std::string library_folder = {}) : m_folder(std::move(library_folder)) {}
  virtual ~c_can_number() = default;

  // The whole change, with its messages. 1 when the relay took a new number, else 0.
  int change();

private:
  // The slot (0..15) the user chose in the scan library's dialog, or -1.
  int choose_slot() const;

  std::string m_folder;
};
