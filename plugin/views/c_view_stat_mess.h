#pragma once
// c_view_stat_mess: the statistics values of the relay (form 950) in seven groups, read once
// half a second after the window opens and again only when the user presses "Neu lesen" or
// switches the display mode. It is not refreshed while measuring.

#include "plugin/core/c_stat_mess_data.h"
#include "plugin/views/c_view_mess_form.h"

class QPushButton;

class c_view_stat_mess final : public c_view_mess_form, public c_stat_mess_observer {
  Q_OBJECT

public:
  static constexpr int ReadAgainButton = 586;
  static constexpr unsigned FirstShowTimer = 1;
  static constexpr unsigned FirstShowDelayMs = 500;

  c_view_stat_mess();
  ~c_view_stat_mess() override;

  /// The common steps under the host's wait cursor, then the view joins its document's data.
  void on_initial_update() override;

  /// The document read every item again: every row shows it.
  void refresh_values() override;

protected:
  c_mess_item* mess_item(uint16_t index) override;
  void set_captions() override;
  void on_timer(unsigned id) override;
  void on_mode_clicked() override { refresh_values(); }

private:
  c_stat_mess_data* data() const;
  void read_again();

  QPushButton* m_read_again;
};
