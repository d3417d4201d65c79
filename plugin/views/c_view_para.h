#pragma once
// c_view_para: the list view of the relay's control times (form 648). Per control time three
// rows, its parameters 239, 240 and 241 with minimum, value and maximum, and a separator row
// between control times. The rows are read 500 ms after the window opens, and every 2 s again
// until the host's services are there and the device answered every row. While the device
// module is in parameter mode a double click or Enter on a row edits that parameter (a double
// click on the empty area below the rows the first selected row's, or the first row's when
// none is selected), and the whole list is read again after a written value.

#include "plugin/views/c_form_view.h"

#include <cstdint>
#include <memory>

class c_mode_banners;

class c_view_para final : public c_form_view {
  Q_OBJECT

public:
  static constexpr int ListControl = 652;
  static constexpr unsigned FillTimer = 1;
  static constexpr unsigned FillDelay = 500;
  static constexpr unsigned RetryDelay = 2000;

  c_view_para();
  ~c_view_para() override;

  void on_initial_update() override;

  /// The list through the list output dialog, titled by the document; nothing without one.
  void print() override;

  /// Reads every row; nothing without the host's services.
  void fill_list();

  /// The edit of a double click or Enter: the parameter of the first selected row (of the
  /// first row when none is selected), while the
  /// device module is in parameter mode only.
  void edit_selected();

  /// 1 once a fill read every row.
  bool filled() const { return m_filled; }
  /// The set selector of every read, fixed when the view is made.
  uint16_t selector() const { return m_selector; }

  TVisualListCtrl& list() const { return *m_list; }

protected:
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  TVisualListCtrl* m_list;
  std::unique_ptr<c_mode_banners> m_banners;
  bool m_filled = false;
  uint16_t m_selector;
};
