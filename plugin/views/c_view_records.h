#pragma once
// The list windows of the relay's two recorders (form 503): c_view_eventrec for the event
// recorder, c_view_faultrec for the fault recorder. One row per record with its number, fault
// number, date, time, module, code and information, a line with the number of entries, and
// "Neu lesen". The recorder is read once, 500 ms after the window first shows, and again on
// "Neu lesen"; a reading that failed shows no rows. A double click on a fault opens the data
// window of that fault record; one on the empty area below the rows that of the first
// selected fault, or of the first fault when none is selected.

#include "plugin/core/c_recorder_data.h"
#include "plugin/views/c_form_view.h"

#include <string_view>

class CTextLabel;
class QPushButton;

class c_view_record_list : public c_form_view, public c_record_observer {
  Q_OBJECT

public:
  // Control ids on form 503.
  static constexpr int ListControl = 504;
  static constexpr int ReadAgainButton = 505;
  static constexpr int CountLabel = 519;
  static constexpr unsigned FirstReadTimer = 1;
  static constexpr unsigned FirstReadDelayMs = 500;

  ~c_view_record_list() override;

  void on_initial_update() override;
  void print() override;

  /// The rows anew from the document's records, the last one scrolled into view, and the
  /// count line; no rows while the document holds no valid reading. The first rows widen the
  /// columns that are too narrow for them.
  void refresh_list() override;

  /// "Neu lesen": the rows go, and the recorder is read again.
  void read_again();

  TVisualListCtrl& list() const { return *m_list; }
  CTextLabel& count_label() const { return *m_count; }

protected:
  explicit c_view_record_list(std::string_view key);

  void set_captions() override;
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

  /// The recorder of the view's document, or null.
  c_recorder_data* data() const;

private:
  TVisualListCtrl* m_list;
  QPushButton* m_read_again;
  CTextLabel* m_count;
  bool m_widened = false;
};

class c_view_eventrec final : public c_view_record_list {
  Q_OBJECT

public:
  c_view_eventrec();
};

class c_view_faultrec final : public c_view_record_list {
  Q_OBJECT

public:
  c_view_faultrec();

  /// The double click: opens the data window of the first selected row's record, or of the
  /// first row's when none is selected; nothing in an empty list.
  void open_fault_data();
};
