#pragma once
// c_view_logik_rangierung: the routing window of one logic function (form 936): a heading
// with the function's number, its time stage (mode, t1, t2) and the list of its inputs with
// the link and the signal of each. The window belongs to the function the plug-in named when
// it opened and keeps it; its timer reads the function once, 750 ms after it opened
// (c_logic_routing_read). It shows the device's routing read-only.

#include "plugin/core/c_routing_reads.h"
#include "plugin/views/c_form_view.h"

#include <memory>

class QLabel;
class QLineEdit;

class c_view_logik_rangierung final : public c_form_view, private c_logic_routing_sink {
  Q_OBJECT

public:
  // Controls of form 936.
  static constexpr int ListControl = 521;
  static constexpr int TimeStageGroup = 1041;
  static constexpr int ModeLabel = 1042;
  static constexpr int T1Label = 1043;
  static constexpr int T2Label = 1044;
  static constexpr int T1Edit = 1046;
  static constexpr int T2Edit = 1047;
  static constexpr int T1Unit = 1052;
  static constexpr int T2Unit = 1053;
  static constexpr int ModeEdit = 1057;
  static constexpr int HeadingGroup = 1063;
  static constexpr int HeadingText = 1064;

  c_view_logik_rangierung();
  /// The function's entry of the document is cleared when it still names this window.
  ~c_view_logik_rangierung() override;

  /// Takes the function the window is for, then the common steps.
  void on_initial_update() override;

  /// Five columns (link, signal, time stage and mode, t1, t2): first the time stage, then
  /// one row per input; titled by the document's title and the function's number; nothing
  /// without a document.
  void print() override;

  /// The logic function the window shows (from 0).
  int function() const { return m_function; }
  TVisualListCtrl& list() const { return *m_list; }

protected:
  void set_captions() override;
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  void show_time_stage(const std::string& mode, const std::string& t1, const std::string& t2) override;
  void clear_rows() override;
  void append_row(const std::string& link) override;
  void set_signal(int row, const std::string& signal) override;

  QLineEdit* edit(int control) const;

  TVisualListCtrl* m_list;
  int m_function = 0;
  std::unique_ptr<c_logic_routing_read> m_read;
};
