#pragma once
// c_view_akt_mess: the present measured values of the relay (form 949) in eleven groups. It
// shows every row when it opens and when the display mode changes; while continuous
// measuring is on, the document reads one item a poll step and the view shows that row.
// Items 0 to 6 have no row. The temperature supervision (42, 43) shows no decimals; the tap
// changer position (44) none on a full pass and two once its row is updated alone.

#include "plugin/core/c_akt_mess_data.h"
#include "plugin/views/c_view_mess_form.h"

class c_view_akt_mess final : public c_view_mess_form, public c_akt_mess_observer {
  Q_OBJECT

public:
  c_view_akt_mess();
  ~c_view_akt_mess() override;

  /// The common steps, then the view joins its document's data and shows every row.
  void on_initial_update() override;

  /// The document read item index again: its row shows it (flag non-zero: with the host's
  /// progress going from 0 to 100).
  void show_values(int flag, uint16_t index) override;

protected:
  c_mess_item* mess_item(uint16_t index) override;

private:
  c_akt_mess_data* data() const;
};
