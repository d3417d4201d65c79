#pragma once
// c_view_relais_rangierung: the routing window of one signal relay (form 515): its title, a
// line with its minimum hold time and usage, and the functions routed to its 16 slots. The
// window belongs to the relay its document was asked for when it opened and keeps it; its
// timer reads the relay 750 ms after it opened and again every 750 ms until a read succeeds
// (c_relay_routing_read). It shows the device's routing read-only.

#include "plugin/core/c_routing_reads.h"
#include "plugin/views/c_form_view.h"

#include <memory>


class c_fitting_label;
class c_view_relais_rangierung final : public c_form_view, private c_relay_routing_sink {
  Q_OBJECT

public:
  // Controls of form 515.
  static constexpr int ListControl = 521;
  static constexpr int TitleControl = 524;
  static constexpr int SummaryControl = 525;

  c_view_relais_rangierung();
  /// The relay's entry of the document is cleared when it still names this window.
  ~c_view_relais_rangierung() override;

  /// After the common steps: takes the relay the window is for.
  void on_initial_update() override;

  /// One column, headed by the hold time and usage line, with every slot the list shows;
  /// titled by the document's title and the relay ("K 11"); nothing without a document.
  void print() override;

  /// The relay the window shows (0xFFFF before its first showing).
  uint16_t relay() const { return m_read ? m_read->relay() : 0xFFFF; }
  TVisualListCtrl& list() const { return *m_list; }
  c_fitting_label& title_label() const { return *m_title; }
  c_fitting_label& summary_label() const { return *m_summary; }

protected:
  void insert_columns(TVisualListCtrl& list) override;
  void on_timer(unsigned id) override;

private:
  void show_title(const std::string& title) override;
  void show_summary(const std::string& summary) override;
  void clear_rows() override;
  void append_row(const std::string& text) override;

  TVisualListCtrl* m_list;
  c_fitting_label* m_title;
  c_fitting_label* m_summary;
  std::unique_ptr<c_relay_routing_read> m_read;
};
