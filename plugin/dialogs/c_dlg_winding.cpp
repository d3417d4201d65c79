/*
 * The common base makes one radio button per table entry and uses the entry's position as the
 * button's id in the group, so the choice is the checked id. The derived dialogs supply the dialog
 * id, caption and table; c_dlg_winding also translates between the choice and two flags. A choice
 * set before the run is checked in on_init_dialog and replaced in on_ok, so Cancel leaves it as it
 * was.
 */
#include "plugin/dialogs/c_dlg_winding.h"

#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace text = plugin_ids::text;

c_dlg_winding_radio::c_dlg_winding_radio(int dialog_id, unsigned caption, const std::vector<radio>& radios,
                                         QWidget* parent)
    : Dialog(dialog_id, parent), m_caption(caption), m_group(new QButtonGroup(this)), m_rows(new QVBoxLayout) {
  for (std::size_t position = 0; position < radios.size(); ++position) {
    auto* button = new QRadioButton(zov::gui::text(radios[position].text));
    add_control(radios[position].control_id, button);
    // The group id is the position, not the control id: the third button of c_dlg_winding_both has
    // control id 1238 but group id 2. Without an explicit id, QButtonGroup would hand out negative
    // ones from -2 down.
    m_group->addButton(button, static_cast<int>(position));
    m_rows->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_rows);
  layout->addStretch(1);
  layout->addLayout(state_dialogs::button_row({state_dialogs::add_button(*this, zov::IdOk, text::OkButton),
                                               state_dialogs::add_button(*this, zov::IdCancel,
                                                                         text::CancelButton)}));
}

void c_dlg_winding_radio::on_init_dialog() {
  setWindowTitle(zov::gui::text(m_caption));
  if (QAbstractButton* button = m_group->button(m_choice))
    button->setChecked(true);
}

void c_dlg_winding_radio::on_ok() {
  m_choice = m_group->checkedId();
  end_dialog(zov::IdOk);
}

c_dlg_winding::c_dlg_winding(QWidget* parent)
    : c_dlg_winding_radio(plugin_ids::dialog::Winding, text::MeasuringLocation,
                          {{IdcRadioW1, text::WindingW1}, {IdcRadioW2, text::WindingW2}}, parent) {
  // The check-box form of the template; the radio form, the only one in use, hides it.
  for (const auto& [id, name] : {std::pair{IdcCheckW1, text::WindingW1}, std::pair{IdcCheckW2, text::WindingW2}}) {
    // The boxes get their control ids but stay out of the button group, so they take no part in
    // the choice.
    auto* box = new QCheckBox(zov::gui::text(name));
    add_control(id, box);
    rows()->addWidget(box);
    box->hide();
  }
}

// W1 wins when both flags are set: (1, 1) gives choice 0 and, after OK on it, reads back as (1,
// 0). Another kind leaves the choice untouched.
void c_dlg_winding::set_selection(int32_t kind, int32_t w1, int32_t w2) {
  m_kind = kind;
  m_w1 = w1;
  m_w2 = w2;
  if (kind == RadioKind)
    set_choice(w1 ? 0 : 1);
}

void c_dlg_winding::get_selection(int32_t& w1, int32_t& w2) const {
  if (m_kind != RadioKind) {
    w1 = m_w1;
    w2 = m_w2;
    return;
  }
  // A choice of -1, with no button checked, reads as (0, 1), just like W2.
  w1 = choice() == 0 ? 1 : 0;
  w2 = choice() == 0 ? 0 : 1;
}

// The order of the entries fixes the values the opener reads: both windings is third and so gives
// 2.
c_dlg_winding_both::c_dlg_winding_both(QWidget* parent)
    : c_dlg_winding_radio(plugin_ids::dialog::WindingBoth, text::TripLocation,
                          {{IdcW1, text::WindingW1}, {IdcW2, text::WindingW2}, {IdcBoth, text::BothWindings}},
                          parent) {}

// Here too the order is the meaning; the tank, as third entry, gives 2.
c_dlg_winding_tank::c_dlg_winding_tank(QWidget* parent)
    : c_dlg_winding_radio(plugin_ids::dialog::WindingTank, text::MeasuringLocation,
                          {{IdcW1, text::WindingW1}, {IdcW2, text::WindingW2}, {IdcTank, text::Tank}}, parent) {}
