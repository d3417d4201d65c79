#pragma once
// The two windows of the digital inputs' parameters:
// - c_view_p_dig_io (form 655): one row per input with its function, usage and debounce
//   time, separator rows before DI 19 and DI 23, read 500 ms after the window opens and
//   again every 500 ms until the relay answers. In the parameter mode a double click on an
//   input's row edits it with c_dlg_dig_input; the row then shows what the relay holds.
// - c_view_p_dig_io_tree (form 914): the inputs with their usage and debounce time, each with
//   its function below it. "Funktionsbelegung" (or a double click on an input) edits usage and
//   debounce (c_dlg_dig_debounce); "Rangierung" (or a double click on a function) routes the
//   input with c_dlg_dig_rangierung, from DI 11 on only: DI 1 to DI 10 are fixed.

#include "plugin/core/dig_io_settings.h"
#include "plugin/views/c_form_view.h"
#include "plugin/views/c_view_routing_tree.h"

#include <vector>

class TVisualListCtrl;

class c_view_p_dig_io final : public c_form_view {
  Q_OBJECT

public:
  static constexpr int ListControl = 688;
  static constexpr unsigned ReadTimer = 20;
  static constexpr unsigned ReadDelay = 500; // ms, also between retries

  c_view_p_dig_io();
  ~c_view_p_dig_io() override;

  /// The list through the list output dialog, titled by the document; nothing without one.
  void print() override;

  /// Reads the texts of one input (index from 0) or of all (-1). @return true once every
  /// input was read; false without a device client.
  bool read_settings(int index);
  /// Puts the texts read into the list's rows.
  void fill_list();
  /// The double click: the selected input's dialog, in the parameter mode only.
  void edit_selected();

  TVisualListCtrl& list() const { return *m_list; }

protected:
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  TVisualListCtrl* m_list;
  std::vector<dig_io::input_texts> m_texts;
  bool m_read = false;
};

class c_view_p_dig_io_tree final : public c_view_routing_tree {
  Q_OBJECT

public:
  static constexpr unsigned BuildTimer = 1009;
  static constexpr unsigned SettingsTimer = 1010;
  static constexpr unsigned RoutingTimer = 1011;
  static constexpr unsigned SettingsCommand = 35021; // "Funktionsbelegung"
  static constexpr unsigned RoutingCommand = 35020;  // "Rangierung"

  c_view_p_dig_io_tree();

  /// Usage and debounce of the selected input; the item shows what the relay then holds.
  void open_settings() override;
  /// The routing of the selected function item's input (from DI 11); OK writes only a
  /// changed routing, and the item shows what the relay then holds.
  void open_routing() override;

  /// The selected input's number (1..26), or -1.
  int selected_input() const;
  /// The number of the input whose function item is selected, or -1.
  int selected_function_input() const;

  const std::vector<dig_io::input_texts>& records() const { return m_records; }

protected:
  std::vector<c_sliced_build::slice> build_slices() override;
  std::vector<std::string> print_columns() const override;
  std::vector<std::vector<std::string>> print_rows() const override;
  bool routing_offered() const override;

private:
  std::vector<dig_io::input_texts> m_records;
};
