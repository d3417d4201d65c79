#pragma once
// c_view_allg_para: the list view of a parameter group (form 667): one row per entry of the
// group node, in table order, a separator row where the entry names parameter 0. Column 0
// names the parameter, column 1 shows its value with its unit, read from the device 500 ms
// after the window opens. Above the list a line names the group's set with its picture, and a
// banner tells online from offline work. While the host is in parameter mode a double click
// on a row edits that parameter (one on the empty area below the rows the first selected
// row's, or the first row's when none is selected) and the row shows what the device then
// holds. Its settings
// key is the key of the group it shows.

#include "plugin/views/c_form_view.h"

#include <cstdint>
#include <memory>
#include <string>

struct c_para_tree_item;
class c_mode_banners;
class QLabel;

class c_view_allg_para final : public c_form_view {
  Q_OBJECT

public:
  // Control ids on form 667.
  static constexpr int ListControl = 652;
  static constexpr int SetFrameControl = 706;
  static constexpr int SetNameControl = 976;
  // The pictures of the system set and of protection sets 1 to 4, in this order.
  static constexpr int SetPictureControls[] = {1161, 978, 980, 982, 984};
  // The fill timer, once 500 ms after the first showing; again after 2 s while the device did
  // not answer every row.
  static constexpr unsigned FillTimer = 27;
  static constexpr unsigned FillDelay = 500;
  static constexpr unsigned RetryDelay = 2000;

  c_view_allg_para();
  ~c_view_allg_para() override;

  /// After the common steps: the set line, the banner and the set the values are read from;
  /// then the fill timer runs. Without a document or a group nothing of this happens.
  void on_initial_update() override;

  /// The group's key below the plug-in's preferences; empty without a group.
  std::string settings_key() const override;

  /// The list through the list output dialog, titled by the document, its sheet closed by
  /// "<title> : <set name>"; nothing without a document.
  void print() override;

  /// Reads every row again (row -1) or the one row given.
  void fill_list(int row);

  /// The edit of a double click: the parameter of the first selected row (of the first row
  /// when none is selected), in parameter mode only.
  void edit_selected();

  /// "Systemparametersatz" for the system set, "Schutzparametersatz  n" for sets 1 to 4.
  static std::string set_name_text(int32_t set);

  /// The set number the view reads outside the edit session.
  int32_t set_number() const { return m_set_number; }

  TVisualListCtrl& list() const { return *m_list; }

protected:
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  /// The group of the view's document, or null.
  const c_para_tree_item* group() const;
  void show_set_picture(int32_t set);
  uint16_t read_selector() const;

  TVisualListCtrl* m_list;
  QLabel* m_set_name;
  QLabel* m_set_pictures[5];
  std::unique_ptr<c_mode_banners> m_banners;
  int32_t m_set_number;
};
