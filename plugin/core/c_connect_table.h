#pragma once
// The connect table: which device parameter (number and element) stands at every position
// of the system parameter set and of a protection parameter set. The order is that of the
// device transfers and of the entries of the offline parameter file.

#include <cstdint>
#include <span>
#include <string_view>

#pragma pack(push, 1)
struct dt_connect_entry {
  std::int32_t position;   // equals the entry's place in its table
  std::uint16_t parameter; // parameter number
  std::uint16_t reserved;  // 0 in every entry
  std::uint16_t element;   // 1-based element index
};
#pragma pack(pop)
static_assert(sizeof(dt_connect_entry) == 10);

class c_connect_table {
public:
  static constexpr int system_entry_count = 3187;
  static constexpr int protection_entry_count = 564;

  // Checks the tables the first time a connect table is made in this process.
  c_connect_table();
  virtual ~c_connect_table();

  // The entry at a position, or nullptr for a position outside the table.
  const dt_connect_entry* get_system_entry(int position) const;
  const dt_connect_entry* get_protection_entry(int position) const;

  // 0 when every entry of both tables holds its own position, else -1; one message box
  // names each mismatch.
  int check_tables() const;
};

// Checks that every entry of table holds its own position; shows a message box naming the
// table and the position for each one that does not. 0 when all match, else -1.
int check_connect_table(std::span<const dt_connect_entry> table, unsigned table_name);
