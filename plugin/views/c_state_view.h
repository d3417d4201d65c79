#pragma once
// c_state_view: the base of the three state windows (form 506): the digital inputs, the signal
// relays and the logic functions. A report list (508) with one row per point, its state
// shown by the row's picture (unknown, active, inactive; assistive tools read the state as the
// row's description), and a legend of the active and the
// inactive picture below it. What the rows show and how they follow the document's states is
// c_state_list (plugin/core); 500 ms after the window opens its start timer builds them. A
// double click on a row, or on the empty area below the rows, opens what the window offers
// for the first selected row; without a selected row, for the row the window names
// (row_without_selection), and nothing where it names none.

#include "plugin/core/c_state_list.h"
#include "plugin/views/c_form_view.h"
#include "plugin/views/view_columns.h"

#include <memory>
#include <span>

class c_state_view : public c_form_view, private c_state_list_sink {
  Q_OBJECT

public:
  // Controls of form 506.
  static constexpr int ListControl = 508;
  static constexpr int InactiveIcon = 512;
  static constexpr int ActiveIcon = 514;
  static constexpr int InactiveText = 516;
  static constexpr int ActiveText = 517;

  ~c_state_view() override;

  /// After the common steps: follows the states of the document's data; without a document
  /// the list stays empty.
  void on_initial_update() override;

  /// The list through the list output dialog, titled by the document; nothing without one.
  void print() override;

  TVisualListCtrl& list() const { return *m_list; }
  /// The rows' logic; null without a document.
  c_state_list* state_list() const { return m_state_list.get(); }

protected:
  /// key: the view's settings key; list_name: string id of the list's accessible name.
  c_state_view(std::string_view key, unsigned list_name);

  /// The document's data; null without a document.
  virtual c_state_data* document_data() const = 0;
  /// The rows of that data.
  virtual c_state_list_layout layout(c_state_data& data) const = 0;
  virtual std::span<const view_column> columns() const = 0;
  /// A double click on row, which is selected. By default nothing.
  virtual void open_row(int /*row*/) {}
  /// The row a double click opens while no row is selected; by default none (-1).
  virtual int row_without_selection() const { return -1; }

  void set_captions() override;
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  void clear_rows() override;
  void append_separator() override;
  void append_row(const std::vector<std::string>& cells) override;
  void set_mark(int row, state_mark mark) override;

  void on_double_click();

  TVisualListCtrl* m_list;
  unsigned m_list_name;
  std::unique_ptr<c_state_list> m_state_list;
};
