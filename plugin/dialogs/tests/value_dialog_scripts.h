#pragma once
// Scripted answers of the parameter value dialogs, for tests that edit a parameter.

#include "platform/gui/dialog.h"
#include "platform/gui/modal_script.h"
#include "plugin/dialogs/c_dlg_value_range.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QLineEdit>
#include <QPushButton>

namespace plugin_test {

/// The next value-range dialog gets text typed and OK.
inline void answer_value_range(const char* text) {
  zov::gui::ModalScripts::expect(plugin_ids::dialog::ValueRange, [text](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    dialog.item_as<QLineEdit>(c_dlg_value_range::IdcValue)->setText(text);
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    return zov::IdCancel;
  });
}

} // namespace plugin_test
