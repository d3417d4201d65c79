#pragma once
// What the data window of one fault record reads from the device: the record's heading (its
// fault number, time stamp, module and code) and the measured values the relay stored with
// the fault, each as a name and a value text. Every exchange holds the communication lock and
// asks the host for the device client afresh. Texts come back as UTF-8, ready to show.

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The five heading lines of a fault record, filled from the string table.
struct fault_record_heading {
  std::string fault_number; // "Störfallnummer: 3"
  std::string date;         // "Datum: 05.03.2004"
  std::string time;         // "Uhrzeit: 14:07.09.123"
  std::string module;       // "Modul: ..."
  std::string code;         // "Code: ..."
};

struct fault_value_row {
  std::string name;
  std::string value; // "  12.34 kA", or "-?-"
};

/// The heading of fault record record (the device's index of the record); none without a
/// device client, when the device refuses or marks the record not valid.
std::optional<fault_record_heading> read_fault_heading(uint16_t record);

/// The measured values of fault record record, up to the first the device does not give.
/// A value whose name cannot be read is left out.
std::vector<fault_value_row> read_fault_values(uint16_t record);

/// raw ÷ factor as "%7.2f <unit>"; "-?-" for factor 0.
std::string fault_value_text(int32_t raw, uint16_t factor, const std::string& unit);

/// The shown unit of a device unit text (Windows-1252): its first four characters with their
/// symbols expanded, as UTF-8.
std::string fault_unit_text(std::string_view device_unit);
