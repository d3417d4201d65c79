#pragma once
// c_view_para_relais_tree (form 914): the signal relays K 11 up, each with its usage, minimum
// hold time and acknowledgement, and below it the functions routed to its slots (one slot for
// K 11 to K 13 up to software 2.5.0, else 16; none when the relay cannot be identified).
// "Funktionsbelegung" (or a double click on a relay) edits the relay's settings
// (c_dlg_relais_settings); "Rangierung" (or a double click on a slot) routes the slot with
// c_dlg_relais_rangierung. After an edit the item shows what the relay holds. The print comes
// from one record per relay, never from the items' texts.

#include "plugin/core/relais_settings.h"
#include "plugin/views/c_view_routing_tree.h"

#include <vector>

class c_view_para_relais_tree final : public c_view_routing_tree {
  Q_OBJECT

public:
  static constexpr unsigned BuildTimer = 1006;
  static constexpr unsigned SettingsTimer = 1007;
  static constexpr unsigned RoutingTimer = 1008;
  static constexpr unsigned SettingsCommand = 35014; // "Funktionsbelegung"
  static constexpr unsigned RoutingCommand = 35015;  // "Rangierung"

  c_view_para_relais_tree();

  void open_settings() override;
  void open_routing() override;

  const std::vector<relais::relay_record>& records() const { return m_records; }

protected:
  std::vector<c_sliced_build::slice> build_slices() override;
  std::vector<std::string> print_columns() const override;
  std::vector<std::vector<std::string>> print_rows() const override;

private:
  std::vector<relais::relay_record> m_records;
};
