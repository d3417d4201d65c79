/*
 * Offers a reset button for each function in a fixed table. The constructor builds the controls
 * from the table's first rows and ties each button to its reset code; on_init_dialog then fills in
 * the names by looking the controls up by id. A click runs the reset directly and leaves the
 * dialog open.
 */
#include "plugin/dialogs/c_dlg_reset_funktion.h"

#include "platform/gui/texts.h"
#include "plugin/core/c_reset_functions.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

namespace text = plugin_ids::text;

// Order of the fields: button, label, text, code. The first seven names are consecutive text ids
// from ResetSwitchingCycles on, so the order of these rows is tied to the order of the texts.
const c_dlg_reset_funktion::row c_dlg_reset_funktion::rows[8] = {
    {851, 853, text::ResetSwitchingCycles, reset_code::switching_cycles},
    {868, 855, text::ResetSwitchingCycles + 1, reset_code::i_squared},
    {870, 856, text::ResetSwitchingCycles + 2, reset_code::reclosing_cycles},
    {871, 858, text::ResetSwitchingCycles + 3, reset_code::thermal_replica},
    {873, 859, text::ResetSwitchingCycles + 4, reset_code::event_recorder},
    {875, 861, text::ResetSwitchingCycles + 5, reset_code::fault_recorder},
    {878, 863, text::ResetSwitchingCycles + 6, reset_code::operating_hours},
    {880, 865, text::ResetEnergyCounter, reset_code::energy_counter},
};

c_dlg_reset_funktion::c_dlg_reset_funktion(QWidget* parent) : Dialog(plugin_ids::dialog::ResetFunctions, parent) {
  auto* grid = new QGridLayout;
  int line = 0;
  // Stops after shown_rows, so the eighth row gets no controls.
  for (const row& entry : std::span(rows, shown_rows)) {
    auto* label = new QLabel;
    add_control(entry.label, label);
    auto* button = new QPushButton(zov::gui::text(text::ResetButton));
    add_control(entry.button, button);
    // Keeps Return from pressing a reset button by accident; on_ok is empty for the same key.
    button->setAutoDefault(false);
    label->setBuddy(button);
    // Copied so that the click handler holds the plain number and not the loop's reference.
    const int32_t code = entry.code;
    connect(button, &QPushButton::clicked, this, [code] { run_reset_function(code); });
    grid->addWidget(label, line, 0);
    grid->addWidget(button, line, 1);
    ++line;
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(state_dialogs::button_row(
      {state_dialogs::add_button(*this, zov::IdCancel, text::CloseButton)}));
}

void c_dlg_reset_funktion::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::ResetFunctions));
  // Walks all eight rows, unlike the constructor; the lookup finds no controls for the energy
  // counter and skips it.
  for (const row& entry : rows) {
    auto* label = item_as<QLabel>(entry.label);
    auto* button = item_as<QPushButton>(entry.button);
    if (!label || !button)
      continue; // a row the layout does not hold
    const QString name = zov::gui::text(entry.text);
    label->setText(name);
    button->setAccessibleName(zov::gui::text(text::ResetButton) + " " + name.trimmed());
  }
}
